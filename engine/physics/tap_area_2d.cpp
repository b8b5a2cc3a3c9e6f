/*
 * Keeps one tap rectangle in a PhysicsWorld in step with a node. The area exists there from
 * entering the tree until leaving it or destruction, and id_ is nonzero for that time. Changes to
 * the rectangle, transform or layer are stored at once and forwarded only while registered.
 */
#include "engine/physics/tap_area_2d.hpp"

#include "engine/core/log.hpp"

namespace engine {

TapArea2D::TapArea2D(std::string name, PhysicsWorld* world) : Node(std::move(name)) {
    setWorld(world);
}

TapArea2D::~TapArea2D() {
    unregister();
}

void TapArea2D::setWorld(PhysicsWorld* world) {
    if (id_) {
        logError("physics", "setWorld on \"" + name() + "\" while in the tree; leave it first");
        return;
    }
    world_ = world;
}

void TapArea2D::setRect(const glm::vec2& centre, const glm::vec2& halfExtents) {
    centre_ = centre;
    halfExtents_ = halfExtents;
    push();
}

void TapArea2D::setTransform(const glm::mat3& transform) {
    transform_ = transform;
    push();
}

void TapArea2D::setCollisionLayer(std::uint32_t layer) {
    layer_ = layer;
    if (PhysicsWorld* w = id_ ? world() : nullptr) {
        w->setTapAreaLayer(id_, layer_);
    }
}

// Sends rectangle and transform together, as setTapArea takes both; before registration it does
// nothing, and onEnterTree passes the stored values.
void TapArea2D::push() {
    if (PhysicsWorld* w = id_ ? world() : nullptr) {
        w->setTapArea(id_, centre_, halfExtents_, transform_);
    }
}

void TapArea2D::onEnterTree() {
    PhysicsWorld* w = world();
    if (!w || id_) {
        return;
    }
    id_ = w->addTapArea(centre_, halfExtents_, transform_, layer_, this);
    // Adding the area carries no visibility, so a node that enters hidden is switched off here;
    // later changes arrive through onVisibilityChanged.
    w->setTapAreaEnabled(id_, isVisibleInTree());
}

void TapArea2D::onExitTree() {
    unregister();
}

void TapArea2D::onVisibilityChanged() {
    if (PhysicsWorld* w = id_ ? world() : nullptr) {
        w->setTapAreaEnabled(id_, isVisibleInTree());
    }
}

void TapArea2D::unregister() {
    if (PhysicsWorld* w = id_ ? world() : nullptr) {
        w->removeTapArea(id_);
    }
    id_ = 0;
}

}  // namespace engine
