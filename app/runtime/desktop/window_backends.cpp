/*
 * Ties the runtime to SDL and curl: the runtime's options become an SDL window and a curl
 * transport, both handed back behind the engine's own interfaces. The functions that shape,
 * measure or resize the window take a plain Platform and cast it back to the SDL one. With another
 * platform the first and the last do nothing, and the size comes back as zero.
 */
#include "app/runtime/window_backends.hpp"

#include <algorithm>
#include <thread>

#include "app/runtime/runtime.hpp"
#include "engine/net/curl_transport.hpp"
#include "engine/platform/sdl/sdl_platform.hpp"

namespace app {

std::unique_ptr<engine::Platform> makeWindowPlatform(const RuntimeOptions& options) {
    engine::SdlPlatform::Options sdl;
    sdl.window.size = options.windowSize;
    // Under a virtual clock the frames follow the caller's steps, so they must not wait for the
    // display.
    sdl.window.vsync = !options.virtualClock;
    sdl.virtualClock = options.virtualClock;
    auto window = std::make_unique<engine::SdlPlatform>(sdl);
    if (options.locale) window->setSystemLocaleOverride(*options.locale);
    return window;
}

engine::glsl::Dialect windowShaderDialect() { return engine::glsl::Dialect::Gl33Core; }

// Phones have 4 to 8 cores too; eight threads were no faster here and held more decoded
// pictures at once.
unsigned windowDecodeThreads() { return std::min(std::thread::hardware_concurrency(), 4u); }

std::unique_ptr<engine::HttpTransport> makeNetworkTransport(bool allowLoopbackHttp) {
    engine::CurlTransport::Options net;
    net.allowLoopbackHttp = allowLoopbackHttp;
    return std::make_unique<engine::CurlTransport>(net);
}

void fitWindowToDisplay(engine::Platform& platform, int orientation) {
    if (auto* sdl = dynamic_cast<engine::SdlPlatform*>(&platform)) sdl->shapeWindow(orientation);
}

glm::ivec2 usableDisplaySize(const engine::Platform& platform) {
    auto* sdl = dynamic_cast<const engine::SdlPlatform*>(&platform);
    return sdl ? sdl->window().usableDisplaySize() : glm::ivec2(0);
}

void resizeWindow(engine::Platform& platform, glm::ivec2 size) {
    if (auto* sdl = dynamic_cast<engine::SdlPlatform*>(&platform)) sdl->window().setSizePoints(size);
}

}  // namespace app
