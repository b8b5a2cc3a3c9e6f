#pragma once

#include <glm/vec2.hpp>

namespace engine {

// A recognised gesture, in window pixels.
struct GestureEvent {
    enum class Kind {
        // A short, still press and release; reported after the release's SingleTouch.
        SingleTap,
        // The set of touching fingers became one finger (pressed) or none (released):
        // position of that finger, touches = fingers now down.
        SingleTouch,
        // One finger moved past the drag threshold: position and motion since the last event.
        SingleDrag,
        // Two or more fingers moving together: their centre and its motion.
        MultiDrag,
        // Fingers spreading (positive distanceChange) or closing around their centre, with the
        // centre's motion since the last event (the first: since the fingers settled); a mouse
        // wheel step is a pinch of +40 (away from the player) or -40 at the pointer.
        Pinch,
    };
    Kind kind = Kind::SingleTap;
    glm::vec2 position{0.0f};
    glm::vec2 relative{0.0f};
    int touches = 0;
    float distanceChange = 0.0f;
    // SingleTouch: true when the finger is now down, false for the release.
    bool pressed = false;
    // SingleTouch release caused by a cancelled touch (no tap follows).
    bool cancelled = false;
};

}  // namespace engine
