/*
 * Opens a map style menu under the button on each press and keeps a reference to the newest one.
 */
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
    // The offsets count from the container's top right corner: a button ending at x 500 in a
    // container ending at 520 gives -20.
    const engine::Rect2 frame = container_.globalRect();
    const float right = button.end().x - frame.end().x;
    const float top = button.end().y - frame.position.y + kMenuGap;
    menu->setLayoutPreset(engine::LayoutPreset::TopRight, false);
    menu->setOffsets(right, top, right, top);
    // The container takes ownership here, which is why the raw pointer was taken beforehand.
    container_.addChild(std::move(owned), true);
    menu_ = engine::NodeRef<MenuDrop>(menu);
}

}  // namespace game::map
