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

namespace game::menus {

// A screen that shows the present language (the settings screen); the language panel calls it
// after a choice.
class LangFlagHost {
public:
    virtual ~LangFlagHost() = default;
    virtual void setLangFlag() = 0;
};

}  // namespace game::menus
