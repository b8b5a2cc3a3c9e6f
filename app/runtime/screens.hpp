#pragma once

#include <string_view>

namespace app {

class Runtime;

// Registers every screen of the game with the runtime's scene tree.
void registerScreens(Runtime& runtime);

// The screen the game opens on.
std::string_view firstScreen();

}  // namespace app
