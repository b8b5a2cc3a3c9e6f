#pragma once

#include <cstdint>
#include <mutex>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "engine/physics/bvh.hpp"

namespace engine {

// A concave collision shape: triangles in the body's local space, with their own hierarchy
// of boxes, built at the first ray that reaches the shape (a map of hundreds of countries is on
// screen before any is tapped). Bodies share it through a shared_ptr.
class TriangleMeshShape {
  public:
    struct Hit {
        float distance = 0.0f;   // in units of the ray's direction
        glm::vec3 normal{0.0f};  // of the triangle, not normalised, any side
        std::uint32_t triangle = 0;
    };

    // Faces as a flat list, three corners per triangle; a trailing partial triangle is
    // reported and dropped.
    explicit TriangleMeshShape(std::vector<glm::vec3> faces);

    std::size_t triangleCount() const { return faces_.size() / 3; }
    const std::vector<glm::vec3>& faces() const { return faces_; }
    const Aabb& bounds() const { return bounds_; }

    // Nearest triangle hit by origin + t·dir with t in [0, tMax]; both sides count.
    std::optional<Hit> intersect(const glm::vec3& origin, const glm::vec3& dir, float tMax) const;
    // The same against every triangle, without the hierarchy (for checks and comparisons).
    std::optional<Hit> intersectEvery(const glm::vec3& origin, const glm::vec3& dir,
                                      float tMax) const;

  private:
    // Möller-Trumbore; returns t, or a negative value for a miss.
    float intersectTriangle(std::uint32_t t, const glm::vec3& origin, const glm::vec3& dir) const;

    const Bvh& hierarchy() const;

    std::vector<glm::vec3> faces_;
    Aabb bounds_;
    mutable std::once_flag built_;
    mutable Bvh bvh_;
};

}  // namespace engine
