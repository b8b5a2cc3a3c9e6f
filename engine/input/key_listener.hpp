#pragma once

#include "engine/input/key_event.hpp"

namespace engine {

// A screen that takes the keys and the text that no control of the user interface took (the
// focused control has them first). Each returns whether it used the event.
class KeyListener {
  public:
    virtual ~KeyListener() = default;
    virtual bool keyInput(const KeyEvent& event) = 0;
    virtual bool textInput(const TextInputEvent& event) {
        (void)event;
        return false;
    }
};

}  // namespace engine
