#pragma once

#include <glm/vec2.hpp>

#include "engine/ui/ui_types.hpp"

namespace engine {
class Control;
}

namespace game::explore {

// The part of the explore screen's overlay (UI/Scene, in its coordinates) that the flag list
// leaves free, where a selection and its banners stand: the whole width while the list is
// closed, the width left of it while it is open, less the buttons at the top and, at the foot,
// the name banner.
class ListFreePart {
public:
    // Banners keep this far from the window's edges and from the list.
    static constexpr float kMargin = 8.0f;
    // The name banner's foot above the window's.
    static constexpr float kNameBannerLift = 12.0f;

    // `top`: the foot of the buttons at the top; `column`: the width of the controls down the
    // left side.
    ListFreePart(const engine::Control& overlay, const engine::Control& list, float listWidth,
                 float top, float column)
        : overlay_(overlay), list_(list), listWidth_(listWidth), top_(top), column_(column) {}

    // The width the list leaves, once it is in (it leaves it all while it is away).
    float width() const;
    float nameBannerWidth() const { return width() - 2.0f * kMargin; }
    // Where the name banner's middle stands, along with the list as it slides or is swiped.
    float nameBannerX() const;
    // Clear of the buttons at the top and the name banner at the foot.
    engine::Rect2 area() const;
    // Where the detail banner keeps: the area, clear of the left column where it fits beside it.
    engine::Rect2 bannerArea(float bannerWidth) const;
    // Where a selection is seen: the area clear of the left column; and the point it goes to,
    // in the middle, but low enough for a banner of `bannerHeight` to fit above it.
    engine::Rect2 mapArea() const;
    glm::vec2 aim(float bannerHeight) const;

private:
    const engine::Control& overlay_;
    const engine::Control& list_;
    float listWidth_;
    float top_;
    float column_;
};

}  // namespace game::explore
