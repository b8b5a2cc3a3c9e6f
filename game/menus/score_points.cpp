#include "game/menus/score_points.hpp"

#include "engine/core/animation_player.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/texture_rect.hpp"
#include "game/menus/font_shelf.hpp"
#include "game/menus/menu_style.hpp"

namespace game::menus {
namespace {

constexpr float kWidth = 320.0f;
constexpr float kHeight = 330.0f;
// One more line of the time's size and the column's gap.
constexpr float kBestTimeLine = 36.0f;

}  // namespace

// card, ControlMain/ControlStar at the top, then labNewHighScore, scoreLabel and tameLabel in
// a column, labNewBestTime under them when shown; the animation player.
ScorePoints::ScorePoints(FontShelf& fonts) : Control(kName) {
    setCustomMinimumSize({kWidth, kHeight});
    setMouseFilter(engine::MouseFilter::Ignore);
    auto* card = emplaceChild<engine::Panel>("card");
    card->setLayoutPreset(engine::LayoutPreset::FullRect);
    card->setStyle(style::cardBox());
    card->setMouseFilter(engine::MouseFilter::Ignore);

    auto* column = emplaceChild<engine::VBoxContainer>("column");
    column->setLayoutPreset(engine::LayoutPreset::FullRect);
    column->setOffsets(16.0f, 20.0f, -16.0f, -20.0f);
    column->setSeparation(6.0f);
    column->setMouseFilter(engine::MouseFilter::Ignore);
    auto* main = column->emplaceChild<engine::Control>("ControlMain");
    main->setCustomMinimumSize({0.0f, 110.0f});
    main->setMouseFilter(engine::MouseFilter::Ignore);
    // The star on a gold medal: the icon itself is drawn in the text colour.
    star_ = main->emplaceChild<engine::Control>("ControlStar");
    star_->setLayoutPreset(engine::LayoutPreset::Center, false);
    star_->setOffsets(-52.0f, -52.0f, 52.0f, 52.0f);
    star_->setMouseFilter(engine::MouseFilter::Ignore);
    auto* medal = star_->emplaceChild<engine::Panel>("medal");
    medal->setLayoutPreset(engine::LayoutPreset::FullRect);
    engine::StyleBox gold = style::cardBox(engine::colorFromHex("#f4c95d"));
    gold.cornerRadius = 52.0f;
    medal->setStyle(gold);
    medal->setMouseFilter(engine::MouseFilter::Ignore);
    style::icon(*star_, "star", "img/pic/icon/star.png", 22.0f);

    labNewHighScore_ = column->emplaceChild<engine::Label>("labNewHighScore", "new best");
    style::textStyle(*labNewHighScore_, style::accent());
    labNewHighScore_->setFont(fonts.copy("resize1", 24.0f));
    scoreLabel_ = column->emplaceChild<engine::Label>("scoreLabel");
    scoreLabel_->setTranslate(false);
    style::textStyle(*scoreLabel_);
    scoreLabel_->setFont(fonts.copy("resize1", 64.0f));
    tameLabel_ = column->emplaceChild<engine::Label>("tameLabel");
    tameLabel_->setTranslate(false);
    style::textStyle(*tameLabel_, style::muted());
    tameLabel_->setFont(fonts.copy("resize1", 24.0f));
    labNewBestTime_ = column->emplaceChild<engine::Label>("labNewBestTime", "new best time");
    style::textStyle(*labNewBestTime_, style::accent());
    labNewBestTime_->setFont(fonts.copy("resize1", 24.0f));
    labNewBestTime_->setVisible(false);

    player_ = emplaceChild<engine::AnimationPlayer>("AnimationPlayer");
    buildAnimation();
}

void ScorePoints::showNewBestTime(bool shown) {
    labNewBestTime_->setVisible(shown);
    setCustomMinimumSize({kWidth, kHeight + (shown ? kBestTimeLine : 0.0f)});
}

void ScorePoints::buildAnimation() {
    engine::Animation score;
    const std::size_t starScale = score.addTrack(
        star_, [this](const engine::AnimValue& v) { star_->setScale(std::get<glm::vec2>(v)); });
    score.addKey(starScale, 0.0, glm::vec2(0.2f), engine::Trans::Back, engine::Ease::Out);
    score.addKey(starScale, 0.45, glm::vec2(1.0f));
    const std::size_t fade = score.addTrack(scoreLabel_, [this](const engine::AnimValue& v) {
        scoreLabel_->setOpacity(std::get<float>(v));
    });
    score.addKey(fade, 0.0, 0.0f);
    score.addKey(fade, 0.15, 0.0f, engine::Trans::Cubic, engine::Ease::Out);
    score.addKey(fade, 0.5, 1.0f);
    player_->addAnimation("score", std::move(score));
}

void ScorePoints::onReady() {
    // Scaled about its middle, whatever size the layout gives it.
    star_->setPivot(star_->size() * 0.5f);
    star_->resized.connect(this, [this] { star_->setPivot(star_->size() * 0.5f); });
    player_->play("score");
}

void ScorePoints::_on_Button_pressed() {
    player_->play("score");
}

}  // namespace game::menus
