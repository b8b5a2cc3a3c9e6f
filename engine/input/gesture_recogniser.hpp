#pragma once

#include <map>
#include <vector>

#include "engine/core/signal.hpp"
#include "engine/input/gesture_event.hpp"
#include "engine/input/pointer_event.hpp"

namespace engine {

// Turns raw pointer events (touch fingers and the left mouse button as finger 0) into
// gestures. Time comes with each event from the frame loop, never from the clock.
class GestureRecogniser {
public:
    struct Thresholds {
        // A tap is released within this time of its press...
        double tapSeconds = 0.35;
        // ...and never strays this far from where it was pressed. Also the distance a single
        // finger must travel before it drags, so a shaky tap never pans.
        float tapPixels = 10.0f;
        // Change of finger distance, or travel of the fingers' centre, that decides whether
        // two fingers pinch or drag together.
        float multiPixels = 8.0f;
        // Distance change reported per mouse wheel step.
        float wheelPinch = 40.0f;

        // The distances for a screen of `pixelsPerPoint` window pixels per layout point (2 or
        // 3 on phones), so that a finger's wobble is judged by its size and not by the pixels
        // it covers. The wheel's pinch is the game's unit and stays as it is.
        Thresholds scaledFor(float pixelsPerPoint) const {
            Thresholds t = *this;
            if (pixelsPerPoint > 0.0f) {
                t.tapPixels *= pixelsPerPoint;
                t.multiPixels *= pixelsPerPoint;
            }
            return t;
        }
    };

    GestureRecogniser() = default;
    explicit GestureRecogniser(Thresholds thresholds) : thresholds_(thresholds) {}

    // Returns the gestures the event completes, in the order they happened, and emits each
    // through `recognised` as well.
    std::vector<GestureEvent> feed(const PointerEvent& event, double timeSeconds);
    // Forgets every finger (window lost focus) without reporting anything.
    void reset();

    int activeTouches() const { return static_cast<int>(fingers_.size()); }
    const Thresholds& thresholds() const { return thresholds_; }

    Signal<const GestureEvent&> recognised;

private:
    enum class Multi { Undecided, Pinch, Drag };
    struct Finger {
        glm::vec2 position{0.0f};
    };

    void down(const PointerEvent& e, double time, std::vector<GestureEvent>& out);
    void move(const PointerEvent& e, std::vector<GestureEvent>& out);
    void up(const PointerEvent& e, double time, std::vector<GestureEvent>& out);
    void cancel(const PointerEvent& e, std::vector<GestureEvent>& out);
    void wheel(const PointerEvent& e, std::vector<GestureEvent>& out);
    void startMulti();
    glm::vec2 centre() const;
    float spread() const;

    Thresholds thresholds_;
    std::map<int, Finger> fingers_;

    // The single press that may still become a tap.
    bool tapCandidate_ = false;
    glm::vec2 pressPosition_{0.0f};
    double pressTime_ = 0.0;
    bool dragging_ = false;
    glm::vec2 lastDragPosition_{0.0f};

    Multi multi_ = Multi::Undecided;
    glm::vec2 multiStartCentre_{0.0f};
    float multiStartSpread_ = 0.0f;
    glm::vec2 lastCentre_{0.0f};
    float lastSpread_ = 0.0f;

    float wheelRemainder_ = 0.0f;
};

}  // namespace engine
