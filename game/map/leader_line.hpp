#pragma once

#include <glm/vec2.hpp>

namespace engine {
class UiCanvas;
}

namespace game::map {

// The thin line that joins something moved off a map point (a flag, a choice of a crowded tap)
// to that point, with a dot on the point: dark on a light edge, so that it shows over the sea
// and the land alike.
void drawLeaderLine(engine::UiCanvas& canvas, glm::vec2 point, glm::vec2 to, float opacity);

}  // namespace game::map
