#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <limits>
#include <vector>

namespace engine {

struct Aabb {
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{std::numeric_limits<float>::lowest()};

    bool empty() const { return min.x > max.x; }
    void extend(const glm::vec3& p);
    void extend(const Aabb& b);
    glm::vec3 centre() const { return (min + max) * 0.5f; }
    bool overlaps(const Aabb& b) const;
    // Entry distance of the ray o + t·d (t in [0, tMax]) given 1/d per axis, or a negative
    // value when it misses.
    float rayEntry(const glm::vec3& origin, const glm::vec3& invDir, float tMax) const;
};

// A bounding volume hierarchy over boxes (triangles of a mesh, or bodies of a world), so that
// a ray visits only the few items whose boxes it crosses.
class Bvh {
  public:
    // Builds over `boxes`; item i of the result is boxes[i].
    void build(const std::vector<Aabb>& boxes);
    bool empty() const { return nodes_.empty(); }
    const Aabb& bounds() const;

    // Calls visit(item, tMax) for every item whose box the ray enters within tMax, nearer
    // boxes first. visit returns the new tMax (the distance of a hit found, or tMax unchanged),
    // which prunes what lies farther.
    template <class Visit>
    void raycast(const glm::vec3& origin, const glm::vec3& dir, float tMax, Visit&& visit) const;

  private:
    struct Node {
        Aabb box;
        // A leaf lists count items from first in items_; an inner node has count 0 and its
        // children at first and first + 1.
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };
    void split(std::uint32_t node, const std::vector<Aabb>& boxes,
               const std::vector<glm::vec3>& centres);

    std::vector<Node> nodes_;
    std::vector<std::uint32_t> items_;
};

template <class Visit>
void Bvh::raycast(const glm::vec3& origin, const glm::vec3& dir, float tMax, Visit&& visit) const {
    if (nodes_.empty()) {
        return;
    }
    const glm::vec3 invDir(1.0f / dir.x, 1.0f / dir.y, 1.0f / dir.z);
    if (nodes_[0].box.rayEntry(origin, invDir, tMax) < 0.0f) {
        return;
    }
    // Deep enough for any tree this builder makes (it halves the items at every level).
    std::uint32_t stack[64];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Node& n = nodes_[stack[--top]];
        if (n.count > 0) {
            for (std::uint32_t i = 0; i < n.count; ++i) {
                tMax = visit(items_[n.first + i], tMax);
            }
            continue;
        }
        const std::uint32_t a = n.first, b = n.first + 1;
        const float ta = nodes_[a].box.rayEntry(origin, invDir, tMax);
        const float tb = nodes_[b].box.rayEntry(origin, invDir, tMax);
        // Push the farther child first so that the nearer one is visited first and its hit
        // shortens the ray for the other.
        if (ta >= 0.0f && tb >= 0.0f) {
            if (ta <= tb) {
                stack[top++] = b;
                stack[top++] = a;
            } else {
                stack[top++] = a;
                stack[top++] = b;
            }
        } else if (ta >= 0.0f) {
            stack[top++] = a;
        } else if (tb >= 0.0f) {
            stack[top++] = b;
        }
    }
}

}  // namespace engine
