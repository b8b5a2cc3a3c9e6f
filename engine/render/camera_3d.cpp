/*
 * Derives view and projection matrices from a node's place in the scene and converts between
 * window pixels and scene space. project() and rayDirection() are opposite conversions and agree
 * only while the viewport size, field of view and transform stay the same between the calls. Being
 * current is a flag on each camera: setCurrent() clears it on the others in the tree, and entering
 * a tree repeats that step.
 */
#include "engine/render/camera_3d.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene_tree.hpp"

namespace engine {

namespace {

// The camera's rotation without its scale, so a scaled rig never skews the view.
glm::mat4 rigidTransform(const glm::mat4& global) {
    // The first three columns are the local axes, so dividing each by its length removes the
    // scale. An axis of length zero is kept as it is, to avoid dividing by zero.
    glm::mat4 m(1.0f);
    for (int c = 0; c < 3; ++c) {
        const glm::vec3 axis(global[c]);
        const float length = glm::length(axis);
        m[c] = glm::vec4(length > 0.0f ? axis / length : axis, 0.0f);
    }
    m[3] = global[3];
    return m;
}

// Parents come before their children. When `fn` returns false only the subtree below that camera
// is skipped; its siblings are still visited.
void forEachCamera(Node* node, const std::function<bool(Camera3D&)>& fn) {
    if (auto* camera = dynamic_cast<Camera3D*>(node)) {
        if (!fn(*camera))
            return;
    }
    for (const auto& child : node->children())
        forEachCamera(child.get(), fn);
}

}  // namespace

Camera3D::Camera3D(std::string name) : Node3D(std::move(name)) {}

void Camera3D::setFov(float degrees) {
    assert(degrees > 0.0f && degrees < 180.0f && "a field of view lies between 0 and 180 degrees");
    // With asserts compiled out, the clamp keeps the angle away from 180 degrees, where the
    // tangent of its half grows without bound.
    fov_ = std::clamp(degrees, 1.0f, 179.0f);
}

void Camera3D::setNearFar(float nearDistance, float farDistance) {
    assert(nearDistance > 0.0f && farDistance > nearDistance && "need 0 < near < far");
    // With asserts compiled out, an invalid pair changes neither distance.
    if (nearDistance > 0.0f && farDistance > nearDistance) {
        near_ = nearDistance;
        far_ = farDistance;
    }
}

void Camera3D::setCurrent(bool current) {
    // Outside a tree there are no others to clear, so only the own flag is set and onEnterTree()
    // does the clearing later.
    if (current && tree() != nullptr) {
        forEachCamera(tree()->root(), [this](Camera3D& other) {
            if (&other != this)
                other.current_ = false;
            return true;
        });
    }
    current_ = current;
}

void Camera3D::onEnterTree() {
    Node3D::onEnterTree();
    // A camera entering as current takes the flag from any that was current before.
    if (current_)
        setCurrent(true);
}

Camera3D* Camera3D::findCurrent(Node* root) {
    if (root == nullptr)
        return nullptr;
    Camera3D* current = nullptr;
    Camera3D* first = nullptr;
    std::function<void(Node*)> walk = [&](Node* node) {
        // A hidden node ends the search of its whole subtree, so a current camera below it is
        // passed over.
        if (current != nullptr || !node->visible())
            return;
        if (auto* camera = dynamic_cast<Camera3D*>(node)) {
            if (camera->isCurrent()) {
                current = camera;
                return;
            }
            if (first == nullptr)
                first = camera;
        }
        for (const auto& child : node->children())
            walk(child.get());
    };
    walk(root);
    return current != nullptr ? current : first;
}

void Camera3D::setViewportSize(glm::ivec2 size) {
    // At least one pixel a side, so that aspect() and the pixel conversions never divide by zero.
    viewport_ = glm::max(size, glm::ivec2{1});
}

float Camera3D::aspect() const {
    return static_cast<float>(viewport_.x) / static_cast<float>(viewport_.y);
}

glm::mat4 Camera3D::viewMatrix() const {
    return glm::inverse(rigidTransform(globalTransform()));
}

glm::mat4 Camera3D::projectionMatrix() const {
    return glm::perspective(glm::radians(fov_), aspect(), near_, far_);
}

glm::vec3 Camera3D::forward() const {
    return -glm::vec3(rigidTransform(globalTransform())[2]);
}

// Every ray of a perspective camera starts at the camera itself, so the screen point plays no
// part.
glm::vec3 Camera3D::rayOrigin(glm::vec2) const {
    return globalPosition();
}

glm::vec3 Camera3D::rayDirection(glm::vec2 screenPoint) const {
    // The centre of a 1280 by 720 viewport, (640, 360), gives (0, 0) and thus the forward
    // direction. At 90 degrees tanHalf is 1, so the middle of the right edge gives the local
    // direction (1.78, 0, -1) before it is normalised.
    const float ndcX = 2.0f * screenPoint.x / static_cast<float>(viewport_.x) - 1.0f;
    const float ndcY = 1.0f - 2.0f * screenPoint.y / static_cast<float>(viewport_.y);
    const float tanHalf = std::tan(glm::radians(fov_) * 0.5f);
    const glm::vec3 local(ndcX * tanHalf * aspect(), ndcY * tanHalf, -1.0f);
    const glm::vec3 world = glm::mat3(rigidTransform(globalTransform())) * local;
    return glm::normalize(world);
}

glm::vec2 Camera3D::project(const glm::vec3& point) const {
    const glm::vec4 clip = projectionMatrix() * viewMatrix() * glm::vec4(point, 1.0f);
    // w is the point's depth in front of the camera; a point level with the camera would otherwise
    // divide by zero.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    const glm::vec2 ndc(clip.x / w, clip.y / w);
    return {(ndc.x + 1.0f) * 0.5f * static_cast<float>(viewport_.x),
            (1.0f - ndc.y) * 0.5f * static_cast<float>(viewport_.y)};
}

bool Camera3D::isPositionBehind(const glm::vec3& point) const {
    // The dot product measures depth along the view direction, not straight distance, so a point
    // far to the side but barely in front also counts as behind.
    return glm::dot(forward(), point - globalPosition()) < near_;
}

}  // namespace engine
