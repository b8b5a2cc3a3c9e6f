#include "game/map/continent_core.hpp"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

namespace game::map {

std::vector<glm::vec2> ContinentCore::of(std::vector<glm::vec2> centres, float aspect) {
    const auto drop = static_cast<std::size_t>(
        std::floor((1.0f - kShare) * static_cast<float>(centres.size())));
    aspect = std::max(aspect, 1e-3f);
    // The view's size the points need: the width of their box, or its height widened to the
    // area's shape, whichever is more.
    auto need = [aspect](const std::vector<glm::vec2>& points, std::size_t skip) {
        glm::vec2 lo(1e30f), hi(-1e30f);
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (i == skip)
                continue;
            lo = glm::min(lo, points[i]);
            hi = glm::max(hi, points[i]);
        }
        return std::max(hi.x - lo.x, (hi.y - lo.y) * aspect);
    };
    for (std::size_t n = 0; n < drop; ++n) {
        // Only a point on the box's edge can shrink it.
        std::size_t edge[4] = {0, 0, 0, 0};
        for (std::size_t i = 1; i < centres.size(); ++i) {
            if (centres[i].x < centres[edge[0]].x) edge[0] = i;
            if (centres[i].x > centres[edge[1]].x) edge[1] = i;
            if (centres[i].y < centres[edge[2]].y) edge[2] = i;
            if (centres[i].y > centres[edge[3]].y) edge[3] = i;
        }
        std::size_t best = edge[0];
        float bestNeed = need(centres, best);
        for (std::size_t e : edge) {
            const float v = need(centres, e);
            if (v < bestNeed) {
                best = e;
                bestNeed = v;
            }
        }
        centres.erase(centres.begin() + static_cast<std::ptrdiff_t>(best));
    }
    return centres;
}

}  // namespace game::map
