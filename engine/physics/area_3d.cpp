/*
 * Mirrors a scene node into a PhysicsWorld as a trigger area and turns the world's overlap
 * callbacks into signals. Entering the tree registers the area and makes the node its transform
 * source; leaving the tree or destruction unregisters it. id_ is 0 while unregistered, and the
 * setters then only store their values, which the next registration passes on.
 */
#include "engine/physics/area_3d.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"

namespace engine {

Area3D::Area3D(std::string name, PhysicsWorld* world) : Node3D(std::move(name)) {
    setWorld(world);
}

Area3D::~Area3D() {
    unregister();
}

void Area3D::setWorld(PhysicsWorld* world) {
    if (id_) {
        logError("physics", "setWorld on \"" + name() + "\" while in the tree; leave it first");
        return;
    }
    world_ = world;
}

void Area3D::setShape(const AreaShape& shape) {
    shape_ = shape;
    if (PhysicsWorld* w = id_ ? world() : nullptr) {
        w->setAreaShape(id_, shape_);
    }
}

void Area3D::setCollisionLayer(std::uint32_t layer) {
    layer_ = layer;
    if (PhysicsWorld* w = id_ ? world() : nullptr) {
        w->setAreaLayers(id_, layer_, mask_);
    }
}

void Area3D::setCollisionMask(std::uint32_t mask) {
    mask_ = mask;
    if (PhysicsWorld* w = id_ ? world() : nullptr) {
        w->setAreaLayers(id_, layer_, mask_);
    }
}

// Answers from the overlaps the world has recorded, so a move shows up only after its next area
// update.
bool Area3D::overlaps(const Area3D* other) const {
    PhysicsWorld* w = world();
    return w && other && id_ && other->id_ && w->areasOverlap(id_, other->id_);
}

void Area3D::onEnterTree() {
    Node3D::onEnterTree();
    PhysicsWorld* w = world();
    if (!w || id_) {
        return;
    }
    // The world calls back only while this area is registered, and it is unregistered before
    // it is destroyed, so `this` is safe in the handler.
    id_ = w->addArea(shape_, globalTransform(), layer_, mask_, this,
                     [this](PhysicsWorld::AreaId, Node* otherOwner, bool entered) {
                         auto* area = dynamic_cast<Area3D*>(otherOwner);
                         (entered ? areaEntered : areaExited).emit(area);
                     });
    w->setAreaTransformSource(id_, this);
    setProcessing(true);
}

void Area3D::onExitTree() {
    unregister();
}

void Area3D::process(double) {
    // Areas that share a world and a frame number cause one sweep: the first request runs it and
    // the rest return at once.
    if (PhysicsWorld* w = world(); w && tree()) {
        w->updateAreasForFrame(tree()->frameCount());
    }
}

void Area3D::unregister() {
    if (PhysicsWorld* w = id_ ? world() : nullptr) {
        const auto id = id_;
        // Cleared before the call, since removeArea runs other areas' handlers and these must find
        // this area already unregistered.
        id_ = 0;
        w->removeArea(id);
    }
    id_ = 0;
}

}  // namespace engine
