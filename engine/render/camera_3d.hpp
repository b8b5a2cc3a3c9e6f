#pragma once

#include <string>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/node_3d.hpp"

namespace engine {

// A perspective camera looking down its local -Z axis. Screen points are window pixels with y
// down, over the viewport that the renderer (or the frame loop, before the first frame) gives.
class Camera3D : public Node3D {
public:
    explicit Camera3D(std::string name = "Camera3D");

    // Vertical field of view in degrees; the width follows the viewport's shape.
    float fov() const { return fov_; }
    void setFov(float degrees);
    float near() const { return near_; }
    float far() const { return far_; }
    void setNearFar(float nearDistance, float farDistance);

    // The current camera is the one the scene is seen through; making one current clears the
    // flag on every other camera of the same tree.
    bool isCurrent() const { return current_; }
    void setCurrent(bool current);
    // The current camera below `root` in tree order, else the first visible camera, else null.
    static Camera3D* findCurrent(Node* root);

    glm::ivec2 viewportSize() const { return viewport_; }
    void setViewportSize(glm::ivec2 size);

    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;

    glm::vec3 rayOrigin(glm::vec2 screenPoint) const;
    // Unit length.
    glm::vec3 rayDirection(glm::vec2 screenPoint) const;
    // Window pixels of a point in the scene. Meaningless for a point behind the camera: ask
    // isPositionBehind() first.
    glm::vec2 project(const glm::vec3& point) const;
    // Behind the plane of the near clip distance.
    bool isPositionBehind(const glm::vec3& point) const;
    // The direction the camera looks in, unit length.
    glm::vec3 forward() const;

    const char* typeName() const override { return "Camera3D"; }

protected:
    void onEnterTree() override;

private:
    float aspect() const;

    float fov_ = 75.0f;
    float near_ = 0.05f;
    float far_ = 4000.0f;
    bool current_ = false;
    glm::ivec2 viewport_{1280, 720};
};

}  // namespace engine
