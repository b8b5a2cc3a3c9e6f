/*
 * Mirrors a scene node as one static body in a PhysicsWorld. Entering the tree registers the body,
 * and leaving it or being destroyed removes it; a nonzero id_ marks the time between. Setters
 * store their value first and forward it only while registered, so whatever was set earlier is
 * handed over on entry.
 */
#include "engine/physics/static_body_3d.hpp"

#include "engine/core/log.hpp"

namespace engine {

StaticBody3D::StaticBody3D(std::string name, PhysicsWorld* world) : Node3D(std::move(name)) {
    setWorld(world);
}

StaticBody3D::~StaticBody3D() {
    unregister();
}

void StaticBody3D::setWorld(PhysicsWorld* world) {
    // id_ names a body in the current world, so changing worlds while registered would lose the
    // body it stands for.
    if (id_) {
        logError("physics", "setWorld on \"" + name() + "\" while in the tree; leave it first");
        return;
    }
    world_ = world;
}

void StaticBody3D::setShape(std::shared_ptr<const TriangleMeshShape> shape) {
    shape_ = std::move(shape);
    if (PhysicsWorld* w = id_ ? world() : nullptr) {
        w->setBodyShape(id_, shape_);
    }
}

void StaticBody3D::setFaces(std::vector<glm::vec3> faces) {
    setShape(std::make_shared<const TriangleMeshShape>(std::move(faces)));
}

void StaticBody3D::setCollisionLayer(std::uint32_t layer) {
    layer_ = layer;
    if (PhysicsWorld* w = id_ ? world() : nullptr) {
        w->setBodyLayer(id_, layer_);
    }
}

void StaticBody3D::setCollisionLayerBit(int bit, bool on) {
    const std::uint32_t b = 1u << bit;
    setCollisionLayer(on ? (layer_ | b) : (layer_ & ~b));
}

void StaticBody3D::onEnterTree() {
    Node3D::onEnterTree();
    PhysicsWorld* w = world();
    if (!w || id_) {
        return;
    }
    id_ = w->addStaticBody(shape_, globalTransform(), layer_, this);
    w->setBodyTransformSource(id_, this);
}

void StaticBody3D::onExitTree() {
    unregister();
}

void StaticBody3D::unregister() {
    if (PhysicsWorld* w = id_ ? world() : nullptr) {
        w->removeBody(id_);
    }
    // Cleared even when the world is already gone, so a second call does nothing and the node can
    // register again on re-entry.
    id_ = 0;
}

}  // namespace engine
