#pragma once

#include <cstdint>
#include <memory>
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

    using Positions = std::vector<glm::vec3>;
    using Indices = std::vector<std::uint32_t>;

    // Faces as a flat list, three corners per triangle; a trailing partial triangle is
    // reported and dropped.
    explicit TriangleMeshShape(std::vector<glm::vec3> faces);
    // The triangles of `count` indices from `first`, corners in `positions`: shared with the mesh
    // they belong to, not copied (the shapes of a map's countries are most of its memory for
    // picking, and their meshes stay loaded anyway). A trailing partial triangle is dropped, and
    // the triangles end before the first index past the positions, both reported. Null indices
    // read the positions as a flat list of faces, as above (first and count unused).
    TriangleMeshShape(std::shared_ptr<const Positions> positions,
                      std::shared_ptr<const Indices> indices, std::size_t first, std::size_t count);

    std::size_t triangleCount() const { return count_ / 3; }
    const glm::vec3& corner(std::size_t triangle, int k) const {
        const std::size_t at = first_ + 3 * triangle + k;
        return points_[index_ ? index_[at] : at];
    }
    // Three corners per triangle, in order.
    std::vector<glm::vec3> faces() const;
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

    std::shared_ptr<const Positions> positions_;
    std::shared_ptr<const Indices> indices_;  // null for a flat list of faces
    // Their data, which the shared arrays keep unchanged: a ray reads them for every triangle
    // it tests.
    const glm::vec3* points_ = nullptr;
    const std::uint32_t* index_ = nullptr;
    std::size_t first_ = 0;
    std::size_t count_ = 0;
    Aabb bounds_;
    mutable std::once_flag built_;
    mutable Bvh bvh_;
};

}  // namespace engine
