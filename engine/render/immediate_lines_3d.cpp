/*
 * Appends coloured segments, in call order, to a list the node keeps until clear() empties it.
 */
#include "engine/render/immediate_lines_3d.hpp"

namespace engine {

ImmediateLines3D::ImmediateLines3D(std::string name) : Node3D(std::move(name)) {}

void ImmediateLines3D::addLine(const glm::vec3& from, const glm::vec3& to, const glm::vec4& color) {
    segments_.push_back({from, to, color});
}

}  // namespace engine
