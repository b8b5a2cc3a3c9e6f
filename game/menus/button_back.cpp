/*
 * Builds a round button and, on a press, tries three ways off the current screen in order: the
 * screen's own question, its interstitial step, then a direct change to the main menu.
 */
#include "game/menus/button_back.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/ui/button.hpp"
#include "game/menus/menu_style.hpp"
#include "game/menus/screen_interfaces.hpp"

namespace game::menus {

ButtonBack::ButtonBack() : Control(kName) {
    setCustomMinimumSize({kSize, kSize});
    setMouseFilter(engine::MouseFilter::Ignore);
    button_ = emplaceChild<engine::Button>("ButtonBack");
    button_->setLayoutPreset(engine::LayoutPreset::FullRect);
    style::styleButton(*button_, style::card(), kSize / 2.0f);
    style::icon(*button_, "icon", "img/pic/icon/back.png", 12.0f);
    button_->pressed.connect(this, [this] { _on_ButtonBack_pressed(); });
}

void ButtonBack::_on_ButtonBack_pressed() {
    engine::SceneTree* t = tree();
    if (!t)
        return;
    // A screen that answers true has taken over the leaving, so neither the ad step nor the screen
    // change may run after it.
    if (auto* guard = dynamic_cast<LeaveGuard*>(t->currentScreen());
        guard && guard->askBeforeLeaving())
        return;
    if (auto* host = dynamic_cast<InterAdHost*>(t->currentScreen())) {
        host->showInterAd();
        return;
    }
    t->changeScreen("mainMenu");
}

}  // namespace game::menus
