/*
 * Builds a small card with a row of labels and a pop animation. The constructor sets up the whole
 * tree once, with "0" in each number, and keeps pointers to the labels and the animation player
 * that callers reach through the accessors. Nothing here updates the numbers or starts the
 * animation.
 */
#include "game/quiz/time_panel.hpp"

#include "engine/core/animation_player.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "game/menus/font_shelf.hpp"
#include "game/menus/menu_style.hpp"

namespace game::quiz {
namespace {

constexpr double kScoreSeconds = 0.3;

// Makes one label of the row and returns it still held by the parent, so a caller may drop the
// pointer, as the slash and the percent sign do. Translation is off because the texts are numbers
// and signs.
engine::Label* addLabel(engine::Control& parent, const std::string& name, const std::string& text,
                        menus::FontShelf& fonts, float size, glm::vec4 colour) {
    auto* label = parent.emplaceChild<engine::Label>(name, text);
    label->setTranslate(false);
    label->setFont(fonts.copy("resize1", size));
    label->setFontColor(colour);
    label->setVerticalAlignment(engine::VerticalAlignment::Center);
    label->setVerticalSizeFlags(engine::SizeFill);
    label->setMouseFilter(engine::MouseFilter::Ignore);
    return label;
}

}  // namespace

// card: row with found (currRound "/" allRound), a divider, then accuracy (scoreLabel "%").
TimePanel::TimePanel(menus::FontShelf& fonts) : Control(kName) {
    setMouseFilter(engine::MouseFilter::Ignore);
    // Scaling goes out from the pivot, so with it at (118, 28) the card grows evenly around its
    // middle.
    setPivot(kSize * 0.5f);
    auto* card = emplaceChild<engine::Panel>("card");
    card->setLayoutPreset(engine::LayoutPreset::FullRect);
    card->setStyle(menus::style::cardBox());
    card->setMouseFilter(engine::MouseFilter::Stop);
    auto* row = card->emplaceChild<engine::HBoxContainer>("row");
    row->setLayoutPreset(engine::LayoutPreset::FullRect);
    // Leaves 18 units free on either side, so 200 of the card's 236 for the row.
    row->setOffsets(18.0f, 0.0f, -18.0f, 0.0f);
    row->setSeparation(6.0f);
    row->setAlignment(engine::BoxContainer::Alignment::Center);
    row->setMouseFilter(engine::MouseFilter::Ignore);
    const glm::vec4 text = menus::style::text();
    const glm::vec4 muted = menus::style::muted();
    currRound_ = addLabel(*row, "currRound", "0", fonts, 26.0f, menus::style::accent());
    addLabel(*row, "slash", "/", fonts, 22.0f, muted);
    allRound_ = addLabel(*row, "allRound", "0", fonts, 22.0f, muted);
    auto* gap = row->emplaceChild<engine::Control>("gap");
    gap->setCustomMinimumSize({26.0f, 0.0f});
    gap->setMouseFilter(engine::MouseFilter::Ignore);
    scoreLabel_ = addLabel(*row, "scoreLabel", "0", fonts, 26.0f, text);
    addLabel(*row, "percent", "%", fonts, 22.0f, muted);

    anim_ = emplaceChild<engine::AnimationPlayer>("AnimationPlayer");
    auto& score = anim_->addAnimation("score", engine::Animation(kScoreSeconds));
    // The track writes the panel's own scale, so the card and its labels grow together; a value
    // that is not a float is ignored.
    const std::size_t t = score.addTrack(this, [this](const engine::AnimValue& v) {
        if (const auto* s = std::get_if<float>(&v))
            setScale(glm::vec2(*s));
    });
    score.addKey(t, 0.0, 1.0f, engine::Trans::Quad, engine::Ease::Out);
    // The peak comes at 0.105 s, and the last key brings the scale back to 1, so the card does not
    // stay enlarged.
    score.addKey(t, kScoreSeconds * 0.35, 1.08f, engine::Trans::Back, engine::Ease::Out);
    score.addKey(t, kScoreSeconds, 1.0f);
}

}  // namespace game::quiz
