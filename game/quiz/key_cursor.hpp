#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "game/map/circl_pointer.hpp"

namespace game::quiz {

// The keyboard's place on the map in the quizzes whose card names the country: a green ring
// over one country, moved to a neighbour with the arrow keys; Enter answers the country under
// it as a tap would.
class KeyCursor : public map::CirclPointer {
public:
    static constexpr const char* kName = "keyCursor";

    // A country the cursor may stand on: its key and its centre on the map (x east, y south).
    struct Place {
        std::string key;
        glm::vec2 at{0.0f};
    };

    explicit KeyCursor(engine::Camera3D* camera);

    // The country under the cursor.
    std::string country;

    // The country a step in `direction` (a unit vector on the map, y south) leads to from
    // `from`: of those that lie within about 60 degrees of that way, the nearest, a country off
    // to the side counting as twice as far. None when nothing lies that way.
    static std::optional<std::size_t> step(glm::vec2 from, glm::vec2 direction,
                                           const std::vector<Place>& places);
    // The place nearest to a map point.
    static std::optional<std::size_t> nearest(glm::vec2 point, const std::vector<Place>& places);

    const char* typeName() const override { return "KeyCursor"; }
};

}  // namespace game::quiz
