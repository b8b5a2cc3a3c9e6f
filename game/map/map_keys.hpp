#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "engine/input/key_event.hpp"

namespace game::map {

class ContinentBase;

// The map from the keyboard: the arrow keys pan (a glide of a fifth of the view per press,
// steady while a key is held and repeats), + and - zoom as a press of the zoom buttons does.
// Returns whether the key was one of these.
bool mapKeyInput(ContinentBase& map, const engine::KeyEvent& key);

// The way an arrow key points on the map, x east and y south; none for another key.
std::optional<glm::vec2> arrowDirection(engine::KeyEvent::Key key);

}  // namespace game::map
