/*
 * Shows a country's name on a card that can drop in from slightly above while fading in. The
 * constructor builds the card, its label and the "nameIn" animation but does not play it. The
 * animation moves and fades the card rather than this control, so the control's own place stays as
 * its owner set it.
 */
#include "game/quiz/country_name.hpp"

#include "engine/core/animation_player.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "game/menus/font_shelf.hpp"
#include "game/menus/menu_style.hpp"
#include "game/menus/text_fit.hpp"

namespace game::quiz {
namespace {

constexpr double kNameInSeconds = 0.32;
constexpr float kDropUnits = 14.0f;

}  // namespace

// card (the white rounded card) holding labName; animPl drives the card.
CountryName::CountryName(menus::FontShelf& fonts) : Control(kName), fonts_(fonts) {
    setMouseFilter(engine::MouseFilter::Ignore);
    card_ = emplaceChild<engine::Panel>("card");
    card_->setLayoutPreset(engine::LayoutPreset::FullRect);
    card_->setStyle(menus::style::cardBox());
    // The map under the card stays tappable only around it, never through it.
    card_->setMouseFilter(engine::MouseFilter::Stop);
    labName_ = card_->emplaceChild<engine::Label>("labName");
    menus::style::textStyle(*labName_);
    labName_->setLayoutPreset(engine::LayoutPreset::FullRect);
    labName_->setOffsets(14.0f, 4.0f, -14.0f, -4.0f);
    labName_->setClipText(true);
    // value() relies on kCountryName having a base size, here 40; a rule without one would throw.
    labName_->setFont(fonts_.copy("resize1", menus::textfit::kCountryName.baseSize.value()));
    animPl_ = emplaceChild<engine::AnimationPlayer>("animPl");
    buildAnimations();
}

void CountryName::buildAnimations() {
    auto& in = animPl_->addAnimation("nameIn", engine::Animation(kNameInSeconds));
    const std::size_t fade = in.addTrack(card_, [this](const engine::AnimValue& v) {
        if (const auto* a = std::get_if<float>(&v))
            card_->setOpacity(*a);
    });
    in.addKey(fade, 0.0, 0.0f, engine::Trans::Quad, engine::Ease::Out);
    // The card is opaque after 0.192 of the 0.32 seconds, so the end of the drop is seen at full
    // strength.
    in.addKey(fade, kNameInSeconds * 0.6, 1.0f);
    const std::size_t drop = in.addTrack(card_, [this](const engine::AnimValue& v) {
        // The same offset at top and bottom moves the card without changing its height.
        if (const auto* y = std::get_if<float>(&v))
            card_->setOffsets(0.0f, *y, 0.0f, *y);
    });
    // From 14 units above its place, the Back easing carries the card a little past it before it
    // settles at 0.
    in.addKey(drop, 0.0, -kDropUnits, engine::Trans::Back, engine::Ease::Out);
    in.addKey(drop, kNameInSeconds, 0.0f);
}

// The fit puts the font back to 40 before it counts lines, so a short name after a long one
// regains its full size.
void CountryName::updateTextSize() {
    menus::textfit::fit(*labName_, menus::textfit::kCountryName, fonts_);
}

}  // namespace game::quiz
