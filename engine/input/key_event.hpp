#pragma once

#include <string>

namespace engine {

// UTF-8 text typed while text input is on.
struct TextInputEvent {
    std::string text;
};

// One key going down (again, with `repeat`, while it is held) or up. Digits and letters carry
// their character ('0'..'9', 'a'..'z'); what they type arrives separately as text, so that a
// keyboard layout or an input method decides the letters, not the key's place.
struct KeyEvent {
    enum class Key {
        Backspace, Delete, Enter, Escape, Tab, Space, Left, Right, Up, Down, Home, End, Plus,
        Minus, Digit, Letter, Other
    };
    Key key = Key::Enter;
    bool pressed = true;
    bool repeat = false;
    bool shift = false;
    bool ctrl = false;
    char character = 0;

    // A fresh press, not an auto-repeat or a release.
    bool firstPress() const { return pressed && !repeat; }
    // The digit of a digit key, else -1.
    int digit() const { return key == Key::Digit ? character - '0' : -1; }
};

}  // namespace engine
