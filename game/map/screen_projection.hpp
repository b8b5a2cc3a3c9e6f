#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/camera_3d.hpp"

namespace game::map {

// The view camera's projection taken once, for the many overlays that place themselves over
// the map each frame: asking the camera itself recomputes its matrices for every label.
class ScreenProjection {
public:
    ScreenProjection() = default;
    explicit ScreenProjection(const engine::Camera3D& camera);

    // The same answers as the camera's project() and isPositionBehind().
    glm::vec2 project(const glm::vec3& point) const;
    bool isBehind(const glm::vec3& point) const;
    glm::ivec2 viewport() const { return viewport_; }

private:
    glm::mat4 viewProjection_{1.0f};
    glm::vec3 eye_{0.0f};
    glm::vec3 forward_{0.0f, 0.0f, -1.0f};
    float near_ = 0.05f;
    glm::ivec2 viewport_{1};
};

}  // namespace game::map
