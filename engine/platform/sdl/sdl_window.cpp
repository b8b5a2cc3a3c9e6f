/*
 * Opens an SDL window with an OpenGL 3.3 core context and answers questions about its size and
 * display. The constructor goes through a fixed order: hints, video start, driver check,
 * framebuffer attributes, window, context, swap interval. A failure at a required step throws,
 * after what was already made has been undone; missing multisampling or vertical sync is only
 * logged. The other methods pass the window handle to SDL and replace a failed display query with
 * a fallback value.
 */
#include "engine/platform/sdl/sdl_window.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/core/log.hpp"
#include "engine/platform/sdl/sdl_library.hpp"

namespace engine {

SdlWindow::SdlWindow(const Options& options) {
    const SdlLibrary& sdl = sdlLibrary();
    // Our translator gets touches and mouse apart; SDL's imitations of one by the other would
    // arrive twice.
    sdl.SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    sdl.SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (sdl.SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot start SDL video: ") + sdl.SDL_GetError());
    // Set only after a successful start, so the destructor's quit matches exactly one start.
    videoInitialised_ = true;
    try {
        // Without a display SDL falls back to drivers that show nothing: a window there would
        // run unseen, at full speed, for no one.
        const char* driver = sdl.SDL_GetCurrentVideoDriver();
        // SDL returns null when no video driver is running; the empty name then takes the same
        // error path.
        const std::string name = driver ? driver : "";
        if (name.empty() || name == "offscreen" || name == "dummy")
            throw std::runtime_error(
                "no display to open the window on (SDL found only its \"" + name +
                "\" video driver); start the game in a desktop session, or set DISPLAY or "
                "WAYLAND_DISPLAY");
        // These attributes have to be set before the window is created, because SDL reads them
        // when it chooses the framebuffer format and makes the context.
        sdl.SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        sdl.SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        sdl.SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        sdl.SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        sdl.SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        sdl.SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.hidden)
            flags |= SDL_WINDOW_HIDDEN;
        // The framebuffer's format is chosen with the window: one with multisampling first,
        // then, where the display offers none (or no context comes with it), one without.
        for (const int samples : {std::max(options.samples, 0), 0}) {
            // With options.samples at 4 the passes ask for 4 and then 0. With 0 or less the first
            // pass already asks for none, and the loop ends there whether it worked or not.
            sdl.SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
            sdl.SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
            window_ =
                sdl.SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, options.size.x, options.size.y, flags);
            if (window_)
                context_ = sdl.SDL_GL_CreateContext(window_);
            if (context_ || samples == 0)
                break;
            // The format of an existing window cannot be changed, so a window that got no context
            // is destroyed and the next pass creates another. After the pass without multisampling
            // nothing is destroyed here, and the checks below tell a missing window from a missing
            // context.
            logInfo("platform", std::to_string(samples) +
                                    " samples a pixel are not offered; drawing without "
                                    "multisampling");
            if (window_)
                sdl.SDL_DestroyWindow(window_);
            window_ = nullptr;
        }
        if (!window_)
            throw std::runtime_error(std::string("cannot open the window: ") + sdl.SDL_GetError());
        if (!context_)
            throw std::runtime_error(std::string("cannot create an OpenGL 3.3 core context: ") +
                                     sdl.SDL_GetError());
        if (sdl.SDL_GL_MakeCurrent(window_, context_) != 0)
            throw std::runtime_error(std::string("cannot use the OpenGL context: ") +
                                     sdl.SDL_GetError());
        // An interval of -1 asks for adaptive sync, which shows a late frame at once instead of
        // waiting for the next refresh. Where that is refused, plain sync with 1 is tried.
        if (options.vsync && sdl.SDL_GL_SetSwapInterval(-1) != 0 &&
            sdl.SDL_GL_SetSwapInterval(1) != 0)
            logInfo("platform", "no vertical sync on this display");
        if (!options.vsync)
            sdl.SDL_GL_SetSwapInterval(0);
        // The driver may grant another number of samples than was asked for, so the real one is
        // read back. samples_ is left alone when the framebuffer has no multisampling.
        int buffers = 0;
        if (sdl.SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &buffers) == 0 && buffers > 0)
            sdl.SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples_);
    } catch (...) {
        // A constructor that throws gets no destructor call, so everything is undone here, in
        // reverse order: context, window, subsystems. The handles are tested because the failure
        // may have come before either was made.
        if (context_)
            sdl.SDL_GL_DeleteContext(context_);
        if (window_)
            sdl.SDL_DestroyWindow(window_);
        sdl.SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw;
    }
}

SdlWindow::~SdlWindow() {
    const SdlLibrary& sdl = sdlLibrary();
    // The context goes before the window it was made for, and both before the video subsystem they
    // depend on.
    if (context_)
        sdl.SDL_GL_DeleteContext(context_);
    if (window_)
        sdl.SDL_DestroyWindow(window_);
    if (videoInitialised_)
        sdl.SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

glm::ivec2 SdlWindow::sizePoints() const {
    glm::ivec2 size{0};
    sdlLibrary().SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 SdlWindow::sizePixels() const {
    // The drawable size, which is larger than sizePoints on a high-density screen: a window of 800
    // by 600 points may have 1600 by 1200 pixels.
    glm::ivec2 size{0};
    sdlLibrary().SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

void SdlWindow::setSizePoints(glm::ivec2 size) {
    // Takes points, the unit of sizePoints, and not pixels.
    sdlLibrary().SDL_SetWindowSize(window_, size.x, size.y);
}

glm::ivec2 SdlWindow::usableDisplaySize() const {
    const SdlLibrary& sdl = sdlLibrary();
    const int display = sdl.SDL_GetWindowDisplayIndex(window_);
    SDL_Rect area{};
    // A result of 0 by 0 means the display's size is not known. Usable bounds leave out the room
    // that the desktop keeps for its panels.
    if (display < 0 || sdl.SDL_GetDisplayUsableBounds(display, &area) != 0)
        return glm::ivec2(0);
    return {area.w, area.h};
}

void SdlWindow::centre() {
    const SdlLibrary& sdl = sdlLibrary();
    // A failed query gives a negative index; the first display is used then.
    const int display = std::max(0, sdl.SDL_GetWindowDisplayIndex(window_));
    sdl.SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                              SDL_WINDOWPOS_CENTERED_DISPLAY(display));
}

int SdlWindow::refreshRate() const {
    SDL_DisplayMode mode{};
    // SDL reports a rate of 0 when the display does not state one, so 60 stands in for that as
    // well as for a failed query.
    if (sdlLibrary().SDL_GetWindowDisplayMode(window_, &mode) != 0 || mode.refresh_rate <= 0)
        return 60;
    return mode.refresh_rate;
}

void SdlWindow::swap() {
    // With vertical sync on, this call may wait for the display and so sets the pace of the
    // caller's loop.
    sdlLibrary().SDL_GL_SwapWindow(window_);
}

}  // namespace engine
