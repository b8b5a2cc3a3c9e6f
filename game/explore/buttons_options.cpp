/*
 * Lets the player choose a continent and passes its index to the current screen. The constructor
 * creates and orders the buttons; onReady() gives them their text and connects the presses. A
 * choice closes the chooser after a delay and a press outside closes it at once, both through
 * hideSelf(), which also restores the list's opacity.
 */
#include "game/explore/buttons_options.hpp"

#include <charconv>

#include "engine/core/scene_tree.hpp"
#include "engine/text/collator.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/explore/explore_interfaces.hpp"
#include "game/menus/menu_style.hpp"
#include "game/menus/menu_text.hpp"

namespace game::explore {

// card (the chooser's background) and the column "VBoxContainer" of Button0 to Button6.
ButtonsOptions::ButtonsOptions(engine::UiRoot& ui, const engine::Collator& collator)
    : Control(kName), ui_(ui) {
    setMouseFilter(engine::MouseFilter::Stop);
    auto* card = emplaceChild<engine::Panel>("card");
    card->setLayoutPreset(engine::LayoutPreset::FullRect);
    card->setStyle(menus::style::cardBox());
    card->setMouseFilter(engine::MouseFilter::Ignore);
    column_ = emplaceChild<engine::VBoxContainer>("VBoxContainer");
    column_->setLayoutPreset(engine::LayoutPreset::FullRect);
    column_->setOffsets(6.0f, 6.0f, -6.0f, -6.0f);
    column_->setSeparation(2.0f);
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        auto* b = column_->emplaceChild<engine::Button>("Button" + std::to_string(i));
        b->setCustomMinimumSize({0.0f, kButtonHeight});
        b->setHorizontalSizeFlags(engine::SizeFill | engine::SizeExpand);
        menus::style::styleButton(*b, menus::style::card(), 8.0f);
        buttons_[i] = b;
    }
    std::vector<std::string> continents;
    for (std::size_t i = 1; i < kTextKeys.size(); ++i)
        continents.push_back(ui_.translate(kTextKeys[i]));
    // Child 0 stays the world. The sorted indices start at the first continent, hence the + 1: if
    // index 2 (Europe) sorts first, buttons_[3] becomes child 1. buttons_ itself keeps the order
    // of kTextKeys, so names and indices still match.
    std::size_t at = 1;
    for (const std::size_t i : collator.order(continents))
        column_->moveChild(buttons_[i + 1], at++);
}

void ButtonsOptions::onReady() {
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        engine::Button* b = buttons_[i];
        // The text as shown: the translation, first letter in upper case ("world" is "World").
        b->setText(menus::text::firstLetterCase(ui_.translate(kTextKeys[i])));
        b->pressed.connect(this, [this, name = b->name()] { _on_Button_pressed(name); });
    }
    ui_.pointerPressed.connect(this, [this](const engine::UiPointerEvent& e) {
        // This signal fires for every press, so a hidden chooser must let it through or it would
        // swallow presses meant for other controls.
        if (isVisibleInTree() && !hasPoint(toLocal(e.global))) {
            // The press closes the chooser and goes no further.
            ui_.swallowPress();
            hideSelf();
        }
    });
}

void ButtonsOptions::_on_Button_pressed(const std::string& buttonName) {
    int index = 0;
    // Skips the six letters of "Button": "Button3" gives 3, while a bare "Button" or "Button3x"
    // fails the parse check and selects nothing.
    const std::string digits = buttonName.size() > 6 ? buttonName.substr(6) : std::string{};
    const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (ec != std::errc{} || ptr != digits.data() + digits.size())
        return;
    engine::SceneTree* t = tree();
    if (!t)
        return;
    if (auto* host = dynamic_cast<ContinentChooserHost*>(t->currentScreen()))
        host->ButtonClickOptionsSelect(index);
    t->callLater(this, kHideDelay, [this] { hideSelf(); });
}

// Without a tree, or on a screen that is no ContinentChooserHost, this just hides the chooser.
void ButtonsOptions::hideSelf() {
    setVisible(false);
    if (engine::SceneTree* t = tree()) {
        if (auto* host = dynamic_cast<ContinentChooserHost*>(t->currentScreen()))
            host->setListOpacity(1.0f);
    }
}

}  // namespace game::explore
