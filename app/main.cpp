// Atlas Tap: the game. It takes no options; everything it keeps is in its settings file.
#include <cstdio>
#include <exception>
#include <string>

#include "app/runtime/runtime.hpp"
#include "app/runtime/screens.hpp"
#include "engine/core/scene_tree.hpp"

int main() {
    try {
        app::RuntimeOptions options;
        options.fitWindowToDisplay = true;
        app::Runtime runtime(options);
        app::registerScreens(runtime);
        runtime.tree().changeScreenNow(app::firstScreen());
        return runtime.runUntilQuit();
    } catch (const std::exception& e) {
        // A missing or damaged resource of the game itself: one message that names the file.
        std::fprintf(stderr, "atlastap: %s\n", e.what());
        return 1;
    }
}
