#pragma once

#include <map>
#include <memory>

#include "engine/io/mesh_data.hpp"
#include "engine/physics/triangle_mesh_shape.hpp"

namespace game::map {

// Collision shapes of the countries, built once per collision mesh and shared by every map
// that is built later: building a shape's hierarchy is most of the cost of opening a map.
// Held by whoever holds the resource cache, for the same lifetime.
class CollisionShapeCache {
public:
    std::shared_ptr<const engine::TriangleMeshShape> shapeFor(
        const std::shared_ptr<const engine::MeshData>& mesh);
    std::size_t size() const { return shapes_.size(); }

private:
    struct Entry {
        std::weak_ptr<const engine::MeshData> mesh;
        std::shared_ptr<const engine::TriangleMeshShape> shape;
    };
    std::map<const engine::MeshData*, Entry> shapes_;
};

}  // namespace game::map
