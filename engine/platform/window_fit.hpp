#pragma once

#include <glm/vec2.hpp>

namespace engine {

// The largest size of the shape of `size` that is no larger than `size` itself and no larger
// than `share` of the display's usable area on either side: a desktop window that keeps its
// shape and never runs off the screen. An unknown area (zero) leaves the size as it is.
glm::ivec2 fitWindowSize(glm::ivec2 size, glm::ivec2 usable, float share = 0.9f);

// `size` turned to the orientation: 1 portrait (taller than wide), 0 landscape.
glm::ivec2 orientedSize(glm::ivec2 size, int orientation);

}  // namespace engine
