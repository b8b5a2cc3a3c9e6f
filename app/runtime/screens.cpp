#include "app/runtime/screens.hpp"

#include "app/runtime/runtime.hpp"
#include "engine/core/scene_tree.hpp"

namespace app {

void registerScreens(Runtime& runtime) {
    (void)runtime;
}

std::string_view firstScreen() { return "mapPreview"; }

}  // namespace app
