/*
 * Sorts boxes into a balanced binary tree so that ray queries can skip whole groups. build()
 * computes the box centres and starts split(), which recursively reorders items_ so that each node
 * covers one contiguous run of it. Only the node bounds are kept, so a change to an input box
 * needs a new build.
 */
#include "engine/physics/bvh.hpp"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <numeric>

namespace engine {

namespace {
// Small leaves: testing four triangles costs about as much as one more level of boxes.
constexpr std::uint32_t kLeafSize = 4;
}  // namespace

void Aabb::extend(const glm::vec3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
}

void Aabb::extend(const Aabb& b) {
    min = glm::min(min, b.min);
    max = glm::max(max, b.max);
}

bool Aabb::overlaps(const Aabb& b) const {
    return min.x <= b.max.x && b.min.x <= max.x && min.y <= b.max.y && b.min.y <= max.y &&
           min.z <= b.max.z && b.min.z <= max.z;
}

// Clips [0, tMax] against each pair of planes in turn; an origin inside the box gives 0. For a box
// from 2 to 4 on x and a ray from 0 along +x, the x slab leaves 2 to 4. Along -x it gives -4 to
// -2, so tNear 0 exceeds tFar -2 and the ray misses.
float Aabb::rayEntry(const glm::vec3& origin, const glm::vec3& invDir, float tMax) const {
    float tNear = 0.0f, tFar = tMax;
    for (int axis = 0; axis < 3; ++axis) {
        float t0 = (min[axis] - origin[axis]) * invDir[axis];
        float t1 = (max[axis] - origin[axis]) * invDir[axis];
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        // fmax/fmin drop the NaN of a ray lying in a slab's plane (0 · inf), which then
        // constrains nothing on that axis.
        tNear = std::fmax(tNear, t0);
        tFar = std::fmin(tFar, t1);
        if (tNear > tFar) {
            return -1.0f;
        }
    }
    return tNear;
}

const Aabb& Bvh::bounds() const {
    static const Aabb kEmpty;
    return nodes_.empty() ? kEmpty : nodes_[0].box;
}

void Bvh::build(const std::vector<Aabb>& boxes) {
    nodes_.clear();
    items_.resize(boxes.size());
    std::iota(items_.begin(), items_.end(), 0u);
    if (boxes.empty()) {
        return;
    }
    std::vector<glm::vec3> centres(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        centres[i] = boxes[i].centre();
    }
    nodes_.reserve(2 * boxes.size() / kLeafSize + 2);
    nodes_.push_back(Node{{}, 0, static_cast<std::uint32_t>(boxes.size())});
    split(0, boxes, centres);
}

// Median split on the longest axis of the centres: balanced, so the depth stays log2(n).
void Bvh::split(std::uint32_t index, const std::vector<Aabb>& boxes,
                const std::vector<glm::vec3>& centres) {
    const std::uint32_t first = nodes_[index].first;
    const std::uint32_t count = nodes_[index].count;
    Aabb box, centreBox;
    for (std::uint32_t i = first; i < first + count; ++i) {
        box.extend(boxes[items_[i]]);
        centreBox.extend(centres[items_[i]]);
    }
    nodes_[index].box = box;
    if (count <= kLeafSize) {
        return;
    }
    const glm::vec3 extent = centreBox.max - centreBox.min;
    const int axis =
        extent.x >= extent.y && extent.x >= extent.z ? 0 : (extent.y >= extent.z ? 1 : 2);
    // Halving by count, not by position, splits even boxes with equal centres, so the recursion
    // ends: 10 items become 5 and 5, then each 5 becomes 2 and 3.
    const std::uint32_t half = count / 2;
    auto begin = items_.begin() + first;
    std::nth_element(begin, begin + half, begin + count, [&](std::uint32_t a, std::uint32_t b) {
        return centres[a][axis] < centres[b][axis];
    });
    const auto left = static_cast<std::uint32_t>(nodes_.size());
    nodes_.push_back(Node{{}, first, half});
    nodes_.push_back(Node{{}, first + half, count - half});
    // Turns the leaf into an inner node. Access goes by index because the two push_backs may have
    // moved nodes_, which would invalidate a reference.
    nodes_[index].first = left;
    nodes_[index].count = 0;
    split(left, boxes, centres);
    split(left + 1, boxes, centres);
}

}  // namespace engine
