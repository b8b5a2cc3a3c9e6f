/*
 * Holds triangles as positions with optional indices and finds the nearest one a ray hits. The
 * constructor trims the range to whole triangles with valid corners, which lets corner() read
 * without checks afterwards. Rays normally go through a box hierarchy built on first use, while
 * intersectEvery tests the triangles one by one with the same intersectTriangle.
 */
#include "engine/physics/triangle_mesh_shape.hpp"

#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "engine/core/log.hpp"

namespace engine {

TriangleMeshShape::TriangleMeshShape(std::vector<glm::vec3> faces)
    : TriangleMeshShape(std::make_shared<const Positions>(std::move(faces)), nullptr, 0, 0) {}

TriangleMeshShape::TriangleMeshShape(std::shared_ptr<const Positions> positions,
                                     std::shared_ptr<const Indices> indices, std::size_t first,
                                     std::size_t count)
    : positions_(std::move(positions)), indices_(std::move(indices)) {
    if (!positions_)
        positions_ = std::make_shared<const Positions>();
    // Without indices the positions are the corners, three per triangle, in order.
    const std::size_t corners = indices_ ? indices_->size() : positions_->size();
    first_ = indices_ ? std::min(first, corners) : 0;
    // Subtraction cannot wrap, because first_ was clamped to corners. With 10 indices, first 6 and
    // count 9, 4 remain, and the step below cuts them to 3.
    count = indices_ ? std::min(count, corners - first_) : corners;
    if (count % 3 != 0) {
        logWarn("physics", "collision faces of " + std::to_string(count) +
                               " corners are not whole triangles; the last one is dropped");
        count -= count % 3;
    }
    for (std::size_t i = 0; indices_ && i < count; ++i) {
        if ((*indices_)[first_ + i] >= positions_->size()) {
            logWarn("physics", "collision triangle " + std::to_string(i / 3) +
                                   " has a corner past the positions; it and those after it "
                                   "are dropped");
            // Rounds down to the start of the bad triangle: a bad index at i = 7 gives 7 - 1 = 6,
            // keeping two triangles.
            count = i - i % 3;
            break;
        }
    }
    count_ = count;
    points_ = positions_->data();
    index_ = indices_ ? indices_->data() : nullptr;
    // corner() and triangleCount() read points_, index_, first_ and count_, so the bounds can be
    // gathered only once those are set. With no triangles the loop leaves bounds_ as
    // default-constructed.
    for (std::size_t t = 0; t < triangleCount(); ++t) {
        for (int k = 0; k < 3; ++k)
            bounds_.extend(corner(t, k));
    }
}

std::vector<glm::vec3> TriangleMeshShape::faces() const {
    std::vector<glm::vec3> out;
    out.reserve(count_);
    for (std::size_t t = 0; t < triangleCount(); ++t) {
        for (int k = 0; k < 3; ++k)
            out.push_back(corner(t, k));
    }
    return out;
}

const Bvh& TriangleMeshShape::hierarchy() const {
    // Shapes are shared and queried through const methods, so call_once makes simultaneous first
    // rays wait for a single build. Box t belongs to triangle t, which is why the numbers raycast
    // hands back can be used as triangle numbers.
    std::call_once(built_, [this] {
        std::vector<Aabb> boxes(triangleCount());
        for (std::size_t t = 0; t < boxes.size(); ++t) {
            for (int c = 0; c < 3; ++c) {
                boxes[t].extend(corner(t, c));
            }
        }
        bvh_.build(boxes);
    });
    return bvh_;
}

// Solves for the hit's weights u and v along the two edges from corner 0, then for t. For corners
// (0,0,0), (1,0,0), (0,1,0), origin (0.25,0.25,2) and dir (0,0,-1), det is 1, u and v are 0.25 and
// t is 2. The sign of det is not tested, so both sides count.
float TriangleMeshShape::intersectTriangle(std::uint32_t t, const glm::vec3& origin,
                                           const glm::vec3& dir) const {
    const glm::vec3& a = corner(t, 0);
    const glm::vec3 e1 = corner(t, 1) - a;
    const glm::vec3 e2 = corner(t, 2) - a;
    const glm::vec3 p = glm::cross(dir, e2);
    const float det = glm::dot(e1, p);
    // Relative to the edges' size, so tiny and huge meshes are treated alike.
    if (std::abs(det) <= 1e-12f * glm::dot(e1, e1) * glm::dot(dir, dir)) {
        return -1.0f;  // the ray runs along the triangle's plane
    }
    const float inv = 1.0f / det;
    const glm::vec3 s = origin - a;
    const float u = glm::dot(s, p) * inv;
    if (u < 0.0f || u > 1.0f) {
        return -1.0f;
    }
    const glm::vec3 q = glm::cross(s, e1);
    const float v = glm::dot(dir, q) * inv;
    if (v < 0.0f || u + v > 1.0f) {
        return -1.0f;
    }
    // Negative when the triangle's plane lies behind the origin, which callers treat as a miss
    // like the -1 above.
    return glm::dot(e2, q) * inv;
}

std::optional<TriangleMeshShape::Hit> TriangleMeshShape::intersect(const glm::vec3& origin,
                                                                   const glm::vec3& dir,
                                                                   float tMax) const {
    std::optional<Hit> best;
    // The callback returns the new limit: a hit shortens the ray to its own t, so later triangles
    // must be at least as near, and a miss leaves it unchanged.
    hierarchy().raycast(origin, dir, tMax, [&](std::uint32_t tri, float limit) {
        const float t = intersectTriangle(tri, origin, dir);
        if (t >= 0.0f && t <= limit) {
            best = Hit{t, {}, tri};
            return t;
        }
        return limit;
    });
    if (best) {
        const std::uint32_t t = best->triangle;
        // Worked out once, for the winner only. Its direction follows the corner order, and its
        // length is twice the triangle's area.
        best->normal = glm::cross(corner(t, 1) - corner(t, 0), corner(t, 2) - corner(t, 0));
    }
    return best;
}

std::optional<TriangleMeshShape::Hit> TriangleMeshShape::intersectEvery(const glm::vec3& origin,
                                                                        const glm::vec3& dir,
                                                                        float tMax) const {
    std::optional<Hit> best;
    for (std::uint32_t tri = 0; tri < triangleCount(); ++tri) {
        const float t = intersectTriangle(tri, origin, dir);
        if (t >= 0.0f && t <= tMax) {
            // Shrinking tMax keeps the nearest hit; at an equal distance the later triangle
            // replaces the earlier one.
            tMax = t;
            best = Hit{t, {}, tri};
        }
    }
    if (best) {
        const std::uint32_t t = best->triangle;
        best->normal = glm::cross(corner(t, 1) - corner(t, 0), corner(t, 2) - corner(t, 0));
    }
    return best;
}

}  // namespace engine
