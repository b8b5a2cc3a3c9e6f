#pragma once

#include <variant>

#include <glm/vec2.hpp>

#include "engine/input/key_event.hpp"
#include "engine/input/pointer_event.hpp"

namespace engine {

// The drawable size of the window changed, in pixels.
struct WindowResizedEvent {
    glm::ivec2 sizePixels{0};
};

// The player closed the window or the system asked the game to end.
struct QuitEvent {};

using PlatformEvent =
    std::variant<PointerEvent, TextInputEvent, KeyEvent, WindowResizedEvent, QuitEvent>;

}  // namespace engine
