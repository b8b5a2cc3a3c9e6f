/*
 * Builds a view of one country's flag and animates it open from a given point. The constructor
 * creates the whole control tree in its unopened state, with the body scaled to nothing and the
 * backdrop transparent, and onReady then starts the interpolations that open it. startPos is read
 * once, in onReady, so it has to be set before the node becomes ready. The picture, its ratio and
 * the name are left to be filled in through the accessors. Closing ends the current screen's
 * selection pause and queues the node for removal.
 */
#include "game/explore/flag_country_big_size.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/core/tween.hpp"
#include "engine/ui/aspect_ratio_container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/texture_rect.hpp"
#include "game/explore/explore_interfaces.hpp"
#include "game/menus/font_shelf.hpp"
#include "game/menus/menu_style.hpp"
#include "game/menus/text_fit.hpp"

namespace game::explore {
namespace {

constexpr float kMargin = 24.0f;
constexpr float kPlateHeight = 64.0f;
constexpr float kPlateWidth = 300.0f;
constexpr float kClose = 52.0f;
// The backdrop and the plate start unseen; their interpolations bring them in after a delay.
constexpr float kBackStart = 0.0f;
// Applies to the width alone. onReady interpolates from this same value, so the plate does not
// jump when its delayed widening begins.
constexpr float kPlateStartScale = 0.5f;
// Layout units the backdrop reaches past each edge of this control; a safe-area inset wider than
// this would leave an undarkened strip.
constexpr float kBeyondSafeArea = 400.0f;

}  // namespace

FlagCountryBigSize::FlagCountryBigSize(menus::FontShelf& fonts) : Control(kName), fonts_(fonts) {
    setLayoutPreset(engine::LayoutPreset::FullRect);
    setMouseFilter(engine::MouseFilter::Ignore);
    buildLayout();
}

// back (the backdrop, which keeps the map from the finger), body with the aspect-ratio holder
// "ratio" and its picture "flag", TextureState (the name plate) with LabelStateName, and
// ButtonClose; Tween.
void FlagCountryBigSize::buildLayout() {
    back_ = emplaceChild<engine::Panel>("back");
    back_->setLayoutPreset(engine::LayoutPreset::FullRect);
    // The panel lies in the safe area; its backdrop darkens the whole window.
    back_->setOffsets(-kBeyondSafeArea, -kBeyondSafeArea, kBeyondSafeArea, kBeyondSafeArea);
    engine::StyleBox dark;
    dark.color = {0.05f, 0.07f, 0.09f, 1.0f};
    back_->setStyle(dark);
    back_->setMouseFilter(engine::MouseFilter::Stop);
    back_->setOpacity(kBackStart);

    body_ = emplaceChild<engine::Control>("body");
    body_->setLayoutPreset(engine::LayoutPreset::FullRect);
    body_->setMouseFilter(engine::MouseFilter::Ignore);
    // The flag, plate and close button are children of the body and grow with it; the backdrop is
    // its sibling, so it fades in without scaling.
    body_->setScale(glm::vec2(0.0f));

    ratio_ = body_->emplaceChild<engine::AspectRatioContainer>("ratio");
    ratio_->setLayoutPreset(engine::LayoutPreset::FullRect);
    // Leaves 24 + 52 = 76 units above the flag for the close button and 24 + 64 + 24 = 112 below
    // it for the plate and its margins.
    ratio_->setOffsets(kMargin, kMargin + kClose, -kMargin, -kMargin - kPlateHeight - kMargin);
    ratio_->setMouseFilter(engine::MouseFilter::Ignore);
    flag_ = ratio_->emplaceChild<engine::TextureRect>("flag");
    // The picture fills its rectangle exactly, so its proportions come from the ratio container; a
    // ratio that differs from the picture's would distort it.
    flag_->setStretch(engine::TextureRect::Stretch::Scale);
    flag_->setMouseFilter(engine::MouseFilter::Ignore);

    textureState_ = body_->emplaceChild<engine::Control>("TextureState");
    textureState_->setLayoutPreset(engine::LayoutPreset::CenterBottom, false);
    textureState_->setOffsets(-kPlateWidth * 0.5f, -kMargin - kPlateHeight, kPlateWidth * 0.5f,
                              -kMargin);
    textureState_->setPivot({kPlateWidth * 0.5f, kPlateHeight * 0.5f});
    textureState_->setMouseFilter(engine::MouseFilter::Ignore);
    textureState_->setScale({kPlateStartScale, 1.0f});
    textureState_->setOpacity(0.0f);
    auto* plate = textureState_->emplaceChild<engine::Panel>("plate");
    plate->setLayoutPreset(engine::LayoutPreset::FullRect);
    plate->setStyle(menus::style::cardBox());
    plate->setMouseFilter(engine::MouseFilter::Ignore);
    labelStateName_ = textureState_->emplaceChild<engine::Label>("LabelStateName");
    labelStateName_->setLayoutPreset(engine::LayoutPreset::FullRect);
    labelStateName_->setOffsets(12.0f, 4.0f, -12.0f, -4.0f);
    labelStateName_->setHorizontalAlignment(engine::HorizontalAlignment::Center);
    labelStateName_->setVerticalAlignment(engine::VerticalAlignment::Center);
    labelStateName_->setAutowrap(true);
    labelStateName_->setFontColor(menus::style::text());
    labelStateName_->setMouseFilter(engine::MouseFilter::Ignore);

    close_ = body_->emplaceChild<engine::Button>("ButtonClose");
    close_->setLayoutPreset(engine::LayoutPreset::TopRight, false);
    // Spans 12 to 64 units from the top, which ends 12 above the flag's area.
    close_->setOffsets(-kMargin - kClose, kMargin * 0.5f, -kMargin, kMargin * 0.5f + kClose);
    menus::style::styleButton(*close_, menus::style::card(), kClose * 0.5f);
    menus::style::icon(*close_, "icon", "img/pic/icon/close.png", 14.0f);
    close_->pressed.connect(this, [this] { _on_ButtonClose_pressed(); });

    tween_ = emplaceChild<engine::Tween>("Tween");
}

// The steps overlap: the body grows from 0 to 0.5 s, the backdrop darkens from 0.3 to 0.6 s, and
// the plate widens and fades in from 0.4 to 1.0 s. The backdrop stops at 0.7 opacity, so the map
// still shows faintly.
void FlagCountryBigSize::onReady() {
    using engine::Ease;
    using engine::Trans;
    // The body grows about the tapped point.
    body_->setPivot(startPos);
    tween_->interpolate<glm::vec2>(
        body_, [this](const glm::vec2& s) { body_->setScale(s); }, glm::vec2(0.0f),
        glm::vec2(1.0f), kGrowSeconds, Trans::Cubic, Ease::InOut);
    tween_->interpolate<float>(
        back_, [this](const float& a) { back_->setOpacity(a); }, 0.0f, 0.7f, 0.3,
        Trans::Cubic, Ease::InOut, 0.3);
    tween_->interpolate<float>(
        textureState_, [this](const float& s) { textureState_->setScale({s, 1.0f}); },
        kPlateStartScale, 1.0f, 0.6, Trans::Cubic, Ease::InOut, 0.4);
    tween_->interpolate<float>(
        textureState_, [this](const float& a) { textureState_->setOpacity(a); }, 0.0f, 1.0f,
        0.6, Trans::Cubic, Ease::InOut, 0.4);
    tween_->start();
}

void FlagCountryBigSize::updateTextSize() {
    menus::textfit::fit(*labelStateName_, menus::textfit::kBigFlagState, fonts_);
}

// The pause is lifted here because selection would otherwise stay blocked once the flag is gone.
// Removal is queued, not immediate, since this runs inside the pressed signal of the node's own
// child button.
void FlagCountryBigSize::_on_ButtonClose_pressed() {
    if (engine::SceneTree* t = tree()) {
        if (auto* pause = dynamic_cast<SelectionPause*>(t->currentScreen()))
            pause->setCanNotClick(false);
    }
    queueFree();
}

}  // namespace game::explore
