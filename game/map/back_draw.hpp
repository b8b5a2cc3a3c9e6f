#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/control.hpp"

namespace game::map {

// A grid of one-pixel lines behind a screen's 2D content, redrawn every frame.
class BackDraw : public engine::Control {
public:
    struct Segment {
        glm::vec2 from;
        glm::vec2 to;
    };

    BackDraw();

    glm::vec4 color{1.0f, 1.0f, 1.0f, 0.2f};

    // The grid's segments in the control's units: 10 across, 14 down.
    static std::vector<Segment> segments();

    const char* typeName() const override { return "BackDraw"; }

protected:
    void draw(engine::UiCanvas& canvas) override;
};

}  // namespace game::map
