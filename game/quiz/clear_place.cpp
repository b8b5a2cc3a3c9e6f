#include "game/quiz/clear_place.hpp"

#include <algorithm>
#include <limits>
#include <vector>

#include <glm/geometric.hpp>

namespace game::quiz {
namespace {

float overlapArea(const engine::Rect2& a, const engine::Rect2& b) {
    const glm::vec2 d = glm::min(a.end(), b.end()) - glm::max(a.position, b.position);
    return d.x > 0.0f && d.y > 0.0f ? d.x * d.y : 0.0f;
}

// The shift that keeps the box inside the bounds on one axis; a box larger than the bounds
// keeps its near edge in them.
float inside(float shift, float lo, float size, float boundLo, float boundSize) {
    const float at = std::min(lo + shift, boundLo + boundSize - size);
    return std::max(at, boundLo) - lo;
}

}  // namespace

glm::vec2 clearShift(const engine::Rect2& box, const engine::Rect2& bounds,
                     std::span<const engine::Rect2> avoid, float gap) {
    // The box stands where it is, or just beside one of the rectangles on each axis.
    std::vector<float> xs{0.0f}, ys{0.0f};
    for (const engine::Rect2& r : avoid) {
        xs.push_back(r.position.x - gap - box.end().x);
        xs.push_back(r.end().x + gap - box.position.x);
        ys.push_back(r.position.y - gap - box.end().y);
        ys.push_back(r.end().y + gap - box.position.y);
    }
    glm::vec2 best(0.0f);
    float bestCover = std::numeric_limits<float>::max();
    float bestLength = std::numeric_limits<float>::max();
    for (const float x : xs) {
        for (const float y : ys) {
            const glm::vec2 shift(inside(x, box.position.x, box.size.x, bounds.position.x,
                                         bounds.size.x),
                                  inside(y, box.position.y, box.size.y, bounds.position.y,
                                         bounds.size.y));
            const engine::Rect2 moved{box.position + shift - glm::vec2(gap),
                                      box.size + glm::vec2(2.0f * gap)};
            float cover = 0.0f;
            for (const engine::Rect2& r : avoid)
                cover += overlapArea(moved, r);
            const float length = glm::length(shift);
            if (cover < bestCover || (cover == bestCover && length < bestLength)) {
                best = shift;
                bestCover = cover;
                bestLength = length;
            }
        }
    }
    return best;
}

}  // namespace game::quiz
