/*
 * Builds one list row from its key and switches its picked state on and off. The highlight lies at
 * the bottom, the flag and name above it, and a flat button on top takes the presses, as the parts
 * under it ignore the mouse.
 */
#include "game/menus/button_list.hpp"

#include <glm/common.hpp>

#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/texture_rect.hpp"
#include "game/menus/menu_style.hpp"

namespace game::menus {
namespace {

constexpr float kFlagWidth = 54.0f;
constexpr float kInset = 10.0f;

}  // namespace

ButtonList::ButtonList(const std::string& key) : Control(key) {
    setCustomMinimumSize({0.0f, kHeight});
    setMouseFilter(engine::MouseFilter::Ignore);
    addTag(kTag);

    colorPickRect_ = emplaceChild<engine::Panel>("colorPickRect");
    colorPickRect_->setLayoutPreset(engine::LayoutPreset::FullRect);
    engine::StyleBox pick;
    // A quarter accent and three quarters white: an accent channel of 0.2 becomes 0.2 * 0.25 +
    // 0.75 = 0.8, so dark text stays readable on it.
    pick.color = glm::mix(style::accent(), glm::vec4(1.0f), 0.75f);
    pick.cornerRadius = style::kCornerRadius;
    pick.borderWidth = 2.0f;
    pick.borderColor = style::accent();
    colorPickRect_->setStyle(pick);
    colorPickRect_->setMouseFilter(engine::MouseFilter::Ignore);
    colorPickRect_->setVisible(false);

    flag_ = emplaceChild<engine::TextureRect>("flag");
    style::showAtlasFrame(*flag_, key);
    flag_->setStretch(engine::TextureRect::Stretch::KeepAspectCentered);
    flag_->setLayoutPreset(engine::LayoutPreset::LeftWide, false);
    flag_->setOffsets(kInset, 10.0f, kInset + kFlagWidth, -10.0f);
    flag_->setMouseFilter(engine::MouseFilter::Ignore);

    label_ = emplaceChild<engine::Label>("label");
    label_->setTranslate(false);
    label_->setFontColor(style::text());
    label_->setAutowrap(true);
    label_->setVerticalAlignment(engine::VerticalAlignment::Center);
    label_->setLayoutPreset(engine::LayoutPreset::FullRect);
    // The text starts at 2 * 10 + 54 = 74, one inset past the flag's right edge at 64.
    label_->setOffsets(2.0f * kInset + kFlagWidth, 2.0f, -kInset, -2.0f);
    label_->setMouseFilter(engine::MouseFilter::Ignore);

    button_ = emplaceChild<engine::Button>("button");
    button_->setLayoutPreset(engine::LayoutPreset::FullRect);
    style::flatButton(*button_);
}

// No other row is touched, so the caller must unpick the previous row to keep a single pick.
void ButtonList::pickButton() {
    addTag(kPickTag);
    colorPickRect_->setVisible(true);
}

void ButtonList::unpick() {
    removeTag(kPickTag);
    colorPickRect_->setVisible(false);
}

}  // namespace game::menus
