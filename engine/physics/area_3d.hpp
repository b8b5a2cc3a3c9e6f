#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/node_3d.hpp"
#include "engine/core/signal.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {

// A trigger volume (sphere or box) that reports other areas entering and leaving it, checked
// once per frame while it is inside the tree. It hears of areas whose layer shares a bit with
// its mask.
class Area3D : public Node3D {
  public:
    explicit Area3D(std::string name = "Area3D", PhysicsWorld* world = nullptr);
    ~Area3D() override;

    // Only while outside the tree.
    void setWorld(PhysicsWorld* world);
    PhysicsWorld* world() const { return world_.get(); }

    const AreaShape& shape() const { return shape_; }
    void setShape(const AreaShape& shape);
    std::uint32_t collisionLayer() const { return layer_; }
    std::uint32_t collisionMask() const { return mask_; }
    void setCollisionLayer(std::uint32_t layer);
    void setCollisionMask(std::uint32_t mask);

    bool overlaps(const Area3D* other) const;
    PhysicsWorld::AreaId areaId() const { return id_; }

    Signal<Area3D*> areaEntered;
    Signal<Area3D*> areaExited;

    const char* typeName() const override { return "Area3D"; }

  protected:
    void onEnterTree() override;
    void onExitTree() override;
    void process(double dt) override;

  private:
    void unregister();

    NodeRef<PhysicsWorld> world_;
    AreaShape shape_ = AreaShape::sphere(1.0f);
    std::uint32_t layer_ = 1;
    std::uint32_t mask_ = 1;
    PhysicsWorld::AreaId id_ = 0;
};

}  // namespace engine
