/*
 * Copies a camera's matrices and viewport at construction and answers from the copy, so an object
 * must be rebuilt once the camera moves.
 */
#include "game/map/screen_projection.hpp"

#include <cmath>

#include <glm/geometric.hpp>

namespace game::map {

ScreenProjection::ScreenProjection(const engine::Camera3D& camera)
    : viewProjection_(camera.projectionMatrix() * camera.viewMatrix()),
      eye_(camera.globalPosition()),
      forward_(camera.forward()),
      near_(camera.near()),
      viewport_(camera.viewportSize()) {}

glm::vec2 ScreenProjection::project(const glm::vec3& point) const {
    const glm::vec4 clip = viewProjection_ * glm::vec4(point, 1.0f);
    // Keeps the division finite when w is near zero; a negative w passes through, so callers ask
    // isBehind first.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    const glm::vec2 ndc(clip.x / w, clip.y / w);
    return {(ndc.x + 1.0f) * 0.5f * static_cast<float>(viewport_.x),
            (1.0f - ndc.y) * 0.5f * static_cast<float>(viewport_.y)};
}

bool ScreenProjection::isBehind(const glm::vec3& point) const {
    return glm::dot(forward_, point - eye_) < near_;
}

}  // namespace game::map
