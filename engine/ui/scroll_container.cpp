/*
 * Moves one child behind a clipped view. Layout measures the child and clamps the offset without a
 * signal; other offset changes go through scrollTo, which clamps, places the child again and emits
 * scrolled. A drag feeds scrollTo and collects timed samples, a release turns those samples into a
 * velocity, and uiProcess applies and decays it. The scroll range comes from the last layout, so
 * it is zero until arrangeChildren has run.
 */
#include "engine/ui/scroll_container.hpp"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/ui/ui_canvas.hpp"

namespace engine {

namespace {
// The pointer's speed is taken over the last tenth of a second, so a finger that stops before
// it lifts does not fling.
constexpr double kVelocityWindow = 0.1;
constexpr float kStopSpeed = 5.0f;   // units per second below which a fling ends
constexpr float kWheelStep = 48.0f;  // units per wheel step
}  // namespace

ScrollContainer::ScrollContainer(std::string name) : Container(std::move(name)) {
    setMouseFilter(MouseFilter::Stop);
    setClipContents(true);
}

Control* ScrollContainer::content() const {
    for (const auto& c : children()) {
        if (auto* control = dynamic_cast<Control*>(c.get()); control && control->visible()) {
            return control;
        }
    }
    return nullptr;
}

glm::vec2 ScrollContainer::contentMinimumSize() const {
    // Along a scrolling axis the content may be any size; across, it needs its minimum.
    glm::vec2 m{0.0f};
    if (Control* c = content()) {
        const glm::vec2 cm = c->combinedMinimumSize();
        m = {horizontal_ ? 0.0f : cm.x, vertical_ ? 0.0f : cm.y};
    }
    return m;
}

glm::vec2 ScrollContainer::maxScroll() const {
    // Content 500 high in a view 300 high can scroll by 200; content that fits gives 0, not a
    // negative range.
    return glm::max(contentSize_ - size(), glm::vec2{0.0f});
}

void ScrollContainer::arrangeChildren() {
    Control* c = content();
    if (!c) {
        contentSize_ = glm::vec2{0.0f};
        return;
    }
    const glm::vec2 m = c->combinedMinimumSize();
    // Along a scrolling axis the content at least fills the view; across it, the content gets
    // exactly the view's size.
    contentSize_ = {horizontal_ ? std::max(m.x, size().x) : size().x,
                    vertical_ ? std::max(m.y, size().y) : size().y};
    // Needs the new contentSize_, which maxScroll reads. It pulls the offset back when the content
    // shrank or the view grew.
    scroll_ = glm::clamp(scroll_, glm::vec2{0.0f}, maxScroll());
    placeChild(*c, {-scroll_, contentSize_});
}

void ScrollContainer::setScroll(glm::vec2 offset) {
    // Cleared here and not in scrollTo, because uiProcess moves a fling through scrollTo and must
    // keep its velocity.
    velocity_ = glm::vec2{0.0f};
    scrollTo(offset);
}

void ScrollContainer::scrollTo(glm::vec2 offset) {
    glm::vec2 clamped = glm::clamp(offset, glm::vec2{0.0f}, maxScroll());
    if (!horizontal_) {
        clamped.x = 0.0f;
    }
    if (!vertical_) {
        clamped.y = 0.0f;
    }
    // An offset that does not change emits nothing, so a listener may set the same offset again
    // without looping.
    if (clamped == scroll_) {
        return;
    }
    scroll_ = clamped;
    if (Control* c = content()) {
        placeChild(*c, {-scroll_, contentSize_});
    }
    scrolled.emit();
}

// Only an axis that is enabled and overflows can claim the drag, so content that fits leaves the
// press with the control under it.
bool ScrollContainer::interceptsDrag(glm::vec2 start, glm::vec2 now) const {
    const glm::vec2 d = now - start;
    return (vertical_ && maxScroll().y > 0.0f && std::abs(d.y) >= kDragThreshold) ||
           (horizontal_ && maxScroll().x > 0.0f && std::abs(d.x) >= kDragThreshold);
}

bool ScrollContainer::pointerEvent(const UiPointerEvent& event) {
    switch (event.kind) {
        case UiPointerEvent::Kind::Down:
            // A second finger is swallowed while the first one drags.
            if (dragging_) {
                return true;
            }
            dragging_ = true;
            finger_ = event.finger;
            velocity_ = glm::vec2{0.0f};
            lastPointer_ = event.global;
            samples_.clear();
            samples_.push_back({now_, event.global});
            return true;
        case UiPointerEvent::Kind::Move:
            if (dragging_ && event.finger == finger_) {
                // The content follows the finger: moving it up by 10 raises the vertical offset by
                // 10.
                scrollTo(scroll_ - (event.global - lastPointer_));
                lastPointer_ = event.global;
                samples_.push_back({now_, event.global});
                // Two samples stay however old they are, since a speed needs both ends.
                while (samples_.size() > 2 && now_ - samples_.front().time > kVelocityWindow) {
                    samples_.pop_front();
                }
            }
            return true;
        case UiPointerEvent::Kind::Up:
        case UiPointerEvent::Kind::Cancel:
            if (dragging_ && event.finger == finger_) {
                dragging_ = false;
                finger_ = -1;
                velocity_ = glm::vec2{0.0f};
                if (event.kind == UiPointerEvent::Kind::Up && samples_.size() >= 2) {
                    const Sample& a = samples_.front();
                    const Sample& b = samples_.back();
                    const double dt = b.time - a.time;
                    // Samples taken in one frame share a time, so a tiny dt is refused before the
                    // division. The second test drops the fling when the finger rested before
                    // lifting. Moving from y 300 to 250 in 0.1 seconds gives a velocity of +500.
                    if (dt > 1e-4 && now_ - b.time <= kVelocityWindow) {
                        velocity_ = -(b.position - a.position) / static_cast<float>(dt);
                    }
                }
                samples_.clear();
            }
            return true;
        case UiPointerEvent::Kind::Wheel:
            // The vertical axis takes the wheel first; the horizontal one gets it only when there
            // is nothing to scroll vertically. With neither, the event is reported as unhandled.
            if (vertical_ && maxScroll().y > 0.0f) {
                setScroll(scroll_ - glm::vec2{0.0f, event.wheelSteps * kWheelStep});
                return true;
            }
            if (horizontal_ && maxScroll().x > 0.0f) {
                setScroll(scroll_ - glm::vec2{event.wheelSteps * kWheelStep, 0.0f});
                return true;
            }
            return false;
    }
    return false;
}

void ScrollContainer::uiProcess(double dt) {
    // The clock must advance before the early return, because samples taken during a drag are
    // stamped with it.
    now_ += dt;
    if (dragging_ || (velocity_.x == 0.0f && velocity_.y == 0.0f)) {
        return;
    }
    const glm::vec2 before = scroll_;
    scrollTo(scroll_ + velocity_ * static_cast<float>(dt));
    // Raising to the power of dt makes the decay independent of frame length: 5% of the speed is
    // left after one second, about 22% after half a second.
    velocity_ *= static_cast<float>(std::pow(1.0 - kFriction, dt));
    // A fling that reaches an end stops there instead of pressing against it.
    if (scroll_.x == before.x) {
        velocity_.x = 0.0f;
    }
    if (scroll_.y == before.y) {
        velocity_.y = 0.0f;
    }
    if (glm::length(velocity_) < kStopSpeed) {
        velocity_ = glm::vec2{0.0f};
    }
}

void ScrollContainer::drawOver(UiCanvas& canvas) {
    // A thin bar shows where the view is while the content moves, fainter at rest.
    const bool moving = dragging_ || velocity_ != glm::vec2{0.0f};
    if (!moving && !barAlwaysShown_) {
        return;
    }
    const glm::vec4 color{0.0f, 0.0f, 0.0f, moving ? 0.25f : 0.16f};
    if (vertical_ && maxScroll().y > 0.0f) {
        // A view of 300 over content of 900 gives a bar 100 long; at offset 300 of 600 it starts
        // at 100. The overflow test above keeps both divisors above zero.
        const float h = std::max(24.0f, size().y * size().y / contentSize_.y);
        const float y = (size().y - h) * scroll_.y / maxScroll().y;
        canvas.roundedRect({{size().x - 5.0f, y}, {3.0f, h}}, color, 1.5f);
    }
    if (horizontal_ && maxScroll().x > 0.0f) {
        const float w = std::max(24.0f, size().x * size().x / contentSize_.x);
        const float x = (size().x - w) * scroll_.x / maxScroll().x;
        canvas.roundedRect({{x, size().y - 5.0f}, {w, 3.0f}}, color, 1.5f);
    }
}

}  // namespace engine
