#pragma once

#include <string>
#include <variant>

#include <glm/vec2.hpp>

#include "engine/input/pointer_event.hpp"

namespace engine {

// UTF-8 text typed while text input is on.
struct TextInputEvent {
    std::string text;
};

// The editing keys a one-line text field needs.
struct KeyEvent {
    enum class Key { Backspace, Delete, Enter, Escape, Left, Right, Home, End, Other };
    Key key = Key::Enter;
    bool pressed = true;
    bool repeat = false;
    bool shift = false;
    bool ctrl = false;
};

// The drawable size of the window changed, in pixels.
struct WindowResizedEvent {
    glm::ivec2 sizePixels{0};
};

// The player closed the window or the system asked the game to end.
struct QuitEvent {};

using PlatformEvent =
    std::variant<PointerEvent, TextInputEvent, KeyEvent, WindowResizedEvent, QuitEvent>;

}  // namespace engine
