/*
 * Builds a result card in code and animates it. The constructor stacks the star row and the labels
 * in a column, hides the optional lines and then builds the "score" animation, which onReady()
 * plays and a button press replays. Showing or hiding an optional line goes through fitHeight(),
 * which works out the card's minimum height from what is visible. The animation scales the star
 * row as a whole, while showStars() sets each star's own opacity, so neither disturbs the other.
 */
#include "game/menus/score_points.hpp"

#include <algorithm>
#include <string>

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
// The stars, the accuracy, the time and the mistakes, in the column's gaps.
constexpr float kHeight = 336.0f;
constexpr float kMedal = 64.0f;
// An unearned star: there, so that the player sees how many there are to earn, but faint.
constexpr float kUnlit = 0.25f;
// One more line of the time's size and the column's gap.
constexpr float kBestTimeLine = 36.0f;
constexpr float kDetailLine = 34.0f;

}  // namespace

// card, ControlMain/ControlStar (star1 to star3) at the top, then labNewHighScore, scoreLabel
// and tameLabel in a column, labNewBestTime under them when shown, mistakesLabel and
// detailLabel; the animation player.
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
    main->setMouseFilter(engine::MouseFilter::Ignore);
    // Each star on a gold medal: the icon itself is drawn in the text colour.
    star_ = main->emplaceChild<engine::Control>("ControlStar");
    star_->setLayoutPreset(engine::LayoutPreset::Center, false);
    // Half the row's width to each side of the centre: three medals of 64 and two gaps of 12 make
    // 216, and 1.5 * 64 + 12 = 108. A change to the gap must be made here and in the loop below.
    star_->setOffsets(-1.5f * kMedal - 12.0f, -kMedal / 2.0f, 1.5f * kMedal + 12.0f, kMedal / 2.0f);
    star_->setMouseFilter(engine::MouseFilter::Ignore);
    for (std::size_t i = 0; i < stars_.size(); ++i) {
        auto* s = star_->emplaceChild<engine::Control>("star" + std::to_string(i + 1));
        // The lefts are 0, 76 and 152, so the last medal ends at 216, the row's full width.
        const float left = static_cast<float>(i) * (kMedal + 12.0f);
        s->setRect({{left, 0.0f}, {kMedal, kMedal}});
        s->setMouseFilter(engine::MouseFilter::Ignore);
        auto* medal = s->emplaceChild<engine::Panel>("medal");
        medal->setLayoutPreset(engine::LayoutPreset::FullRect);
        engine::StyleBox gold = style::cardBox(engine::colorFromHex("#f4c95d"));
        // A corner radius of half the side turns the square panel into a disc.
        gold.cornerRadius = kMedal / 2.0f;
        medal->setStyle(gold);
        medal->setMouseFilter(engine::MouseFilter::Ignore);
        style::icon(*s, "star", "img/pic/icon/star.png", 14.0f);
        stars_[i] = s;
    }
    // The star row hangs from the centre by offsets, so the height it needs in the column is
    // stated here: 64 + 16 = 80, which leaves 8 units above and below the medals.
    main->setCustomMinimumSize({0.0f, kMedal + 16.0f});

    labNewHighScore_ = column->emplaceChild<engine::Label>("labNewHighScore", "new best");
    style::textStyle(*labNewHighScore_, style::accent());
    labNewHighScore_->setFont(fonts.copy("resize1", 24.0f));
    scoreLabel_ = column->emplaceChild<engine::Label>("scoreLabel");
    // The text is shown as it is given, not taken as a translation key like the "new best" notice
    // above.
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
    // Goes through the addresses of the two members, so that one body both creates each label and
    // stores it in its field; the address compared also picks the node's name.
    for (engine::Label** line : {&mistakesLabel_, &detailLabel_}) {
        *line = column->emplaceChild<engine::Label>(line == &mistakesLabel_ ? "mistakesLabel"
                                                                            : "detailLabel");
        (*line)->setTranslate(false);
        style::textStyle(**line, style::muted());
        (*line)->setFont(fonts.copy("resize1", 22.0f));
    }
    showStars(0);
    detailLabel_->setVisible(false);
    // Reads the visibility of both optional labels, so it comes after they have been created and
    // hidden.
    fitHeight();

    player_ = emplaceChild<engine::AnimationPlayer>("AnimationPlayer");
    // Needs the player, the star row and the accuracy label to exist already.
    buildAnimation();
}

void ScorePoints::showNewBestTime(bool shown) {
    labNewBestTime_->setVisible(shown);
    fitHeight();
}

void ScorePoints::showDetail(const std::string& text) {
    detailLabel_->setText(text);
    // An empty text hides the line, and fitHeight() then gives its room back.
    detailLabel_->setVisible(!text.empty());
    fitHeight();
}

void ScorePoints::fitHeight() {
    // Computed afresh from the base height each time, so repeated calls don't add up: 336 with
    // neither line, 372 with the best time, 370 with the detail, 406 with both.
    setCustomMinimumSize({kWidth, kHeight + (labNewBestTime_->visible() ? kBestTimeLine : 0.0f) +
                                      (detailLabel_->visible() ? kDetailLine : 0.0f)});
}

void ScorePoints::showStars(int count) {
    // A count out of range is cut to fit: 5 lights three stars, -1 none.
    starsShown_ = std::clamp(count, 0, static_cast<int>(stars_.size()));
    for (int i = 0; i < static_cast<int>(stars_.size()); ++i)
        stars_[static_cast<std::size_t>(i)]->setOpacity(i < starsShown_ ? 1.0f : kUnlit);
}

int ScorePoints::starsFor(double percent) {
    // Tested from the highest bound down and without rounding: 94.9 earns two stars, 95.0 three.
    if (percent >= 95.0)
        return 3;
    if (percent >= 80.0)
        return 2;
    return percent >= 50.0 ? 1 : 0;
}

void ScorePoints::buildAnimation() {
    engine::Animation score;
    // The setter reads the value as a vec2, so each key of this track must hold one; std::get
    // throws on another type. The fade track below needs float keys in the same way.
    const std::size_t starScale = score.addTrack(
        star_, [this](const engine::AnimValue& v) { star_->setScale(std::get<glm::vec2>(v)); });
    // Back with ease-out carries the scale a little past 1 before it settles, which makes the
    // stars spring.
    score.addKey(starScale, 0.0, glm::vec2(0.2f), engine::Trans::Back, engine::Ease::Out);
    score.addKey(starScale, 0.45, glm::vec2(1.0f));
    const std::size_t fade = score.addTrack(scoreLabel_, [this](const engine::AnimValue& v) {
        scoreLabel_->setOpacity(std::get<float>(v));
    });
    score.addKey(fade, 0.0, 0.0f);
    // Repeats the 0 of the first key to hold the accuracy hidden until 0.15 s; it then fades in up
    // to 0.5 s.
    score.addKey(fade, 0.15, 0.0f, engine::Trans::Cubic, engine::Ease::Out);
    score.addKey(fade, 0.5, 1.0f);
    player_->addAnimation("score", std::move(score));
}

void ScorePoints::onReady() {
    // Scaled about its middle, whatever size the layout gives it.
    star_->setPivot(star_->size() * 0.5f);
    // The pivot is a fixed point computed from the size, so it has to be set again whenever the
    // layout resizes the row.
    star_->resized.connect(this, [this] { star_->setPivot(star_->size() * 0.5f); });
    player_->play("score");
}

void ScorePoints::_on_Button_pressed() {
    player_->play("score");
}

}  // namespace game::menus
