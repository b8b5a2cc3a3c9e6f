#include "engine/input/gesture_recogniser.hpp"

#include <cmath>
#include <glm/geometric.hpp>

namespace engine {

namespace {
GestureEvent singleTouch(glm::vec2 position, int touches, bool pressed, bool cancelled = false) {
    GestureEvent g;
    g.kind = GestureEvent::Kind::SingleTouch;
    g.position = position;
    g.touches = touches;
    g.pressed = pressed;
    g.cancelled = cancelled;
    return g;
}

// A wheel turned fast reports many steps at once; more than this in one event is noise.
constexpr int kMaxWheelStepsPerEvent = 10;
}  // namespace

std::vector<GestureEvent> GestureRecogniser::feed(const PointerEvent& event, double timeSeconds) {
    std::vector<GestureEvent> out;
    switch (event.kind) {
        case PointerEvent::Kind::Down:
            down(event, timeSeconds, out);
            break;
        case PointerEvent::Kind::Move:
            move(event, out);
            break;
        case PointerEvent::Kind::Up:
            up(event, timeSeconds, out);
            break;
        case PointerEvent::Kind::Cancel:
            cancel(event, out);
            break;
        case PointerEvent::Kind::Wheel:
            wheel(event, out);
            break;
    }
    for (const auto& g : out) {
        recognised.emit(g);
    }
    return out;
}

void GestureRecogniser::reset() {
    fingers_.clear();
    tapCandidate_ = false;
    dragging_ = false;
    multi_ = Multi::Undecided;
    wheelRemainder_ = 0.0f;
}

glm::vec2 GestureRecogniser::centre() const {
    glm::vec2 sum(0.0f);
    for (const auto& [id, f] : fingers_) {
        sum += f.position;
    }
    return fingers_.empty() ? sum : sum / static_cast<float>(fingers_.size());
}

// Twice the mean distance from the centre: for two fingers exactly their distance apart.
float GestureRecogniser::spread() const {
    if (fingers_.size() < 2) {
        return 0.0f;
    }
    const glm::vec2 c = centre();
    float sum = 0.0f;
    for (const auto& [id, f] : fingers_) {
        sum += glm::distance(f.position, c);
    }
    return 2.0f * sum / static_cast<float>(fingers_.size());
}

void GestureRecogniser::startMulti() {
    multi_ = Multi::Undecided;
    multiStartCentre_ = lastCentre_ = centre();
    multiStartSpread_ = lastSpread_ = spread();
}

void GestureRecogniser::down(const PointerEvent& e, double time, std::vector<GestureEvent>& out) {
    if (fingers_.count(e.finger)) {
        // A press we already hold (a lost release): take it as a move.
        move(e, out);
        return;
    }
    fingers_[e.finger].position = e.position;
    if (fingers_.size() == 1) {
        tapCandidate_ = true;
        pressPosition_ = e.position;
        pressTime_ = time;
        dragging_ = false;
        lastDragPosition_ = e.position;
        out.push_back(singleTouch(e.position, 1, true));
    } else {
        // A second finger ends any tap or single drag; the fingers' centre and spread are
        // measured afresh each time the set of fingers changes, so nothing jumps.
        tapCandidate_ = false;
        dragging_ = false;
        startMulti();
    }
}

void GestureRecogniser::move(const PointerEvent& e, std::vector<GestureEvent>& out) {
    auto it = fingers_.find(e.finger);
    if (it == fingers_.end()) {
        return;  // the mouse moving with no button held
    }
    it->second.position = e.position;
    if (fingers_.size() == 1) {
        if (!dragging_) {
            if (glm::distance(e.position, pressPosition_) < thresholds_.tapPixels) {
                return;
            }
            dragging_ = true;
            tapCandidate_ = false;
        }
        GestureEvent g;
        g.kind = GestureEvent::Kind::SingleDrag;
        g.position = e.position;
        g.relative = e.position - lastDragPosition_;
        g.touches = 1;
        lastDragPosition_ = e.position;
        out.push_back(g);
        return;
    }

    const glm::vec2 c = centre();
    const float s = spread();
    if (multi_ == Multi::Undecided) {
        const float spreadChange = std::abs(s - multiStartSpread_);
        const float travel = glm::distance(c, multiStartCentre_);
        if (spreadChange >= thresholds_.multiPixels && spreadChange >= travel) {
            multi_ = Multi::Pinch;
        } else if (travel >= thresholds_.multiPixels) {
            multi_ = Multi::Drag;
        } else {
            return;
        }
        // The first event carries everything since the fingers settled.
        lastCentre_ = multiStartCentre_;
        lastSpread_ = multiStartSpread_;
    }
    GestureEvent g;
    g.position = c;
    g.touches = activeTouches();
    g.relative = c - lastCentre_;
    if (multi_ == Multi::Pinch) {
        g.kind = GestureEvent::Kind::Pinch;
        g.distanceChange = s - lastSpread_;
    } else {
        g.kind = GestureEvent::Kind::MultiDrag;
    }
    lastCentre_ = c;
    lastSpread_ = s;
    out.push_back(g);
}

void GestureRecogniser::up(const PointerEvent& e, double time, std::vector<GestureEvent>& out) {
    auto it = fingers_.find(e.finger);
    if (it == fingers_.end()) {
        return;
    }
    fingers_.erase(it);
    if (fingers_.empty()) {
        const bool tap = tapCandidate_ && time - pressTime_ <= thresholds_.tapSeconds &&
                         glm::distance(e.position, pressPosition_) < thresholds_.tapPixels;
        tapCandidate_ = false;
        dragging_ = false;
        // The release comes first: the map stops measuring the pan before it picks.
        out.push_back(singleTouch(e.position, 0, false));
        if (tap) {
            GestureEvent g;
            g.kind = GestureEvent::Kind::SingleTap;
            g.position = pressPosition_;
            g.touches = 0;
            out.push_back(g);
        }
        return;
    }
    if (fingers_.size() == 1) {
        // Back to one finger: it becomes the anchor of a new single touch and may drag on,
        // but never taps.
        const glm::vec2 p = fingers_.begin()->second.position;
        pressPosition_ = lastDragPosition_ = p;
        dragging_ = false;
        tapCandidate_ = false;
        out.push_back(singleTouch(p, 1, true));
        return;
    }
    startMulti();
}

void GestureRecogniser::cancel(const PointerEvent& e, std::vector<GestureEvent>& out) {
    if (fingers_.empty()) {
        return;
    }
    const bool hadFinger = fingers_.count(e.finger) > 0;
    const glm::vec2 p = hadFinger ? fingers_[e.finger].position : centre();
    fingers_.clear();
    tapCandidate_ = false;
    dragging_ = false;
    multi_ = Multi::Undecided;
    out.push_back(singleTouch(p, 0, false, true));
}

void GestureRecogniser::wheel(const PointerEvent& e, std::vector<GestureEvent>& out) {
    wheelRemainder_ += e.wheelSteps;
    int steps = static_cast<int>(wheelRemainder_);  // towards zero: a partial step waits
    wheelRemainder_ -= static_cast<float>(steps);
    if (steps > kMaxWheelStepsPerEvent) {
        steps = kMaxWheelStepsPerEvent;
    } else if (steps < -kMaxWheelStepsPerEvent) {
        steps = -kMaxWheelStepsPerEvent;
    }
    for (int i = 0; i < std::abs(steps); ++i) {
        GestureEvent g;
        g.kind = GestureEvent::Kind::Pinch;
        g.position = e.position;
        g.distanceChange = steps > 0 ? thresholds_.wheelPinch : -thresholds_.wheelPinch;
        g.touches = activeTouches();
        out.push_back(g);
    }
}

}  // namespace engine
