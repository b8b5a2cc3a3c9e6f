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

namespace game::menus {

// A panel open over a screen that Escape (a phone's back button) closes, the topmost first:
// a question, the language panel, the style menu, the flag list.
class ClosablePanel {
public:
    virtual ~ClosablePanel() = default;
    // Open and not already on its way out.
    virtual bool panelOpen() const = 0;
    virtual void closePanel() = 0;
};

// A screen that asks before its back button leaves it (a level in play). Returns whether it
// took the press.
class LeaveGuard {
public:
    virtual ~LeaveGuard() = default;
    virtual bool askBeforeLeaving() = 0;
};

}  // namespace game::menus
