#pragma once

#include "engine/input/key_event.hpp"

namespace game::map {

class ContinentBase;

// The map from the keyboard: the arrow keys pan (a glide of a fifth of the view per press,
// steady while a key is held and repeats), + and - zoom as a press of the zoom buttons does.
// Returns whether the key was one of these.
bool mapKeyInput(ContinentBase& map, const engine::KeyEvent& key);

}  // namespace game::map
