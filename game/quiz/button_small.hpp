#pragma once

#include <memory>
#include <string>

#include "engine/core/signal.hpp"
#include "engine/ui/control.hpp"

namespace engine {
class Button;
class Label;
class Material;
class MaterialLibrary;
class Panel;
class Tween;
class UiRoot;
}  // namespace engine

namespace game::menus {
class FontShelf;
}

namespace game::map {
struct AnswerColours;
}

namespace game::quiz {

class AnswerMark;

// An answer button of the six-countries quiz: its frame (`ninePatch`, which carries the press
// ripple), the country's name (`lab`) and the flat button over both that takes the press
// (`but`), with the mark of its verdict once pressed (`answerMark`, over the card's top right
// corner). It carries the tag "buttonList"; the screen sets its country and connects its press.
class ButtonSmall : public engine::Control {
public:
    static constexpr const char* kName = "buttonSmall";
    static constexpr const char* kTag = "buttonList";
    static constexpr float kMarkSize = 26.0f;

    ButtonSmall(engine::MaterialLibrary& materials, const engine::UiRoot& ui,
                menus::FontShelf& fonts);

    // The country key the button stands for.
    std::string country;
    // The screen's connection to the press, replaced with every card.
    engine::Connection answerConnection;

    engine::Button& but() const { return *but_; }
    engine::Label& lab() const { return *lab_; }
    engine::Panel& ninePatch() const { return *ninePatch_; }
    AnswerMark& mark() const { return *mark_; }

    // Fits the name: 30, or smaller for a name of two or more lines.
    void updateTextSize();
    // The press ripple from `at` (layout units) in the light colour of the verdict, right (1)
    // or wrong (any other), and its check or cross.
    void pressButShader(int verdict, const map::AnswerColours& answers, glm::vec2 at);
    // Where the last ripple started, in layout units.
    glm::vec2 rippleCentre() const { return rippleCentre_; }

    const char* typeName() const override { return "ButtonSmall"; }

protected:
    // Taller than its least height when the fitted name needs it (two lines in a low
    // landscape button).
    glm::vec2 contentMinimumSize() const override;

private:
    engine::MaterialLibrary& materials_;
    const engine::UiRoot& ui_;
    menus::FontShelf& fonts_;
    engine::Panel* ninePatch_ = nullptr;
    engine::Label* lab_ = nullptr;
    engine::Button* but_ = nullptr;
    AnswerMark* mark_ = nullptr;
    std::shared_ptr<engine::Material> ripple_;
    glm::vec2 rippleCentre_{0.0f};
    engine::Tween* tween_ = nullptr;
    float fittedWidth_ = -1.0f;
};

}  // namespace game::quiz
