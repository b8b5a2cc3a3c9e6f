/*
 * Builds a card with a title and a button over it, and plays a ripple on the card when the screen
 * calls pickButton(). That call also locks the button and puts enableBut() on the same tween that
 * drives the ripple, so the lock ends by itself without help from the screen.
 */
#include "game/menus/button_simple.hpp"

#include "engine/core/tween.hpp"
#include "engine/render/material.hpp"
#include "engine/render/material_library.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/menus/font_shelf.hpp"
#include "game/menus/menu_style.hpp"
#include "game/menus/press_ripple.hpp"

namespace game::menus {

// butPress (the card) under title, with butMain, flat, over both.
ButtonSimple::ButtonSimple(engine::MaterialLibrary& materials, const engine::UiRoot& ui,
                           FontShelf& fonts)
    : Control(kName), materials_(materials), ui_(ui) {
    setCustomMinimumSize({200.0f, 56.0f});
    setMouseFilter(engine::MouseFilter::Ignore);
    butPress_ = emplaceChild<engine::Panel>("butPress");
    butPress_->setLayoutPreset(engine::LayoutPreset::FullRect);
    butPress_->setStyle(style::cardBox());
    butPress_->setMouseFilter(engine::MouseFilter::Ignore);
    title_ = emplaceChild<engine::Label>("title");
    title_->setLayoutPreset(engine::LayoutPreset::FullRect);
    title_->setOffsets(12.0f, 4.0f, -12.0f, -4.0f);
    style::textStyle(*title_);
    title_->setFont(fonts.copy("resize1", 22.0f));
    butMain_ = emplaceChild<engine::Button>("butMain");
    butMain_->setLayoutPreset(engine::LayoutPreset::FullRect);
    style::flatButton(*butMain_);
    tween_ = emplaceChild<engine::Tween>("Tween");
}

void ButtonSimple::pickButton() {
    // Each press gets its own duplicate, so ripples on several buttons do not share shader
    // parameters.
    auto copy = materials_.get(ripple::kMaterialPath)->duplicate("buttonSimpleRipple");
    ripple::start(*tween_, *butPress_, std::move(copy), ui_.pointerPosition(), ripple::kGrowMenu,
                  engine::colorFromHex(kFill));
    butMain_->setDisabled(true);
    // Queued on the tween before start(); without this callback the button would stay disabled
    // after its first press.
    tween_->interpolateCallback(this, ripple::kSimpleEnableAt, [this] { enableBut(); });
    tween_->start();
}

void ButtonSimple::enableBut() {
    // Taking the material off returns the card to its plain style box until the next press sets a
    // new copy.
    butPress_->setMaterial(nullptr);
    butMain_->setDisabled(false);
}

}  // namespace game::menus
