#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/platform/sdl/sdl_platform.hpp"

namespace engine {
namespace {

std::vector<PlatformEvent> pollFor(SdlPlatform& platform, bool (*wanted)(const PlatformEvent&)) {
    std::vector<PlatformEvent> all;
    for (int i = 0; i < 200; ++i) {
        for (auto& e : platform.pollEvents())
            all.push_back(e);
        for (const auto& e : all)
            if (wanted(e))
                return all;
        SDL_Delay(5);
    }
    return all;
}

TEST(SdlPlatform, OpensAnOpenGl33CoreWindowThatTurnsOnRequest) {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland))
        GTEST_SKIP() << "no display; run under xvfb-run -a";
    SdlPlatform::Options options;
    options.window.size = {640, 360};
    options.window.vsync = false;
    options.virtualClock = true;
    SdlPlatform platform(options);

    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    ASSERT_NE(getString, nullptr);
    const char* version = reinterpret_cast<const char*>(getString(0x1F02 /* GL_VERSION */));
    ASSERT_NE(version, nullptr);
    int major = 0;
    int minor = 0;
    ASSERT_EQ(std::sscanf(version, "%d.%d", &major, &minor), 2) << version;
    EXPECT_GE(major * 10 + minor, 33) << version;
    int profile = 0;
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, &profile);
    EXPECT_EQ(profile, SDL_GL_CONTEXT_PROFILE_CORE);

    // The framebuffer is multisampled as the window says; Mesa's software driver offers it.
    using GetIntegerv = void (*)(unsigned, int*);
    auto getIntegerv = reinterpret_cast<GetIntegerv>(SDL_GL_GetProcAddress("glGetIntegerv"));
    ASSERT_NE(getIntegerv, nullptr);
    int samples = -1;
    getIntegerv(0x80A9 /* GL_SAMPLES */, &samples);
    EXPECT_EQ(samples, platform.window().samples());
    const char* renderer = reinterpret_cast<const char*>(getString(0x1F01 /* GL_RENDERER */));
    if (renderer && std::string_view(renderer).find("llvmpipe") != std::string_view::npos)
        EXPECT_EQ(platform.window().samples(), 4) << renderer;

    EXPECT_EQ(platform.ticksMs(), 0u);
    platform.advanceClockMs(250);
    EXPECT_EQ(platform.ticksMs(), 250u);
    EXPECT_FALSE(platform.textInputActive());
    EXPECT_EQ(platform.safeArea().size, platform.windowSizePixels());
    platform.setSafeAreaOverride(PixelRect{{0, 40}, {640, 300}});
    EXPECT_EQ(platform.safeArea(), (PixelRect{{0, 40}, {640, 300}}));
    platform.setSafeAreaOverride(std::nullopt);
    EXPECT_FALSE(platform.systemLocale().empty());

    EXPECT_EQ(platform.orientation(), 0);
    platform.setOrientation(1);
    const auto events = pollFor(platform, [](const PlatformEvent& e) {
        return std::holds_alternative<WindowResizedEvent>(e);
    });
    EXPECT_EQ(platform.orientation(), 1);
    EXPECT_EQ(platform.window().sizePoints(), glm::ivec2(360, 640));
    bool resized = false;
    for (const auto& e : events)
        if (auto* r = std::get_if<WindowResizedEvent>(&e))
            resized = r->sizePixels.y > r->sizePixels.x;
    EXPECT_TRUE(resized);
    platform.presentFrame();
}

}  // namespace
}  // namespace engine
