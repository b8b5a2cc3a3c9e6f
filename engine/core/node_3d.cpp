/*
 * Turns a node's local placement into a cached global matrix that follows its 3D ancestors. The
 * setters store their value and mark the cache dirty, with no global matrix work.
 * globalTransform() does that work when asked: it brings the parent up to date first, then
 * rebuilds if this node is dirty, has another parent or sees a new parent version.
 */
#include "engine/core/node_3d.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

namespace engine {

Node3D::Node3D(std::string name) : Node(std::move(name)) {}

void Node3D::setPosition(const glm::vec3& position) {
    position_ = position;
    markDirty();
}

void Node3D::setRotation(const glm::quat& rotation) {
    rotation_ = glm::normalize(rotation);
    eulerValid_ = false;
    markDirty();
}

glm::vec3 Node3D::rotationDegrees() const {
    // The angles given to setRotationDegrees() come back unchanged: a yaw of 270 reads as 270.
    // After setRotation() they are worked out from the quaternion, and the same turn reads as
    // about -90.
    if (eulerValid_) {
        return eulerDegrees_;
    }
    float yaw = 0.0f, pitch = 0.0f, roll = 0.0f;
    glm::extractEulerAngleYXZ(glm::mat4_cast(rotation_), yaw, pitch, roll);
    return glm::degrees(glm::vec3(pitch, yaw, roll));
}

void Node3D::setRotationDegrees(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    rotation_ = glm::normalize(glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z)));
    eulerDegrees_ = degrees;
    eulerValid_ = true;
    markDirty();
}

void Node3D::setScale(const glm::vec3& scale) {
    scale_ = scale;
    markDirty();
}

glm::mat4 Node3D::localTransform() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position_);
    m *= glm::mat4_cast(rotation_);
    return glm::scale(m, scale_);
}

Node3D* Node3D::parent3D() const {
    Node* p = parent();
    return p ? p->asNode3D() : nullptr;
}

const glm::mat4& Node3D::globalTransform() const {
    // Validated against the parent on every call (a walk up the few 3D ancestors) instead of
    // pushing dirty flags down, so reparenting and a parent's move can never leave it stale.
    const Node3D* p = parent3D();
    if (p) {
        const glm::mat4& parentGlobal = p->globalTransform();
        // p->version_ is read only after p->globalTransform() has run, since that call may raise
        // it. Raising version_ here makes the children rebuild in turn when they are asked.
        if (dirty_ || cachedParent_ != p || cachedParentVersion_ != p->version_) {
            global_ = parentGlobal * localTransform();
            cachedParent_ = p;
            cachedParentVersion_ = p->version_;
            dirty_ = false;
            ++version_;
        }
    } else if (dirty_ || cachedParent_ != nullptr) {
        global_ = localTransform();
        cachedParent_ = nullptr;
        dirty_ = false;
        ++version_;
    }
    return global_;
}

std::uint64_t Node3D::transformVersion() const {
    globalTransform();
    return version_;
}

glm::vec3 Node3D::globalPosition() const {
    return glm::vec3(globalTransform()[3]);
}

void Node3D::setGlobalPosition(const glm::vec3& position) {
    const Node3D* p = parent3D();
    // position_ is relative to the parent, so the target goes through the parent's inverse; w = 1
    // lets the translation take part.
    setPosition(p ? glm::vec3(glm::inverse(p->globalTransform()) * glm::vec4(position, 1.0f))
                  : position);
}

glm::vec3 Node3D::toGlobal(const glm::vec3& localPoint) const {
    return glm::vec3(globalTransform() * glm::vec4(localPoint, 1.0f));
}

glm::vec3 Node3D::toLocal(const glm::vec3& globalPoint) const {
    return glm::vec3(glm::inverse(globalTransform()) * glm::vec4(globalPoint, 1.0f));
}

void Node3D::onEnterTree() {
    markDirty();
}

}  // namespace engine
