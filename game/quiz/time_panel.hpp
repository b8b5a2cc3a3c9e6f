#pragma once

#include "engine/ui/control.hpp"

namespace engine {
class AnimationPlayer;
class Label;
}  // namespace engine

namespace game::menus {
class FontShelf;
}

namespace game::quiz {

// The small card at the foot of a quiz: countries found of all rounds, and the accuracy. The
// screens write its labels; "score" is a short pop of the card, played when a round is won.
class TimePanel : public engine::Control {
public:
    static constexpr const char* kName = "timePanel";
    static constexpr glm::vec2 kSize{236.0f, 56.0f};

    explicit TimePanel(menus::FontShelf& fonts);

    engine::Label& scoreLabel() const { return *scoreLabel_; }
    engine::Label& currRound() const { return *currRound_; }
    engine::Label& allRound() const { return *allRound_; }
    engine::AnimationPlayer& animations() const { return *anim_; }

    const char* typeName() const override { return "TimePanel"; }

private:
    engine::Label* scoreLabel_ = nullptr;
    engine::Label* currRound_ = nullptr;
    engine::Label* allRound_ = nullptr;
    engine::AnimationPlayer* anim_ = nullptr;
};

}  // namespace game::quiz
