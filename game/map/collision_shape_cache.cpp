#include "game/map/collision_shape_cache.hpp"

namespace game::map {

std::shared_ptr<const engine::TriangleMeshShape> CollisionShapeCache::shapeFor(
    const std::shared_ptr<const engine::MeshData>& mesh) {
    auto it = shapes_.find(mesh.get());
    // A mesh freed and another loaded at the same address must not find the old shape.
    if (it != shapes_.end() && it->second.mesh.lock() == mesh)
        return it->second.shape;
    // The shape reads the mesh's own arrays, and keeps the mesh alive for as long as it needs them.
    auto shape = std::make_shared<const engine::TriangleMeshShape>(
        std::shared_ptr<const std::vector<glm::vec3>>(mesh, &mesh->positions),
        std::shared_ptr<const std::vector<std::uint32_t>>(mesh, &mesh->indices),
        mesh->fullFirstIndex(), mesh->fullIndexCount());
    shapes_[mesh.get()] = Entry{mesh, shape};
    return shape;
}

}  // namespace game::map
