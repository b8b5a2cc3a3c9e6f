#include "game/explore/selection_focus.hpp"

#include <algorithm>
#include <array>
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
    const glm::vec3 lo = country.boundsMin(), hi = country.boundsMax();
    const std::array<glm::vec2, 6> whole{centre, capital, glm::vec2(lo.x, lo.z),
                                         glm::vec2(hi.x, lo.z), glm::vec2(lo.x, hi.z),
                                         glm::vec2(hi.x, hi.z)};
    glm::vec2 boxLo = whole[0], boxHi = whole[0];
    for (glm::vec2 p : whole) {
        boxLo = glm::min(boxLo, p);
        boxHi = glm::max(boxHi, p);
    }
    const glm::vec2 boxMiddle = 0.5f * (boxLo + boxHi);
    const float units = extent(country);
    auto across = [&](float h) {
        const map::ScreenProjection view = map_.viewShowing(boxMiddle, aim_, h).view;
        const glm::vec3 m(boxMiddle.x, 0.0f, boxMiddle.y);
        return units * glm::distance(view.project(m + glm::vec3(1.0f, 0.0f, 0.0f)), view.project(m));
    };
    // The floating flag hangs to the right of the capital: the box's middle stands left of the
    // aim by half its width, so that the country and the flag together are about the aim.
    const glm::vec2 boxAim = aim_ - glm::vec2(0.5f * flagReach_, 0.0f);
    auto allInside = [&](float h) {
        const map::ScreenProjection view = map_.viewShowing(boxMiddle, boxAim, h).view;
        for (glm::vec2 p : whole) {
            const glm::vec3 p3(p.x, 0.0f, p.y);
            if (view.isBehind(p3) || !area_.contains(view.project(p3)))
                return false;
        }
        const glm::vec2 flagEnd = view.project({capital.x, 0.0f, capital.y}) +
                                  glm::vec2(flagReach_, 0.0f);
        return area_.contains(flagEnd);
    };

    const float now = map_.rig().height();
    // Large enough already, or spread too wide to be seen whole (a country of far islands): a
    // pan that puts the centre and the capital on either side of the aim.
    if (across(now) >= minAcross_ || !allInside(now)) {
        const glm::vec2 middle = 0.5f * (centre + capital);
        // From a low start view the centre and the capital of a large country may lie too far
        // apart for the free part: the camera then rises just enough to show both.
        auto bothIn = [&](float h) {
            const map::ScreenProjection view = map_.viewShowing(middle, aim_, h).view;
            for (glm::vec2 p : {centre, capital}) {
                const glm::vec3 p3(p.x, 0.0f, p.y);
                if (view.isBehind(p3) || !area_.contains(view.project(p3)))
                    return false;
            }
            return true;
        };
        float height = now;
        if (!bothIn(now) && bothIn(map_.MaxCamZoom())) {
            float low = now, high = map_.MaxCamZoom();
            for (int i = 0; i < kSearchSteps; ++i) {
                const float m = 0.5f * (low + high);
                (bothIn(m) ? high : low) = m;
            }
            height = high;
        }
        return {map_.viewShowing(middle, aim_, height).rig, height};
    }
    // Lower is larger: the highest height at which the country is large enough.
    float low = map_.MinCamZoom(), high = now;
    if (across(low) >= minAcross_) {
        for (int i = 0; i < kSearchSteps; ++i) {
            const float m = 0.5f * (low + high);
            (across(m) >= minAcross_ ? low : high) = m;
        }
    }
    float height = low;
    // Lower also spreads the country out: the lowest height that keeps all of it in.
    if (!allInside(height)) {
        high = now;
        for (int i = 0; i < kSearchSteps; ++i) {
            const float m = 0.5f * (low + high);
            (allInside(m) ? high : low) = m;
        }
        height = high;
    }
    return {map_.viewShowing(boxMiddle, boxAim, height).rig, height};
}

}  // namespace game::explore
