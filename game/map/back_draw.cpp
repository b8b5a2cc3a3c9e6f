#include "game/map/back_draw.hpp"

#include <glm/common.hpp>

#include "engine/ui/ui_canvas.hpp"

namespace game::map {

BackDraw::BackDraw() : Control("backDraw") {
    setMouseFilter(engine::MouseFilter::Ignore);
}

std::vector<BackDraw::Segment> BackDraw::segments() {
    std::vector<Segment> out;
    for (int i = 0; i < 10; ++i) {
        const float y = 430.0f * static_cast<float>(i);
        out.push_back({{0.0f, y}, {6800.0f, y}});
    }
    for (int j = 0; j < 14; ++j) {
        const float x = 480.0f * static_cast<float>(j);
        out.push_back({{x, 0.0f}, {x, 4500.0f}});
    }
    return out;
}

void BackDraw::draw(engine::UiCanvas& canvas) {
    // One window pixel wide whatever the layout scale; the lines are axis-aligned quads, so
    // they are drawn without antialiasing.
    const float width = 1.0f / glm::max(canvas.pixelScale(), 1e-6f);
    for (const auto& s : segments())
        canvas.line(s.from, s.to, width, color);
}

}  // namespace game::map
