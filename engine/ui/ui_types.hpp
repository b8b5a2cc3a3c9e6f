#pragma once

#include <cstdint>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/platform/platform_event.hpp"

namespace engine {

// An axis-aligned rectangle in layout units, y down.
struct Rect2 {
    glm::vec2 position{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 end() const { return position + size; }
    bool contains(glm::vec2 p) const {
        return p.x >= position.x && p.y >= position.y && p.x < position.x + size.x &&
               p.y < position.y + size.y;
    }
    bool operator==(const Rect2&) const = default;
};

// Four widths, one per side.
struct Margins {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    bool operator==(const Margins&) const = default;
};

// A pointer event as a control sees it: positions in layout units, `local` from the control's
// top-left corner through its transforms, `global` from the top-left of the layout area.
struct UiPointerEvent {
    enum class Kind { Down, Move, Up, Wheel, Cancel };
    Kind kind = Kind::Move;
    int finger = 0;
    glm::vec2 local{0.0f};
    glm::vec2 global{0.0f};
    float wheelSteps = 0.0f;
    bool fromMouse = false;
    // For Move and Up: whether this control took the Down of the same finger.
    bool captured = false;
};

// Text and key events are the platform's (engine/platform/platform_event.hpp).

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Center, Bottom };

// #rrggbb or rrggbb (and #rrggbbaa) as a colour; `fallback` for anything else.
glm::vec4 colorFromHex(std::string_view hex, glm::vec4 fallback = glm::vec4{1.0f});

}  // namespace engine
