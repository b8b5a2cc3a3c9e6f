/*
 * Attaches a mesh to a scene node and works out its bounding box once, at that moment.
 */
#include "engine/render/mesh_instance_3d.hpp"

#include <glm/common.hpp>

namespace engine {

MeshInstance3D::MeshInstance3D(std::string name) : Node3D(std::move(name)) {}

void MeshInstance3D::setMesh(std::shared_ptr<const MeshData> mesh) {
    mesh_ = std::move(mesh);
    // Cleared first so that a null or empty mesh does not keep the previous box.
    boundsMin_ = boundsMax_ = glm::vec3{0.0f};
    if (mesh_ && mesh_->bounds) {
        boundsMin_ = mesh_->bounds->lo;
        boundsMax_ = mesh_->bounds->hi;
        return;
    }
    if (!mesh_ || mesh_->positions.empty())
        return;
    // Starting from a vertex instead of zero keeps the origin out: x from 2 to 5 stays 2 to 5.
    boundsMin_ = boundsMax_ = mesh_->positions.front();
    for (const glm::vec3& p : mesh_->positions) {
        boundsMin_ = glm::min(boundsMin_, p);
        boundsMax_ = glm::max(boundsMax_, p);
    }
}

}  // namespace engine
