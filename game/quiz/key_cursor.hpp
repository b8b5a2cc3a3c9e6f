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

    // Puts the cursor on a place, with nothing to go back to.
    void placeOn(const Place& place);
    // Moves the cursor a step in `direction` (a unit arrow on the map, y south) among the
    // places: the opposite arrow right after a step always goes back where it came from. The
    // index of the place moved to; none when nothing lies that way (the cursor stays).
    std::optional<std::size_t> move(glm::vec2 direction, const std::vector<Place>& places);

    // The neighbour of places[from] in `direction`. The countries that lie within about 60
    // degrees of that way of one another (a country off to the side counting as twice as far)
    // are linked in pairs, the nearest pair first, each country to one neighbour that way and
    // one the opposite way, so that the opposite arrow leads back and a country behind a
    // nearer one is still the neighbour of some other. A country left without a partner goes
    // to its nearest that way.
    // None when nothing lies that way.
    static std::optional<std::size_t> step(std::size_t from, glm::vec2 direction,
                                           const std::vector<Place>& places);
    // The place nearest to a map point.
    static std::optional<std::size_t> nearest(glm::vec2 point, const std::vector<Place>& places);

    const char* typeName() const override { return "KeyCursor"; }

private:
    // The country of the last step and its way, for the opposite arrow.
    std::string cameFrom_;
    glm::vec2 cameBy_{0.0f};
};

}  // namespace game::quiz
