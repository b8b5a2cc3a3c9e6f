#include "game/quiz/key_cursor.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include <glm/geometric.hpp>

#include "engine/ui/ui_root.hpp"

namespace game::quiz {
namespace {

// Past this ratio of sideways to forward distance (about 63 degrees) a country lies to the
// side, not that way.
constexpr float kMaxSideways = 2.0f;
constexpr float kSidewaysWeight = 2.0f;

// How far `to` lies in `direction` of `from`; none when it lies to the side or behind.
std::optional<float> distanceThatWay(glm::vec2 from, glm::vec2 to, glm::vec2 direction) {
    const glm::vec2 d = to - from;
    const float forward = glm::dot(d, direction);
    const float sideways = std::abs(d.x * direction.y - d.y * direction.x);
    if (forward <= 1e-4f || sideways > kMaxSideways * forward)
        return std::nullopt;
    return forward + kSidewaysWeight * sideways;
}

}  // namespace

KeyCursor::KeyCursor(engine::Camera3D* camera) : CirclPointer(camera) {
    setName(kName);
    // The keyboard's own colour, the focus ring's.
    ring().setColor(engine::UiRoot::kFocusRingColour);
    ring2().setColor(engine::UiRoot::kFocusRingColour);
}

void KeyCursor::placeOn(const Place& place) {
    country = place.key;
    pos3d = {place.at.x, 0.0f, place.at.y};
    cameFrom_.clear();
}

std::optional<std::size_t> KeyCursor::move(glm::vec2 direction, const std::vector<Place>& places) {
    const auto index = [&](const std::string& key) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < places.size(); ++i) {
            if (places[i].key == key)
                return i;
        }
        return std::nullopt;
    };
    const std::optional<std::size_t> from = index(country);
    if (!from)
        return std::nullopt;
    std::optional<std::size_t> to;
    if (!cameFrom_.empty() && cameBy_ == -direction)
        to = index(cameFrom_);
    if (!to)
        to = step(*from, direction, places);
    if (!to)
        return std::nullopt;
    placeOn(places[*to]);
    cameFrom_ = places[*from].key;
    cameBy_ = direction;
    return to;
}

std::optional<std::size_t> KeyCursor::step(std::size_t from, glm::vec2 direction,
                                           const std::vector<Place>& places) {
    struct Link {
        float distance;
        std::size_t back, ahead;  // `ahead` lies `direction` of `back`
    };
    std::vector<Link> links;
    for (std::size_t i = 0; i < places.size(); ++i) {
        for (std::size_t j = 0; j < places.size(); ++j) {
            if (const auto d = distanceThatWay(places[i].at, places[j].at, direction))
                links.push_back({*d, i, j});
        }
    }
    // Nearest first; a tie is settled by the pair alone, so both ends of a link agree on it.
    std::sort(links.begin(), links.end(), [](const Link& l, const Link& r) {
        return std::tuple(l.distance, std::min(l.back, l.ahead), std::max(l.back, l.ahead)) <
               std::tuple(r.distance, std::min(r.back, r.ahead), std::max(r.back, r.ahead));
    });
    std::vector<bool> linkedAhead(places.size(), false), linkedBack(places.size(), false);
    std::optional<std::size_t> nearest;
    for (const Link& l : links) {
        if (l.back == from && !nearest)
            nearest = l.ahead;
        if (linkedAhead[l.back] || linkedBack[l.ahead])
            continue;
        if (l.back == from)
            return l.ahead;
        linkedAhead[l.back] = true;
        linkedBack[l.ahead] = true;
    }
    return nearest;
}

std::optional<std::size_t> KeyCursor::nearest(glm::vec2 point, const std::vector<Place>& places) {
    std::optional<std::size_t> best;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < places.size(); ++i) {
        const float d = glm::distance(places[i].at, point);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

}  // namespace game::quiz
