/*
 * Builds the wide explore card and gives it a press ripple and a coming soon state. The card
 * panel, picture and texts ignore the mouse, so the flat button added over them receives the
 * presses. The screen connects that button and calls pickButton() for the ripple, which changes
 * nothing else: the button stays enabled and the texts stay as they are.
 */
#include "game/menus/button_type_flat_expl.hpp"

#include "engine/core/tween.hpp"
#include "engine/render/material_library.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/texture_rect.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/menus/font_shelf.hpp"
#include "game/menus/menu_style.hpp"
#include "game/menus/press_ripple.hpp"

namespace game::menus {

// shaderBut (the card, which carries the ripple), flag, contLabel, title, comingSoon, and the
// button over them; the tween.
ButtonTypeFlatExpl::ButtonTypeFlatExpl(engine::MaterialLibrary& materials, const engine::UiRoot& ui,
                                       FontShelf& fonts)
    : Control(kName), materials_(materials), ui_(ui) {
    // The material library and UI root are kept by reference for later ripples and must outlive
    // the card; the font shelf is used only during construction.
    setCustomMinimumSize({0.0f, 104.0f});
    setHorizontalSizeFlags(engine::SizeFill | engine::SizeExpand);
    setMouseFilter(engine::MouseFilter::Pass);
    shaderBut_ = emplaceChild<engine::Panel>("shaderBut");
    shaderBut_->setLayoutPreset(engine::LayoutPreset::FullRect);
    shaderBut_->setStyle(style::cardBox(engine::colorFromHex("#eaf6ef")));
    shaderBut_->setMouseFilter(engine::MouseFilter::Ignore);

    flag_ = emplaceChild<engine::TextureRect>("flag");
    flag_->setStretch(engine::TextureRect::Stretch::KeepAspectCentered);
    // In a card 104 high this leaves 14 above and below the picture. Its right edge at 104 is 12
    // short of the texts, which start at 116.
    flag_->setOffsets(20.0f, 14.0f, 104.0f, 90.0f);
    flag_->setMouseFilter(engine::MouseFilter::Ignore);

    contLabel_ = emplaceChild<engine::Label>("contLabel");
    contLabel_->setTranslate(false);
    contLabel_->setLayoutPreset(engine::LayoutPreset::TopWide, false);
    contLabel_->setOffsets(116.0f, 10.0f, -12.0f, 36.0f);
    contLabel_->setFont(fonts.copy("resize1", 16.0f));
    contLabel_->setFontColor(style::accent());
    contLabel_->setClipText(true);
    contLabel_->setMouseFilter(engine::MouseFilter::Ignore);

    title_ = emplaceChild<engine::Label>("title", "explore");
    title_->setTranslate(false);
    title_->setLayoutPreset(engine::LayoutPreset::FullRect);
    title_->setOffsets(116.0f, 34.0f, -12.0f, -8.0f);
    title_->setAutowrap(true);
    title_->setVerticalAlignment(engine::VerticalAlignment::Center);
    title_->setFont(fonts.copy("resize1", 24.0f));
    title_->setMouseFilter(engine::MouseFilter::Ignore);

    comingSoon_ = emplaceChild<engine::Label>("comingSoon", "coming soon");
    comingSoon_->setLayoutPreset(engine::LayoutPreset::BottomRight, false);
    comingSoon_->setOffsets(-180.0f, -30.0f, -12.0f, -6.0f);
    comingSoon_->setHorizontalAlignment(engine::HorizontalAlignment::Right);
    comingSoon_->setFont(fonts.copy("resize1", 16.0f));
    comingSoon_->setFontColor(style::muted());
    comingSoon_->setMouseFilter(engine::MouseFilter::Ignore);
    comingSoon_->setVisible(false);

    button_ = emplaceChild<engine::Button>("button");
    button_->setLayoutPreset(engine::LayoutPreset::FullRect);
    style::flatButton(*button_);
    tween_ = emplaceChild<engine::Tween>("Tween");
}

// One call sets the note, the button and the fade together, so passing false fully restores the
// card.
void ButtonTypeFlatExpl::setComingSoon(bool soon) {
    comingSoon_->setVisible(soon);
    button_->setDisabled(soon);
    setOpacity(soon ? 0.7f : 1.0f);
}

bool ButtonTypeFlatExpl::isComingSoon() const {
    // The note's visibility is the only record of this state, so changing it directly would leave
    // the button and opacity out of step.
    return comingSoon_->visible();
}

void ButtonTypeFlatExpl::pickButton() {
    // Passes the material as the library returns it, without the duplicate() that the other
    // buttons make, so the ripple has no copy private to this card.
    ripple::start(*tween_, *shaderBut_, materials_.get(ripple::kMaterialPath),
                  ui_.pointerPosition(), ripple::kGrowModeMenu);
}

}  // namespace game::menus
