/*
 * Parts overlapping boxes by repeated small pushes on their offsets, leaving anchors and extents
 * as given. Last time's offsets are first shrunk towards the anchors, then each pass pushes
 * overlapping pairs apart and clamps the boxes to the area. The passes end early once one of them
 * finds nothing to part.
 */
#include "game/map/box_spread.hpp"

#include <algorithm>
#include <cmath>

namespace game::map {
namespace {

// Halving the overlap each pass, a hundred passes part any boxes that the area can hold.
constexpr int kPasses = 100;

void keepInside(SpreadBox& b, const engine::Rect2& area) {
    const engine::Rect2 r = b.rect();
    for (int axis = 0; axis < 2; ++axis) {
        if (r.end()[axis] > area.end()[axis])
            b.offset[axis] -= r.end()[axis] - area.end()[axis];
        // Worked out afresh, because the shift above has left r out of date.
        const float lo = b.anchor[axis] + b.offset[axis] + b.extent.position[axis];
        if (lo < area.position[axis])
            b.offset[axis] += area.position[axis] - lo;
    }
}

}  // namespace

void spreadBoxes(std::span<SpreadBox> boxes, const engine::Rect2& area, const SpreadRules& rules) {
    for (SpreadBox& b : boxes) {
        b.offset *= 1.0f - rules.pull;
        keepInside(b, area);
    }
    const float half = rules.gap * 0.5f;
    for (int pass = 0; pass < kPasses; ++pass) {
        bool parted = false;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                // Read again for each pair, since an earlier push in this pass may have moved
                // either box.
                const engine::Rect2 a = boxes[i].rect();
                const engine::Rect2 b = boxes[j].rect();
                // The gap counts as overlap: spans 0 to 10 and 8 to 18 with a gap of 4 overlap by
                // 6, so each is pushed 3.2 and 4.4 is left between them.
                const glm::vec2 overlap = glm::min(a.end(), b.end()) + glm::vec2(rules.gap) -
                                          glm::max(a.position, b.position);
                if (overlap.x <= 0.0f || overlap.y <= 0.0f)
                    continue;
                const int axis = overlap.x < overlap.y ? 0 : 1;
                const float apart = (b.position[axis] + b.size[axis] * 0.5f) -
                                    (a.position[axis] + a.size[axis] * 0.5f);
                const float dir = apart < 0.0f ? -1.0f : 1.0f;
                // A little more than half each, so that the overlap ends rather than halves.
                const float push = overlap[axis] * 0.5f + half * 0.1f;
                boxes[i].offset[axis] -= dir * push;
                boxes[j].offset[axis] += dir * push;
                parted = true;
            }
        }
        // Clamping can press parted boxes together again, so another pass must check them.
        for (SpreadBox& b : boxes)
            keepInside(b, area);
        if (!parted)
            break;
    }
}

}  // namespace game::map
