#pragma once

#include <cstdint>
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "engine/core/node.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {

// A rectangle that a tap can hit, in window pixels: a centre and half extents in its own
// space, placed by a 2D affine transform (which may shear). Whoever draws the widget keeps the
// transform in step with it. Found by PhysicsWorld::intersectPoint while inside the tree and
// visible.
class TapArea2D : public Node {
  public:
    explicit TapArea2D(std::string name = "TapArea2D", PhysicsWorld* world = nullptr);
    ~TapArea2D() override;

    void setWorld(PhysicsWorld* world);
    PhysicsWorld* world() const { return world_.get(); }

    void setRect(const glm::vec2& centre, const glm::vec2& halfExtents);
    void setTransform(const glm::mat3& transform);
    const glm::vec2& centre() const { return centre_; }
    const glm::vec2& halfExtents() const { return halfExtents_; }
    const glm::mat3& transform() const { return transform_; }
    std::uint32_t collisionLayer() const { return layer_; }
    void setCollisionLayer(std::uint32_t layer);
    PhysicsWorld::TapAreaId tapAreaId() const { return id_; }

    const char* typeName() const override { return "TapArea2D"; }

  protected:
    void onEnterTree() override;
    void onExitTree() override;
    void onVisibilityChanged() override;

  private:
    void push();
    void unregister();

    NodeRef<PhysicsWorld> world_;
    glm::vec2 centre_{0.0f};
    glm::vec2 halfExtents_{0.0f};
    glm::mat3 transform_{1.0f};
    std::uint32_t layer_ = 1;
    PhysicsWorld::TapAreaId id_ = 0;
};

}  // namespace engine
