#pragma once

#include "engine/input/key_event.hpp"

namespace game::menus {
struct MenuContext;
}

namespace game::quiz {

class QuizScreen;

// A quiz from the keyboard: typed answers on the map-tap screens (Up, Down, Enter, Backspace
// and Escape work the typed answer while one is open), digits on the six buttons and the four
// flags by the numbers on their key caps, which the answers get once the keyboard is used.
class QuizKeys {
public:
    QuizKeys(QuizScreen& screen, const menus::MenuContext& menu);

    bool keyInput(const engine::KeyEvent& key);
    bool textInput(const engine::TextInputEvent& text);
    // Each frame: key caps on the answers that have none.
    void process();

private:
    // The countries a typed answer may name: the continent's, less those already found.
    void offerTypedChoices();
    void answerTyped();
    void numberAnswers();
    bool pressAnswer(int number);

    QuizScreen& screen_;
    const menus::MenuContext& menu_;
};

}  // namespace game::quiz
