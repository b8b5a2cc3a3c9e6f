#pragma once

#include <glm/vec2.hpp>

#include "engine/ui/ui_types.hpp"

namespace game::map {
class ContinentBase;
class MapCountryInst;
}  // namespace game::map

namespace game::explore {

// Where the camera glides for a country selected while part of the window is covered (by the
// flag list): the country's centre and its capital stand on either side of a point of the part
// left free, and a country too small to make out there is brought low enough to be `minAcross`
// window pixels across (or as low as the camera goes), though never so low that its centre or
// its capital leaves that part. The camera never rises for it.
class SelectionFocus {
public:
    struct Target {
        glm::vec2 rig{0.0f};
        float height = 0.0f;
    };

    // `area` and `aim` in window pixels; `aim` lies in `area`.
    SelectionFocus(map::ContinentBase& map, engine::Rect2 area, glm::vec2 aim, float minAcross)
        : map_(map), area_(area), aim_(aim), minAcross_(minAcross) {}

    Target find(const map::MapCountryInst& country, glm::vec2 capital) const;

    // The country's size across, in map units: the data's size is an area that stops at 500, so
    // for the largest countries the mesh's extent tells more.
    static float extent(const map::MapCountryInst& country);

private:
    map::ContinentBase& map_;
    engine::Rect2 area_;
    glm::vec2 aim_;
    float minAcross_;
};

}  // namespace game::explore
