#pragma once

#include <glm/vec4.hpp>

#include "engine/render/immediate_lines_3d.hpp"

namespace game::map {

// A grid on the map plane: 10 lines along x every 50 units and 21 along z, over 1000 x 500.
class DrawLines : public engine::ImmediateLines3D {
public:
    explicit DrawLines(glm::vec4 colour = {1.0f, 1.0f, 1.0f, 0.35f});
    const char* typeName() const override { return "DrawLines"; }
};

}  // namespace game::map
