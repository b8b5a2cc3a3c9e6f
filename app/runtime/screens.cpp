#include "app/runtime/screens.hpp"

#include <memory>

#include "app/runtime/runtime.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/key_listener.hpp"
#include "engine/platform/platform.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/explore/explore_map_3d.hpp"
#include "game/explore/flag_tap.hpp"
#include "game/map/continent_base.hpp"
#include "game/map/map_keys.hpp"
#include "game/map/map_preview.hpp"
#include "game/menus/end_level.hpp"
#include "game/menus/key_back.hpp"
#include "game/menus/main_menu.hpp"
#include "game/menus/menu_context.hpp"
#include "game/menus/menu_settings.hpp"
#include "game/menus/menu_type.hpp"
#include "game/quiz/quiz_screen.hpp"

namespace app {

void registerScreens(Runtime& runtime) {
    engine::SceneTree& tree = runtime.tree();
    Runtime* r = &runtime;

    // The map of the current screen takes the gestures that no control took.
    runtime.gestures.connect([r](const engine::GestureEvent& gesture) {
        engine::Node* screen = r->tree().currentScreen();
        if (!screen) return;
        if (auto* map = screen->getNodeAs<game::map::ContinentBase>("continentBase")) {
            map->onGesture(gesture);
        }
        // A screen with floating flags hears them as well, to tell a tap on a flag.
        if (auto* flags = dynamic_cast<game::explore::FlagTapListener*>(screen)) {
            flags->flagGesture(gesture, r->gestureThresholds().tapPixels);
        }
    });

    // Keys that no control took: the screen first (a quiz's typed answer), then its map, and
    // Escape goes back on any screen.
    runtime.keys.connect([r](const engine::KeyEvent& key) {
        engine::Node* screen = r->tree().currentScreen();
        if (!screen) return;
        if (auto* listener = dynamic_cast<engine::KeyListener*>(screen)) {
            if (listener->keyInput(key)) return;
        }
        if (auto* map = screen->getNodeAs<game::map::ContinentBase>("continentBase")) {
            if (game::map::mapKeyInput(*map, key)) return;
        }
        if (key.firstPress() && key.key == engine::KeyEvent::Key::Escape) {
            game::menus::keyBack(*screen, r->ui());
        }
    });
    runtime.texts.connect([r](const engine::TextInputEvent& text) {
        if (auto* listener = dynamic_cast<engine::KeyListener*>(r->tree().currentScreen())) {
            listener->textInput(text);
        }
    });

    // A screen of the 3D map opens the game's largest data: the pictures that no control shows
    // any more (the menus' flag atlas) go first, and come back when a control shows them again.
    auto openingMap = [r] { r->ui().releaseUnshownTextures(); };

    // The map alone, for trying it out.
    tree.registerScreen(game::map::MapPreview::kName, [r, openingMap] {
        openingMap();
        return std::make_unique<game::map::MapPreview>(r->mapContext(), r->platform().random());
    });

    // Menus.
    tree.registerScreen("mainMenu",
                        [r] { return std::make_unique<game::menus::MainMenu>(r->menuContext()); });
    tree.registerScreen("menuType",
                        [r] { return std::make_unique<game::menus::MenuType>(r->menuContext()); });
    tree.registerScreen("menuSettings", [r] {
        return std::make_unique<game::menus::MenuSettings>(r->menuContext(), r->audio());
    });
    tree.registerScreen("endLevel",
                        [r] { return std::make_unique<game::menus::EndLevel>(r->menuContext()); });

    tree.registerScreen(game::explore::ExploreMap3D::kName, [r, openingMap] {
        openingMap();
        return std::make_unique<game::explore::ExploreMap3D>(game::explore::ExploreContext{
            r->mapContext(), r->menuContext(), r->http(), r->wikidataBase()});
    });

    // The quizzes, one screen per mode.
    for (const game::quiz::QuizMode& mode : game::quiz::kQuizModes) {
        tree.registerScreen(std::string(mode.screen), [r, mode, openingMap] {
            openingMap();
            return std::make_unique<game::quiz::QuizScreen>(
                game::quiz::QuizContext{r->mapContext(), r->menuContext(), r->audio()}, mode);
        });
    }
}

std::string_view firstScreen() {
    return "mainMenu";
}

}  // namespace app
