#pragma once

#include <array>
#include <string>

#include "engine/ui/control.hpp"

namespace engine {
class AnimationPlayer;
class Label;
class TextureRect;
}  // namespace engine

namespace game::menus {

class FontShelf;

// The result card of the end-of-level screen: three stars (ControlMain/ControlStar/star1 to
// star3, as many lit as the accuracy earns), the new-best notice, the accuracy, the time, the
// new-best-time notice, and two lines of figures (the mistakes; the previous best, or after a
// review what it left). It plays "score" when it starts: the stars spring up and the accuracy
// fades in.
class ScorePoints : public engine::Control {
public:
    static constexpr const char* kName = "scorePoints";

    explicit ScorePoints(FontShelf& fonts);

    engine::Label& labNewHighScore() const { return *labNewHighScore_; }
    engine::Label& scoreLabel() const { return *scoreLabel_; }
    engine::Label& tameLabel() const { return *tameLabel_; }
    engine::Label& labNewBestTime() const { return *labNewBestTime_; }
    engine::Label& mistakesLabel() const { return *mistakesLabel_; }
    engine::Label& detailLabel() const { return *detailLabel_; }
    // The line under the mistakes; none when empty. The card grows to hold it.
    void showDetail(const std::string& text);
    // Lights the first `count` of the three stars.
    void showStars(int count);
    int starsShown() const { return starsShown_; }
    // Stars earned by an accuracy in percent: one from 50 %, two from 80 %, three from 95 %.
    static int starsFor(double percent);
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
    void fitHeight();

    engine::Label* labNewHighScore_ = nullptr;
    engine::Label* scoreLabel_ = nullptr;
    engine::Label* tameLabel_ = nullptr;
    engine::Label* labNewBestTime_ = nullptr;
    engine::Label* mistakesLabel_ = nullptr;
    engine::Label* detailLabel_ = nullptr;
    std::array<engine::Control*, 3> stars_{};
    int starsShown_ = 0;
    engine::Control* star_ = nullptr;
    engine::AnimationPlayer* player_ = nullptr;
};

}  // namespace game::menus
