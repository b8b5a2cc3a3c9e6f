#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <string>

#include "engine/core/node.hpp"

namespace engine {

// A node placed in 3D space: a local transform (position, rotation, scale) applied in the order
// scale, rotate, translate, and a global transform through the chain of Node3D parents. A parent
// that is not a Node3D starts a new chain, so a 3D scene kept under a 2D control is placed in
// its own space. The global transform is cached and recomputed only when it or an ancestor's
// changed.
class Node3D : public Node {
  public:
    explicit Node3D(std::string name = "Node3D");

    Node3D* asNode3D() override { return this; }
    const Node3D* asNode3D() const override { return this; }

    const glm::vec3& position() const { return position_; }
    void setPosition(const glm::vec3& position);
    const glm::quat& rotation() const { return rotation_; }
    void setRotation(const glm::quat& rotation);
    // Euler angles in degrees, applied as yaw about Y, then pitch about X, then roll about Z.
    glm::vec3 rotationDegrees() const;
    void setRotationDegrees(const glm::vec3& degrees);
    const glm::vec3& scale() const { return scale_; }
    void setScale(const glm::vec3& scale);

    glm::mat4 localTransform() const;
    const glm::mat4& globalTransform() const;
    glm::vec3 globalPosition() const;
    // Places the node so that its global position is `position`, keeping rotation and scale.
    void setGlobalPosition(const glm::vec3& position);
    glm::vec3 toGlobal(const glm::vec3& localPoint) const;
    glm::vec3 toLocal(const glm::vec3& globalPoint) const;

    // Changes each time the global transform is recomputed; bodies and cameras compare it to
    // know they must refresh what they derived from the transform.
    std::uint64_t transformVersion() const;

    // The nearest Node3D ancestor whose transform this one inherits, or null.
    Node3D* parent3D() const;

    const char* typeName() const override { return "Node3D"; }

  protected:
    void onEnterTree() override;

  private:
    void markDirty() { dirty_ = true; }

    glm::vec3 position_{0.0f};
    glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale_{1.0f};
    glm::vec3 eulerDegrees_{0.0f};
    bool eulerValid_ = true;

    mutable glm::mat4 global_{1.0f};
    mutable bool dirty_ = true;
    mutable const Node3D* cachedParent_ = nullptr;
    mutable std::uint64_t cachedParentVersion_ = 0;
    mutable std::uint64_t version_ = 1;
};

}  // namespace engine
