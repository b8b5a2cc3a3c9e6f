#include "app/runtime/screens.hpp"

#include <memory>

#include "app/runtime/runtime.hpp"
#include "engine/core/scene_tree.hpp"
#include "game/menus/end_level.hpp"
#include "game/menus/main_menu.hpp"
#include "game/menus/menu_context.hpp"
#include "game/menus/menu_type.hpp"

namespace app {

void registerScreens(Runtime& runtime) {
    engine::SceneTree& tree = runtime.tree();
    Runtime* r = &runtime;

    // Menus.
    tree.registerScreen("mainMenu",
                        [r] { return std::make_unique<game::menus::MainMenu>(r->menuContext()); });
    tree.registerScreen("menuType",
                        [r] { return std::make_unique<game::menus::MenuType>(r->menuContext()); });
    tree.registerScreen("endLevel",
                        [r] { return std::make_unique<game::menus::EndLevel>(r->menuContext()); });
}

std::string_view firstScreen() {
    return "mainMenu";
}

}  // namespace app
