#pragma once

#include <SDL.h>
#include <string>

#include <glm/vec2.hpp>

namespace engine {

// An SDL window with a current OpenGL 3.3 core context. Owns SDL's video subsystem for as
// long as it lives. Throws std::runtime_error when the window or the context cannot be made.
class SdlWindow {
  public:
    struct Options {
        std::string title = "Atlas Tap";
        glm::ivec2 size{1280, 720};  // in window points
        bool hidden = false;
        bool vsync = true;
        // Samples a pixel of the window's framebuffer, so that coasts, borders and the 2D
        // layer's edges are smooth; a display that offers none gets a window without.
        int samples = 4;
    };

    explicit SdlWindow(const Options& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* handle() const { return window_; }
    glm::ivec2 sizePoints() const;
    glm::ivec2 sizePixels() const;
    // The samples per pixel the window got: 0 where the display offers no multisampling.
    int samples() const { return samples_; }
    void setSizePoints(glm::ivec2 size);
    // The display's area not taken by panels and docks, in points; zero when SDL cannot tell.
    glm::ivec2 usableDisplaySize() const;
    void centre();
    void swap();
    // Frames per second of the window's display; 60 when SDL cannot tell.
    int refreshRate() const;

  private:
    bool videoInitialised_ = false;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    int samples_ = 0;
};

}  // namespace engine
