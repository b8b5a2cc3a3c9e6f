/*
 * Joins the window, the event translator and the browser launcher into one platform. Events are
 * drained from SDL's queue in pollEvents and pass through the translator, whose window metrics are
 * refreshed beforehand when the window has changed. Time comes either from SDL, counted from
 * construction, or from a counter that only advanceClockMs moves. The locale is taken from the
 * override, then from SDL, then from the environment.
 */
#include "engine/platform/sdl/sdl_platform.hpp"

#include <glm/common.hpp>

#include "engine/platform/locale_name.hpp"
#include "engine/platform/sdl/sdl_library.hpp"
#include "engine/platform/window_fit.hpp"

namespace engine {

SdlPlatform::SdlPlatform(const Options& options)
    : window_(options.window), virtualClock_(options.virtualClock) {
    // SDL's count may have begun before this object existed, so its present value becomes the zero
    // of ticksMs. The window member is already built here, which means SDL's video is running.
    startTicksMs_ = sdlLibrary().SDL_GetTicks64();
    // SDL turns text input on by default; the game decides (see hasScreenKeyboard).
    sdlLibrary().SDL_StopTextInput();
    refreshMetrics();
}

std::uint64_t SdlPlatform::ticksMs() const {
    return virtualClock_ ? virtualTicksMs_ : sdlLibrary().SDL_GetTicks64() - startTicksMs_;
}

void SdlPlatform::advanceClockMs(std::uint64_t ms) {
    if (virtualClock_)
        virtualTicksMs_ += ms;
}

void SdlPlatform::setSystemLocaleOverride(std::string_view name) {
    // A name that cannot be normalized becomes empty and so clears the override.
    localeOverride_ = normalizeLocale(name);
}

std::string SdlPlatform::systemLocale() const {
    if (!localeOverride_.empty())
        return localeOverride_;
    const SdlLibrary& sdl = sdlLibrary();
    // Only the first entry is read, the one the user prefers most. Its text is copied into name
    // before the list is freed.
    if (SDL_Locale* locales = sdl.SDL_GetPreferredLocales()) {
        std::string name;
        if (locales[0].language) {
            name = locales[0].language;
            if (locales[0].country)
                name += std::string("_") + locales[0].country;
        }
        sdl.SDL_free(locales);
        name = normalizeLocale(name);
        if (!name.empty())
            return name;
    }
    return localeFromEnvironment();
}

void SdlPlatform::setWindowTitle(const std::string& title) {
    Platform::setWindowTitle(title);
    sdlLibrary().SDL_SetWindowTitle(window_.handle(), title.c_str());
}

int SdlPlatform::orientation() const {
    const glm::ivec2 size = window_.sizePoints();
    // A square window counts as landscape.
    return size.y > size.x ? 1 : 0;
}

void SdlPlatform::swapWindowSides() {
    // A window made large by hand, turned, would run off the display.
    const glm::ivec2 size = window_.sizePoints();
    // 1280 by 720 is asked for as 720 by 1280, then fitted to the display.
    window_.setSizePoints(fitWindowSize({size.y, size.x}, window_.usableDisplaySize()));
}

void SdlPlatform::shapeWindow(int orientation) {
    const glm::ivec2 shaped = orientedSize(window_.sizePoints(), orientation);
    window_.setSizePoints(fitWindowSize(shaped, window_.usableDisplaySize()));
    window_.centre();
    refreshMetrics();
}

PixelRect SdlPlatform::safeArea() const {
    return safeAreaOverride_.value_or(PixelRect{{0, 0}, window_.sizePixels()});
}


void SdlPlatform::refreshMetrics() {
    // At least 1 point a side, so that the division below cannot be by zero. 2560 pixels over 1280
    // points give a factor of 2.
    const glm::ivec2 points = glm::max(window_.sizePoints(), glm::ivec2(1));
    const glm::ivec2 pixels = window_.sizePixels();
    translator_.setWindowMetrics(pixels, glm::vec2(pixels) / glm::vec2(points));
}

std::vector<PlatformEvent> SdlPlatform::pollEvents() {
    browser_.reap();
    std::vector<PlatformEvent> out;
    SDL_Event event;
    while (sdlLibrary().SDL_PollEvent(&event)) {
        // Must come before translate: the resize event reports the size stored in the translator,
        // and the mouse events after it are scaled with the new factor.
        if (event.type == SDL_WINDOWEVENT)
            refreshMetrics();
        for (PlatformEvent& e : translator_.translate(event))
            out.push_back(std::move(e));
    }
    return out;
}

bool SdlPlatform::hasScreenKeyboard() const {
    return sdlLibrary().SDL_HasScreenKeyboardSupport() == SDL_TRUE;
}

void SdlPlatform::startTextInput() {
    sdlLibrary().SDL_StartTextInput();
}

void SdlPlatform::stopTextInput() {
    sdlLibrary().SDL_StopTextInput();
}

bool SdlPlatform::textInputActive() const {
    return sdlLibrary().SDL_IsTextInputActive() == SDL_TRUE;
}

}  // namespace engine
