/*
 * Trims outlying countries greedily: each round measures the view with each extreme centre left
 * out and erases the one whose absence shrinks it most. It stops when the allowance is spent or no
 * removal qualifies. The remaining centres keep their input order.
 */
#include "game/map/continent_core.hpp"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

namespace game::map {

std::vector<glm::vec2> ContinentCore::of(std::vector<Country> countries, float aspect) {
    // Rounded down: 8 countries give 0.96, so none may go; 20 give 2.4, so at most two.
    const auto drop = static_cast<std::size_t>(
        std::floor((1.0f - kShare) * static_cast<float>(countries.size())));
    // At zero or below, the height would no longer add to the need.
    aspect = std::max(aspect, 1e-3f);
    // The view's size the centres need: the width of their box, or its height widened to the
    // area's shape, whichever is more.
    auto need = [aspect, &countries](std::size_t skip) {
        glm::vec2 lo(1e30f), hi(-1e30f);
        for (std::size_t i = 0; i < countries.size(); ++i) {
            if (i == skip)
                continue;
            lo = glm::min(lo, countries[i].centre);
            hi = glm::max(hi, countries[i].centre);
        }
        return std::max(hi.x - lo.x, (hi.y - lo.y) * aspect);
    };
    for (std::size_t n = 0; n < drop && countries.size() > 1; ++n) {
        // Only a centre on the box's edge can shrink it.
        std::size_t edge[4] = {0, 0, 0, 0};
        for (std::size_t i = 1; i < countries.size(); ++i) {
            const glm::vec2 c = countries[i].centre;
            if (c.x < countries[edge[0]].centre.x) edge[0] = i;
            if (c.x > countries[edge[1]].centre.x) edge[1] = i;
            if (c.y < countries[edge[2]].centre.y) edge[2] = i;
            if (c.y > countries[edge[3]].centre.y) edge[3] = i;
        }
        // An index past the end skips nothing, so this measures the full set.
        const float now = need(countries.size());
        std::size_t best = countries.size();
        float bestNeed = now;
        for (std::size_t e : edge) {
            const float v = need(e);
            const bool large = countries[e].size >= kLargeSize;
            // With now at 100, a large country goes only if the rest need 85 or less.
            if (v < bestNeed && (!large || v <= kLargeShrink * now)) {
                best = e;
                bestNeed = v;
            }
        }
        // Nothing was erased, so further rounds would find the same.
        if (best == countries.size())
            break;
        countries.erase(countries.begin() + static_cast<std::ptrdiff_t>(best));
    }
    std::vector<glm::vec2> out;
    out.reserve(countries.size());
    for (const Country& c : countries)
        out.push_back(c.centre);
    return out;
}

}  // namespace game::map
