#include "game/quiz/key_cursor.hpp"

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/ui/ui_root.hpp"

namespace game::quiz {
namespace {

// Past this ratio of sideways to forward distance (about 63 degrees) a country lies to the
// side, not that way.
constexpr float kMaxSideways = 2.0f;
constexpr float kSidewaysWeight = 2.0f;

}  // namespace

KeyCursor::KeyCursor(engine::Camera3D* camera) : CirclPointer(camera) {
    setName(kName);
    // The keyboard's own colour, the focus ring's.
    ring().setColor(engine::UiRoot::kFocusRingColour);
    ring2().setColor(engine::UiRoot::kFocusRingColour);
}

std::optional<std::size_t> KeyCursor::step(glm::vec2 from, glm::vec2 direction,
                                           const std::vector<Place>& places) {
    std::optional<std::size_t> best;
    float bestScore = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < places.size(); ++i) {
        const glm::vec2 d = places[i].at - from;
        const float forward = glm::dot(d, direction);
        if (forward <= 1e-4f)
            continue;
        const float sideways = std::abs(d.x * direction.y - d.y * direction.x);
        if (sideways > kMaxSideways * forward)
            continue;
        const float score = forward + kSidewaysWeight * sideways;
        if (score < bestScore) {
            bestScore = score;
            best = i;
        }
    }
    return best;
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
