#pragma once

#include <vector>

#include <glm/vec2.hpp>

namespace game::map {

// The core of a continent, which its first view frames: the countries' centres (map points)
// less a tenth of them taken from the edges, a far territory (Greenland for North America, the
// Galápagos, Pitcairn) or the centre of a very large country far from the rest (Russia's for
// Europe). The centres dropped are those that most shrink the view the rest needs in a map area
// of the given shape (width / height), so a wide area gives up the far north and south first.
class ContinentCore {
public:
    static constexpr float kShare = 0.9f;

    static std::vector<glm::vec2> of(std::vector<glm::vec2> centres, float aspect);
};

}  // namespace game::map
