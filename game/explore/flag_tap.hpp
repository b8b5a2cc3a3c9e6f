#pragma once

#include <glm/vec2.hpp>

#include "engine/input/gesture_event.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {
class Node;
}

namespace game::explore {

class FlagNode2d;

// A screen with floating flags that can be tapped: the frame loop hands it every gesture that
// no control took (the map gets them too), with the distance within which the gesture
// recogniser takes a press and release as one tap, in window pixels.
class FlagTapListener {
public:
    virtual ~FlagTapListener() = default;
    virtual void flagGesture(const engine::GestureEvent& gesture, float tapPixels) = 0;
};

// Tells a tap on a floating flag from a drag of the map. A press is a tap when its finger is
// released nearer than the tap distance to where it went down and never dragged or joined a
// second finger on the way; a finger on a touch screen nearly always wanders a pixel or two,
// so an exact match would lose real taps. The flag hit is the one drawn on top under the
// release point.
class FlagTap {
public:
    // `overlay` is the screen's overlay container: only tap areas below it count.
    FlagTap(const engine::PhysicsWorld& physics, const engine::Node& overlay)
        : physics_(physics), overlay_(overlay) {}

    // The flag tapped by this gesture, or null.
    FlagNode2d* feed(const engine::GestureEvent& gesture, float tapPixels);

private:
    FlagNode2d* hitTest(glm::vec2 point) const;

    const engine::PhysicsWorld& physics_;
    const engine::Node& overlay_;
    bool waiting_ = true;
    bool spoiled_ = false;
    glm::vec2 pressPosition_{0.0f};
};

}  // namespace game::explore
