#pragma once

#include "engine/ui/control.hpp"

namespace engine {
class Button;
}

namespace game::menus {

// The round back button of the map screens. A screen that offers InterAdHost (the explore
// screen) leaves through its interstitial step; any other returns to the main menu at once.
class ButtonBack : public engine::Control {
public:
    static constexpr const char* kName = "buttonBack";
    static constexpr float kSize = 52.0f;

    ButtonBack();

    engine::Button& button() const { return *button_; }
    void _on_ButtonBack_pressed();

    const char* typeName() const override { return "ButtonBack"; }

private:
    engine::Button* button_ = nullptr;
};

}  // namespace game::menus
