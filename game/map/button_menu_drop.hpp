#pragma once

#include "engine/core/node.hpp"
#include "engine/ui/button.hpp"
#include "game/menus/menu_context.hpp"

namespace game::map {

class MenuDrop;

// The round button of the quiz screens that drops the map style menu open over the screen.
// Each press opens a new menu in `container` (the screen's safe-area container), one that
// closes on a press outside it.
class ButtonMenuDrop : public engine::Button {
public:
    static constexpr const char* kName = "ButtonMenuDrop";
    // Space between the button and the menu that hangs below it.
    static constexpr float kMenuGap = 8.0f;

    ButtonMenuDrop(menus::MenuContext context, engine::Control& container);

    // Given to every menu this button opens.
    bool hideHintPanel = false;

    void _on_ButtonMenuDrop_pressed();
    // The menu opened last, while it is open.
    MenuDrop* menu() const { return menu_.get(); }

    const char* typeName() const override { return "ButtonMenuDrop"; }

private:
    menus::MenuContext ctx_;
    engine::Control& container_;
    engine::NodeRef<MenuDrop> menu_;
};

}  // namespace game::map
