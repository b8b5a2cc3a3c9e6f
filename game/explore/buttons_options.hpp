#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/ui/control.hpp"

namespace engine {
class Button;
class Collator;
class UiRoot;
class VBoxContainer;
}  // namespace engine

namespace game::explore {

// The continent chooser of the flag list: seven buttons, "Button0" (the world) to "Button6"
// (Oceania), by the explore screen's continent table; the world stands first, the continents
// follow in the order of the player's language. A choice shows that
// continent on the current screen and closes the chooser 0.1 s later; a press anywhere outside
// it closes it at once.
class ButtonsOptions : public engine::Control {
public:
    static constexpr const char* kName = "buttonsOptions";
    static constexpr double kHideDelay = 0.1;
    static constexpr float kButtonHeight = 46.0f;
    // The text keys of the buttons, by index.
    static constexpr std::array<const char*, 7> kTextKeys{
        "world",  "North America", "South America",        "Europe",
        "Africa", "Asia",          "Australia and oceania"};

    ButtonsOptions(engine::UiRoot& ui, const engine::Collator& collator);

    engine::Button& button(int index) const { return *buttons_.at(static_cast<std::size_t>(index)); }

    void _on_Button_pressed(const std::string& buttonName);
    void hideSelf();

    const char* typeName() const override { return "ButtonsOptions"; }

protected:
    void onReady() override;

private:
    engine::UiRoot& ui_;
    engine::VBoxContainer* column_ = nullptr;
    std::array<engine::Button*, 7> buttons_{};
};

}  // namespace game::explore
