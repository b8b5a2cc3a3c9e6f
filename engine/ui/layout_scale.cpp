/*
 * Derives the scale from the window's shorter side; the clamp keeps it above zero.
 */
#include "engine/ui/layout_scale.hpp"

#include <algorithm>

#include <glm/common.hpp>

namespace engine {

void LayoutScale::setWindowSize(glm::vec2 pixels) {
    window_ = glm::max(pixels, glm::vec2{1.0f});
    scale_ = std::min(window_.x, window_.y) / kShortSide;
}

}  // namespace engine
