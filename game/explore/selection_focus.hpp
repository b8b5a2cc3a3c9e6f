#pragma once

#include <glm/vec2.hpp>

#include "engine/ui/ui_types.hpp"

namespace game::map {
class ContinentBase;
class MapCountryInst;
}  // namespace game::map

namespace game::explore {

// Where the camera glides for a country selected while part of the window is covered (by the
// flag list), so that it is seen in the part left free. A country too small to make out there
// is brought low enough to be `minAcross` window pixels across (or as low as the camera goes),
// with all of it (its mesh's box, its capital and the flag over it) about the aim, though never so low that any
// of it leaves that part. A larger one, or one spread too wide to be seen whole, is only panned
// to, with its centre and its capital on either side of the aim; the camera rises only where
// the two are too far apart for the free part at the present height.
class SelectionFocus {
public:
    struct Target {
        glm::vec2 rig{0.0f};
        float height = 0.0f;
    };

    // `area` and `aim` in window pixels; `aim` lies in `area`. `flagReach`: how far the
    // floating flag over the capital reaches to its right.
    SelectionFocus(map::ContinentBase& map, engine::Rect2 area, glm::vec2 aim, float minAcross,
                   float flagReach)
        : map_(map), area_(area), aim_(aim), minAcross_(minAcross), flagReach_(flagReach) {}

    Target find(const map::MapCountryInst& country, glm::vec2 capital) const;

    // The country's size across, in map units: the data's size is an area that stops at 500, so
    // for the largest countries the mesh's extent tells more.
    static float extent(const map::MapCountryInst& country);

private:
    map::ContinentBase& map_;
    engine::Rect2 area_;
    glm::vec2 aim_;
    float minAcross_;
    float flagReach_;
};

}  // namespace game::explore
