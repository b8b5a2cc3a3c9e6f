#pragma once

#include <SDL.h>
#include <array>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/platform_event.hpp"

namespace engine {

// Turns SDL's events into the platform's, in window pixels. The left mouse button is finger 0;
// touch fingers get the lowest free finger numbers. The events SDL makes up (mouse events from
// touches, touch events from the mouse) are dropped, so that one press is never seen twice.
class SdlEventTranslator {
  public:
    // The drawable size in pixels and the factor from SDL's window points to those pixels
    // (more than 1 on high-density screens).
    void setWindowMetrics(glm::ivec2 sizePixels, glm::vec2 pixelsPerPoint);

    std::vector<PlatformEvent> translate(const SDL_Event& event);

  private:
    static constexpr int kMaxFingers = 10;

    int fingerFor(SDL_FingerID id, bool allocate);
    void releaseFinger(int finger);

    glm::ivec2 sizePixels_{1};
    glm::vec2 pixelsPerPoint_{1.0f};
    bool mouseDown_ = false;
    glm::vec2 mousePosition_{0.0f};
    std::array<SDL_FingerID, kMaxFingers> fingerIds_{};
    std::array<bool, kMaxFingers> fingerUsed_{};
    std::array<glm::vec2, kMaxFingers> fingerPositions_{};
};

}  // namespace engine
