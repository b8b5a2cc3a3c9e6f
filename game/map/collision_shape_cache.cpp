#include "game/map/collision_shape_cache.hpp"

namespace game::map {

std::shared_ptr<const engine::TriangleMeshShape> CollisionShapeCache::shapeFor(
    const std::shared_ptr<const engine::MeshData>& mesh) {
    auto it = shapes_.find(mesh.get());
    // A mesh freed and another loaded at the same address must not find the old shape.
    if (it != shapes_.end() && it->second.mesh.lock() == mesh)
        return it->second.shape;
    auto shape = std::make_shared<const engine::TriangleMeshShape>(mesh->faces());
    shapes_[mesh.get()] = Entry{mesh, shape};
    return shape;
}

}  // namespace game::map
