#pragma once

#include <glm/vec2.hpp>

namespace engine {

// A rectangle of the window in pixels: top-left corner and size.
struct PixelRect {
    glm::ivec2 position{0};
    glm::ivec2 size{0};
    bool operator==(const PixelRect&) const = default;
};

}  // namespace engine
