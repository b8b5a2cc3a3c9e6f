#include "game/explore/selection_focus.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "game/map/continent_base.hpp"
#include "game/map/map_country_inst.hpp"

namespace game::explore {
namespace {

// The top of the data's size scale.
constexpr float kLargestPer = 500.0f;
// Halvings of the height range in a search: 265 units down to a few hundredths.
constexpr int kSearchSteps = 14;

}  // namespace

float SelectionFocus::extent(const map::MapCountryInst& country) {
    const float fromArea = std::sqrt(std::max(country.per, 0.0f));
    if (country.per < kLargestPer)
        return fromArea;
    const glm::vec3 size = country.boundsMax() - country.boundsMin();
    return std::max(fromArea, std::max(size.x, size.z));
}

SelectionFocus::Target SelectionFocus::find(const map::MapCountryInst& country,
                                            glm::vec2 capital) const {
    const glm::vec2 centre(country.cntr.x, country.cntr.z);
    const glm::vec2 middle = 0.5f * (centre + capital);
    const float units = extent(country);
    auto across = [&](float h) {
        const map::ScreenProjection view = map_.viewShowing(middle, aim_, h).view;
        const glm::vec3 m(middle.x, 0.0f, middle.y);
        return units * glm::distance(view.project(m + glm::vec3(1.0f, 0.0f, 0.0f)), view.project(m));
    };
    auto bothInside = [&](float h) {
        const map::ScreenProjection view = map_.viewShowing(middle, aim_, h).view;
        for (glm::vec2 p : {centre, capital}) {
            const glm::vec3 p3(p.x, 0.0f, p.y);
            if (view.isBehind(p3) || !area_.contains(view.project(p3)))
                return false;
        }
        return true;
    };

    const float now = map_.rig().height();
    float height = now;
    if (across(now) < minAcross_) {
        // Lower is larger: the highest height at which the country is large enough.
        float lo = map_.MinCamZoom(), hi = now;
        if (across(lo) >= minAcross_) {
            for (int i = 0; i < kSearchSteps; ++i) {
                const float m = 0.5f * (lo + hi);
                (across(m) >= minAcross_ ? lo : hi) = m;
            }
        }
        height = lo;
        // Lower also spreads the centre and the capital apart: the lowest height that keeps both.
        if (!bothInside(height)) {
            lo = height;
            hi = now;
            for (int i = 0; i < kSearchSteps; ++i) {
                const float m = 0.5f * (lo + hi);
                (bothInside(m) ? hi : lo) = m;
            }
            height = hi;
        }
    }
    return {map_.viewShowing(middle, aim_, height).rig, height};
}

}  // namespace game::explore
