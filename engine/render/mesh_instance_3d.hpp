#pragma once

#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/node_3d.hpp"
#include "engine/io/mesh_data.hpp"
#include "engine/render/material.hpp"

namespace engine {

// A mesh drawn in the 3D scene with its global transform. The mesh is shared data (the same
// loaded file may serve many instances); the material override is shared too until the owner
// duplicates it, so a change on a shared material shows on every instance that holds it.
class MeshInstance3D : public Node3D {
public:
    explicit MeshInstance3D(std::string name = "MeshInstance3D");

    const std::shared_ptr<const MeshData>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<const MeshData> mesh);

    // Null: drawn with the renderer's plain white material.
    const std::shared_ptr<Material>& materialOverride() const { return material_; }
    void setMaterialOverride(std::shared_ptr<Material> material) {
        material_ = std::move(material);
    }

    // The mesh's bounds in its own space; both zero without a mesh.
    const glm::vec3& boundsMin() const { return boundsMin_; }
    const glm::vec3& boundsMax() const { return boundsMax_; }

    const char* typeName() const override { return "MeshInstance3D"; }

private:
    std::shared_ptr<const MeshData> mesh_;
    std::shared_ptr<Material> material_;
    glm::vec3 boundsMin_{0.0f};
    glm::vec3 boundsMax_{0.0f};
};

}  // namespace engine
