#pragma once

#include <span>

#include <glm/vec2.hpp>

#include "engine/ui/ui_types.hpp"

namespace game::map {

// Boxes that each belong to a point (a flag over its country, a choice around a finger) and
// must not cover one another: each is moved off its point as little as the others make
// necessary, and kept inside an area.
struct SpreadBox {
    // The point the box belongs to.
    glm::vec2 anchor{0.0f};
    // The box about anchor + offset: its corner and size.
    engine::Rect2 extent;
    // In: where the box stood last time; out: where it stands now.
    glm::vec2 offset{0.0f};

    engine::Rect2 rect() const { return {anchor + offset + extent.position, extent.size}; }
};

struct SpreadRules {
    // The least room between two boxes.
    float gap = 4.0f;
    // The share of last time's offset given up before the boxes are parted again, so that a
    // box comes back to its point as room opens and does not jump there.
    float pull = 0.15f;
};

// Moves the boxes apart, each pair along the axis on which they overlap least, and keeps
// every box inside `area` (one larger than the area keeps its top left corner in it). Later
// boxes win ties: of two boxes on one point, the earlier goes left or up.
void spreadBoxes(std::span<SpreadBox> boxes, const engine::Rect2& area, const SpreadRules& rules);

}  // namespace game::map
