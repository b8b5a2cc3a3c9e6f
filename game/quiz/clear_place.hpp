#pragma once

#include <span>

#include <glm/vec2.hpp>

#include "engine/ui/ui_types.hpp"

namespace game::quiz {

// The shortest shift that puts `box` inside `bounds` and off every rectangle of `avoid`, with
// `gap` of room to each. Where no shift clears them all, the one that covers the least of them
// (and still keeps the box inside the bounds).
glm::vec2 clearShift(const engine::Rect2& box, const engine::Rect2& bounds,
                     std::span<const engine::Rect2> avoid, float gap);

}  // namespace game::quiz
