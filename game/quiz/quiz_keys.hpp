#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/node.hpp"
#include "engine/input/key_event.hpp"
#include "game/quiz/key_cursor.hpp"

namespace game::menus {
struct MenuContext;
}

namespace game::quiz {

class QuizScreen;

// A quiz from the keyboard. Where the card names the country (find it by name, exclusion) the
// answer is found on the map: the arrow keys move a cursor from country to neighbouring country
// and Enter answers the one under it (Shift and an arrow still move the map); typing the name
// the card shows would need no knowledge. Where the card does not name it (a capital, a flag)
// the player types the country's name: Up, Down, Enter, Backspace and Escape work the typed
// answer while one is open. Digits press the six buttons and the four flags by the numbers on
// their key caps, which the answers get once the keyboard is used.
class QuizKeys {
public:
    QuizKeys(QuizScreen& screen, const menus::MenuContext& menu);

    bool keyInput(const engine::KeyEvent& key);
    bool textInput(const engine::TextInputEvent& text);
    // Each frame: key caps on the answers that have none.
    void process();
    // The keyboard's cursor on the map, while it is shown.
    KeyCursor* cursor() const { return cursor_.get(); }

private:
    // The countries a typed answer may name: the continent's, less those already found.
    void offerTypedChoices();
    void answerTyped();
    void numberAnswers();
    bool pressAnswer(int number);
    // The card names the country: the cursor answers.
    bool nameMode() const;
    bool cursorKey(const engine::KeyEvent& key);
    std::vector<KeyCursor::Place> cursorPlaces() const;
    void moveCursor(glm::vec2 direction);
    // Glides the map when the point lies outside the part of the view no card covers.
    void keepInView(glm::vec2 mapPoint);

    QuizScreen& screen_;
    const menus::MenuContext& menu_;
    engine::NodeRef<KeyCursor> cursor_;
};

}  // namespace game::quiz
