/*
 * Builds the whole grid once, in the constructor, on the plane y = 0.
 */
#include "game/map/draw_lines.hpp"

namespace game::map {

DrawLines::DrawLines(glm::vec4 colour) : ImmediateLines3D("drawLines") {
    for (int i = 0; i < 10; ++i) {
        const float z = 50.0f * static_cast<float>(i);
        addLine({0.0f, 0.0f, z}, {1000.0f, 0.0f, z}, colour);
    }
    // The inclusive bound puts lines at both x = 0 and x = 1000.
    for (int j = 0; j <= 20; ++j) {
        const float x = 50.0f * static_cast<float>(j);
        addLine({x, 0.0f, 0.0f}, {x, 0.0f, 500.0f}, colour);
    }
}

}  // namespace game::map
