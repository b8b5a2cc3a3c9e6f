#pragma once

#include <array>
#include <string>

#include "engine/ui/control.hpp"

namespace engine {
class Button;
class UiRoot;
class VBoxContainer;
}  // namespace engine

namespace game::explore {

// The continent chooser of the flag list: seven buttons, "Button0" (the world) to "Button6"
// (Oceania), in the order of the explore screen's continent table. A choice shows that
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

    explicit ButtonsOptions(engine::UiRoot& ui);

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
