#pragma once

#include <vector>

#include <glm/vec2.hpp>

namespace game::map {

// The core of a continent, which its first view frames: the countries' centres (map points)
// less a tenth of them taken from the edges, a far territory (Greenland for North America, the
// Galápagos, Pitcairn) or the centre of a very large country far from the rest (Russia's for
// Europe). The centres dropped are those that most shrink the view the rest needs in a map area
// of the given shape (width / height), so a wide area gives up the far north and south first.
// A large country (New Zealand, Ukraine) is kept unless dropping it shrinks the view by much:
// the player looks for it in the first view.
class ContinentCore {
public:
    static constexpr float kShare = 0.88f;
    // Countries of at least this size count as large.
    static constexpr float kLargeSize = 100.0f;
    // ... and are dropped only where the view the rest needs is this much smaller or less.
    static constexpr float kLargeShrink = 0.85f;

    struct Country {
        glm::vec2 centre;
        float size;  // the country's `per`
    };
    static std::vector<glm::vec2> of(std::vector<Country> countries, float aspect);
};

}  // namespace game::map
