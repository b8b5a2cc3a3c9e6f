/*
 * Shows a number on a small bordered card, visible only while the UI root reports that the
 * keyboard is in use. The card starts transparent, and uiProcess() switches its opacity between 0
 * and 1 with no fade. setNumber() changes the stored number and the label's text together, so the
 * two agree.
 */
#include "game/quiz/key_cap.hpp"

#include <string>

#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/menus/font_shelf.hpp"
#include "game/menus/menu_style.hpp"

namespace game::quiz {
namespace {

constexpr float kFontSize = 16.0f;
constexpr float kBorder = 1.5f;

}  // namespace

// cap (a white rounded square with a grey edge, as a key looks) holding digit.
KeyCap::KeyCap(menus::FontShelf& fonts) : Control(kName) {
    setMouseFilter(engine::MouseFilter::Ignore);
    setOpacity(0.0f);
    auto* cap = emplaceChild<engine::Panel>("cap");
    cap->setLayoutPreset(engine::LayoutPreset::FullRect);
    cap->setMouseFilter(engine::MouseFilter::Ignore);
    engine::StyleBox box = menus::style::cardBox();
    box.cornerRadius = 6.0f;
    box.borderWidth = kBorder;
    box.borderColor = menus::style::muted();
    cap->setStyle(box);
    label_ = cap->emplaceChild<engine::Label>("digit");
    // The text is a plain number, not a key to look up in the translations.
    label_->setTranslate(false);
    label_->setFont(fonts.copy("resize1", kFontSize));
    label_->setHorizontalAlignment(engine::HorizontalAlignment::Center);
    label_->setVerticalAlignment(engine::VerticalAlignment::Center);
    label_->setMouseFilter(engine::MouseFilter::Ignore);
    label_->setLayoutPreset(engine::LayoutPreset::FullRect);
}

void KeyCap::setNumber(int number) {
    number_ = number;
    label_->setText(std::to_string(number));
}

void KeyCap::uiProcess(double) {
    const engine::UiRoot* root = ui();
    // Without a UI root the cap stays hidden, just as when no keyboard is used.
    setOpacity(root && root->keyboardUsed() ? 1.0f : 0.0f);
}

}  // namespace game::quiz
