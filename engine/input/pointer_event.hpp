#pragma once

#include <glm/vec2.hpp>

namespace engine {

// One raw pointer event in window pixels, from SDL touch or mouse input or from the driver.
// The left mouse button is finger 0; touches carry their own finger ids.
struct PointerEvent {
    enum class Kind { Down, Move, Up, Wheel, Cancel };
    Kind kind = Kind::Move;
    int finger = 0;
    glm::vec2 position{0.0f};
    // For Wheel: steps, positive away from the player (zoom in).
    float wheelSteps = 0.0f;
    bool fromMouse = false;
};

}  // namespace engine
