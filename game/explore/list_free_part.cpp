/*
 * Works out the free regions from the overlay and list controls on every call and stores no
 * result, so an answer holds only until the list next shows, hides or moves.
 */
#include "game/explore/list_free_part.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/control.hpp"
#include "game/explore/country_name_explore.hpp"

namespace game::explore {
namespace {

// The part of a rectangle right of `left`.
engine::Rect2 fromLeft(engine::Rect2 r, float left) {
    const float x = std::max(r.position.x, left);
    return {{x, r.position.y}, {r.end().x - x, r.size.y}};
}

}  // namespace

float ListFreePart::width() const {
    const float w = overlay_.size().x;
    return list_.visible() ? w - listWidth_ : w;
}

float ListFreePart::nameBannerX() const {
    const float w = overlay_.size().x;
    // Follows the list's actual position, not its nominal width: in an 800-wide overlay, a list at
    // x 600 gives 300, and one beyond the right edge gives 400.
    return std::round(0.5f * (list_.visible() ? std::min(w, list_.position().x) : w));
}

engine::Rect2 ListFreePart::area() const {
    const float bottom = overlay_.size().y - kNameBannerLift -
                         CountryNameExplore::cardSizeFor(nameBannerWidth()).y - kMargin;
    return {{kMargin, top_}, {width() - 2.0f * kMargin, bottom - top_}};
}

engine::Rect2 ListFreePart::bannerArea(float bannerWidth) const {
    const engine::Rect2 a = area();
    const float beside = column_ + kMargin;
    // With a column of 100, a right end of 500 leaves 392: a 392-wide banner goes beside the
    // column, a 393-wide one gets the full area.
    return a.end().x - beside >= bannerWidth ? fromLeft(a, beside) : a;
}

engine::Rect2 ListFreePart::mapArea() const {
    return fromLeft(area(), column_);
}

glm::vec2 ListFreePart::aim(float bannerHeight) const {
    const engine::Rect2 a = mapArea();
    glm::vec2 p = a.position + 0.5f * a.size;
    p.y = std::min(std::max(p.y, a.position.y + bannerHeight), a.end().y);
    return p;
}

}  // namespace game::explore
