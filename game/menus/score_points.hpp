#pragma once

#include "engine/ui/control.hpp"

namespace engine {
class AnimationPlayer;
class Label;
class TextureRect;
}  // namespace engine

namespace game::menus {

class FontShelf;

// The result card of the end-of-level screen: a star (ControlMain/ControlStar), the new-best
// notice, the accuracy, the time and the new-best-time notice. It plays "score" when it starts:
// the star springs up and the accuracy fades in.
class ScorePoints : public engine::Control {
public:
    static constexpr const char* kName = "scorePoints";

    explicit ScorePoints(FontShelf& fonts);

    engine::Label& labNewHighScore() const { return *labNewHighScore_; }
    engine::Label& scoreLabel() const { return *scoreLabel_; }
    engine::Label& tameLabel() const { return *tameLabel_; }
    engine::Label& labNewBestTime() const { return *labNewBestTime_; }
    // Shows or hides the new-best-time notice under the time; the card grows to hold it.
    void showNewBestTime(bool shown);
    engine::Control& controlStar() const { return *star_; }
    engine::AnimationPlayer& animation() const { return *player_; }

    void _on_Button_pressed();

    const char* typeName() const override { return "ScorePoints"; }

protected:
    void onReady() override;

private:
    void buildAnimation();

    engine::Label* labNewHighScore_ = nullptr;
    engine::Label* scoreLabel_ = nullptr;
    engine::Label* tameLabel_ = nullptr;
    engine::Label* labNewBestTime_ = nullptr;
    engine::Control* star_ = nullptr;
    engine::AnimationPlayer* player_ = nullptr;
};

}  // namespace game::menus
