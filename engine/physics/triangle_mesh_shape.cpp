#include "engine/physics/triangle_mesh_shape.hpp"

#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "engine/core/log.hpp"

namespace engine {

TriangleMeshShape::TriangleMeshShape(std::vector<glm::vec3> faces) : faces_(std::move(faces)) {
    if (faces_.size() % 3 != 0) {
        logWarn("physics", "collision faces of " + std::to_string(faces_.size()) +
                               " corners are not whole triangles; the last one is dropped");
        faces_.resize(faces_.size() - faces_.size() % 3);
    }
    for (const glm::vec3& corner : faces_)
        bounds_.extend(corner);
}

const Bvh& TriangleMeshShape::hierarchy() const {
    std::call_once(built_, [this] {
        std::vector<Aabb> boxes(triangleCount());
        for (std::size_t t = 0; t < boxes.size(); ++t) {
            for (int c = 0; c < 3; ++c) {
                boxes[t].extend(faces_[3 * t + c]);
            }
        }
        bvh_.build(boxes);
    });
    return bvh_;
}

float TriangleMeshShape::intersectTriangle(std::uint32_t t, const glm::vec3& origin,
                                           const glm::vec3& dir) const {
    const glm::vec3& a = faces_[3 * t];
    const glm::vec3 e1 = faces_[3 * t + 1] - a;
    const glm::vec3 e2 = faces_[3 * t + 2] - a;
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
    return glm::dot(e2, q) * inv;
}

std::optional<TriangleMeshShape::Hit> TriangleMeshShape::intersect(const glm::vec3& origin,
                                                                   const glm::vec3& dir,
                                                                   float tMax) const {
    std::optional<Hit> best;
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
        best->normal =
            glm::cross(faces_[3 * t + 1] - faces_[3 * t], faces_[3 * t + 2] - faces_[3 * t]);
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
            tMax = t;
            best = Hit{t, {}, tri};
        }
    }
    if (best) {
        const std::uint32_t t = best->triangle;
        best->normal =
            glm::cross(faces_[3 * t + 1] - faces_[3 * t], faces_[3 * t + 2] - faces_[3 * t]);
    }
    return best;
}

}  // namespace engine
