/*
 * Turns pointer positions into a stepped value and draws track, fill and grabber from that value.
 * Presses and drags go through valueAt, which maps a position to the range, then setValue, which
 * snaps, stores and emits only on a change. Changes of range or step send the current value down
 * the same path, so it stays within the limits. Drawing and valueAt use the same inset of one
 * grabber radius and must be changed together.
 */
#include "engine/ui/slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_canvas.hpp"

namespace engine {

namespace {
constexpr float kGrabber = 28.0f;  // diameter; with the track's margin the touch target is 44
constexpr float kTrack = 6.0f;
constexpr float kThickness = 44.0f;
}  // namespace

Slider::Slider(std::string name, Orientation orientation)
    : Control(std::move(name)), orientation_(orientation) {
    setMouseFilter(MouseFilter::Stop);
}

void Slider::setRange(double min, double max) {
    min_ = min;
    // A maximum below the minimum collapses the range to the minimum, because std::clamp needs
    // ordered bounds.
    max_ = std::max(min, max);
    setValue(value_);
}

void Slider::setStep(double step) {
    step_ = std::max(0.0, step);
    setValue(value_);
}

double Slider::snap(double value) const {
    value = std::clamp(value, min_, max_);
    if (step_ > 0.0) {
        // With minimum 5 and step 10, 22 is 1.7 steps up, rounds to 2 and becomes 25.
        value = min_ + std::round((value - min_) / step_) * step_;
        // Rounding can overshoot when the range is not a whole number of steps: from 0 to 10 by 4,
        // the value 10 rounds to 12 and is cut back to 10.
        value = std::clamp(value, min_, max_);
    }
    return value;
}

void Slider::setValue(double value) {
    // A NaN would pass through the clamp and differ from every value, so it would be stored and
    // emitted.
    if (!std::isfinite(value)) {
        return;
    }
    const double v = snap(value);
    if (v == value_) {
        return;
    }
    // Stored before the signal, so a listener that reads value() gets the new one.
    value_ = v;
    valueChanged.emit(value_);
}

double Slider::ratio() const {
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0;
}

double Slider::valueAt(glm::vec2 local) const {
    // The grabber's centre runs from one radius inside one end to one radius inside the other.
    const float r = kGrabber * 0.5f;
    double t = 0.0;
    if (orientation_ == Orientation::Horizontal) {
        // On a slider 228 wide the span is 200, so a press at x 64 gives (64 - 14) / 200 = 0.25.
        const float span = size().x - 2.0f * r;
        t = span > 0.0f ? (local.x - r) / span : 0.0;
    } else {
        const float span = size().y - 2.0f * r;
        // y grows downwards, so the ratio is inverted to put the maximum at the top.
        t = span > 0.0f ? 1.0 - (local.y - r) / span : 0.0;
    }
    return min_ + std::clamp(t, 0.0, 1.0) * (max_ - min_);
}

glm::vec2 Slider::contentMinimumSize() const {
    return orientation_ == Orientation::Horizontal ? glm::vec2{kGrabber * 2.0f, kThickness}
                                                   : glm::vec2{kThickness, kGrabber * 2.0f};
}

void Slider::drawGrabber(UiCanvas& canvas, glm::vec2 centre) const {
    // A white disc with a grey rim and a soft shadow, so it shows on a white card too.
    const float r = kGrabber * 0.5f;
    canvas.shadow({centre - glm::vec2{r}, glm::vec2{kGrabber}}, {0.0f, 0.0f, 0.0f, 0.25f}, 3.0f, r);
    canvas.roundedRect({centre - glm::vec2{r}, glm::vec2{kGrabber}}, {0.78f, 0.78f, 0.78f, 1.0f},
                       r);
    // One unit smaller all round, which leaves the grey disc beneath visible as the rim.
    canvas.roundedRect({centre - glm::vec2{r - 1.0f}, glm::vec2{kGrabber - 2.0f}}, grabberColor_,
                       r - 1.0f);
}

void Slider::draw(UiCanvas& canvas) {
    const float r = kGrabber * 0.5f;
    const float t = static_cast<float>(ratio());
    if (orientation_ == Orientation::Horizontal) {
        const float y = size().y * 0.5f;
        const float x0 = r;
        const float x1 = size().x - r;
        const float gx = x0 + (x1 - x0) * t;
        canvas.roundedRect({{x0, y - kTrack * 0.5f}, {x1 - x0, kTrack}}, trackColor_,
                           kTrack * 0.5f);
        // The fill ends at the grabber's centre, so the grabber must be drawn after it to cover
        // that end.
        canvas.roundedRect({{x0, y - kTrack * 0.5f}, {gx - x0, kTrack}}, fillColor_, kTrack * 0.5f);
        drawGrabber(canvas, {gx, y});
    } else {
        const float x = size().x * 0.5f;
        const float y0 = r;
        const float y1 = size().y - r;
        const float gy = y1 - (y1 - y0) * t;
        canvas.roundedRect({{x - kTrack * 0.5f, y0}, {kTrack, y1 - y0}}, trackColor_,
                           kTrack * 0.5f);
        canvas.roundedRect({{x - kTrack * 0.5f, gy}, {kTrack, y1 - gy}}, fillColor_, kTrack * 0.5f);
        drawGrabber(canvas, {x, gy});
    }
}

bool Slider::pointerEvent(const UiPointerEvent& event) {
    // A dragStarted listener may destroy this slider. The local weak pointer can still be tested
    // then, without touching a member.
    const std::weak_ptr<const void> alive = lifetime();
    switch (event.kind) {
        case UiPointerEvent::Kind::Down:
            if (!editable_ || dragging_) {
                return true;
            }
            dragging_ = true;
            finger_ = event.finger;
            // Taken before the press moves the value, so dragEnded also counts a change made by
            // the press alone.
            dragStartValue_ = value_;
            dragStarted.emit();
            if (!alive.expired()) {
                setValue(valueAt(event.local));
            }
            return true;
        case UiPointerEvent::Kind::Move:
            if (dragging_ && event.captured && event.finger == finger_) {
                setValue(valueAt(event.local));
            }
            return true;
        case UiPointerEvent::Kind::Up:
        case UiPointerEvent::Kind::Cancel:
            if (dragging_ && event.finger == finger_) {
                // The drag state is cleared before the signal, so a listener sees the drag as
                // over, and no member is used after it.
                dragging_ = false;
                finger_ = -1;
                dragEnded.emit(value_ != dragStartValue_);
            }
            return true;
        case UiPointerEvent::Kind::Wheel:
            if (!editable_) {
                return true;
            }
            // Without a step, one wheel step moves a twentieth of the range: 5 on a range of 0 to
            // 100.
            setValue(value_ + (step_ > 0.0 ? step_ : (max_ - min_) / 20.0) * event.wheelSteps);
            return true;
    }
    return false;
}

}  // namespace engine
