#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/node_3d.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {

// A body that never moves by itself, with a concave triangle shape; it is in the world's ray
// queries while it is inside the tree, and follows its own global transform.
class StaticBody3D : public Node3D {
  public:
    explicit StaticBody3D(std::string name = "StaticBody3D", PhysicsWorld* world = nullptr);
    ~StaticBody3D() override;

    // Only while outside the tree.
    void setWorld(PhysicsWorld* world);
    PhysicsWorld* world() const { return world_.get(); }

    void setShape(std::shared_ptr<const TriangleMeshShape> shape);
    // Builds the shape from faces, three corners per triangle.
    void setFaces(std::vector<glm::vec3> faces);
    const std::shared_ptr<const TriangleMeshShape>& shape() const { return shape_; }

    // Collision layer bits; ray queries test them against their mask.
    std::uint32_t collisionLayer() const { return layer_; }
    void setCollisionLayer(std::uint32_t layer);
    bool collisionLayerBit(int bit) const { return (layer_ >> bit) & 1u; }
    void setCollisionLayerBit(int bit, bool on);

    PhysicsWorld::BodyId bodyId() const { return id_; }

    const char* typeName() const override { return "StaticBody3D"; }

  protected:
    void onEnterTree() override;
    void onExitTree() override;

  private:
    void unregister();

    NodeRef<PhysicsWorld> world_;
    std::shared_ptr<const TriangleMeshShape> shape_;
    std::uint32_t layer_ = 1;
    PhysicsWorld::BodyId id_ = 0;
};

}  // namespace engine
