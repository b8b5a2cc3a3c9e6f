/*
 * Draws a leader line and its end dot in two passes: a light, slightly larger edge first, then the
 * text-coloured ink over it, both scaled by the caller's opacity.
 */
#include "game/map/leader_line.hpp"

#include <glm/vec4.hpp>

#include "engine/ui/ui_canvas.hpp"
#include "game/menus/menu_style.hpp"

namespace game::map {
namespace {

constexpr float kLineWidth = 1.5f;
constexpr float kDotRadius = 3.0f;
constexpr float kEdge = 1.0f;

}  // namespace

void drawLeaderLine(engine::UiCanvas& canvas, glm::vec2 point, glm::vec2 to, float opacity) {
    const glm::vec4 edge(1.0f, 1.0f, 1.0f, 0.8f * opacity);
    const glm::vec4 ink(glm::vec3(menus::style::text()), 0.9f * opacity);
    // The edge dot has radius 3 + 1 = 4: an 8 by 8 square whose corner radius of 4 makes it a
    // circle.
    const float ring = kDotRadius + kEdge;
    canvas.line(point, to, kLineWidth + 2.0f * kEdge, edge);
    canvas.roundedRect({point - glm::vec2(ring), glm::vec2(2.0f * ring)}, edge, ring);
    canvas.line(point, to, kLineWidth, ink);
    canvas.roundedRect({point - glm::vec2(kDotRadius), glm::vec2(2.0f * kDotRadius)}, ink,
                       kDotRadius);
}

}  // namespace game::map
