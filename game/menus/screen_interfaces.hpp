#pragma once

// What a screen may offer to the menu widgets it holds; found with dynamic_cast on the current
// screen.
namespace game::menus {

// A screen whose back button leaves through the interstitial step (the explore screen).
class InterAdHost {
public:
    virtual ~InterAdHost() = default;
    virtual void showInterAd() = 0;
};

}  // namespace game::menus
