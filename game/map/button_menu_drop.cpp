#include "game/map/button_menu_drop.hpp"

#include <memory>

#include "game/map/menu_drop.hpp"

namespace game::map {

ButtonMenuDrop::ButtonMenuDrop(menus::MenuContext context, engine::Control& container)
    : Button(kName), ctx_(context), container_(container) {
    pressed.connect(this, [this] { _on_ButtonMenuDrop_pressed(); });
}

void ButtonMenuDrop::_on_ButtonMenuDrop_pressed() {
    auto owned = std::make_unique<MenuDrop>(ctx_);
    MenuDrop* menu = owned.get();
    menu->enableClose = 1;
    menu->hideHintPanel = hideHintPanel;
    // Hangs below the button, its right edge in line with the button's.
    const engine::Rect2 button = globalRect();
    const engine::Rect2 frame = container_.globalRect();
    const float right = button.end().x - frame.end().x;
    const float top = button.end().y - frame.position.y + kMenuGap;
    menu->setLayoutPreset(engine::LayoutPreset::TopRight, false);
    menu->setOffsets(right, top, right, top);
    // While the menu is open a press outside it only closes it: it does not reach the map
    // below, where it would answer the quiz.
    auto ownedCatcher = std::make_unique<engine::Control>("menuDropCatcher");
    engine::Control* catcher = ownedCatcher.get();
    container_.addChild(std::move(ownedCatcher), true);
    catcher->setLayoutPreset(engine::LayoutPreset::FullRect);
    catcher->setMouseFilter(engine::MouseFilter::Stop);
    menu->closed.connect(catcher, [ref = engine::NodeRef<engine::Control>(catcher)] {
        if (engine::Control* c = ref.get())
            c->queueFree();
    });
    container_.addChild(std::move(owned), true);
    menu_ = engine::NodeRef<MenuDrop>(menu);
}

}  // namespace game::map
