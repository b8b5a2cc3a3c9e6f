#pragma once

#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/io/mesh_data.hpp"

namespace engine {

// A flat rectangle in the XZ plane at y = 0, centred on the origin, facing up (+Y), with uv
// (0, 0) at its (-x, +z) corner as an OBJ file would give it. Plates, floors, markers.
std::shared_ptr<MeshData> makePlaneMesh(glm::vec2 size);

// An axis-aligned box centred on the origin, one face normal per side.
std::shared_ptr<MeshData> makeBoxMesh(glm::vec3 size);

}  // namespace engine
