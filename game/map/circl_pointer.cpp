/*
 * Marks a point of the 3D map with two rings drawn in the 2D interface. The rings start invisible,
 * pop in one after the other when the pointer enters the tree, and can blink together. Every frame
 * the 3D point is projected through the camera again, so the mark stays on its place while the map
 * moves. The pointer frees itself when its timer runs out.
 */
#include "game/map/circl_pointer.hpp"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/scene_tree.hpp"
#include "engine/ui/layout_scale.hpp"
#include "engine/ui/ui_canvas.hpp"

namespace game::map {

namespace {
constexpr float kRingRadius = 22.0f;
constexpr float kRingWidth = 4.0f;
constexpr int kRingSegments = 40;
constexpr double kPopSeconds = 0.2;
constexpr double kSmallRingDelay = 0.1;
// The hint pointer pulses twice a second between full and faint.
constexpr double kBlinkLength = 0.5;
constexpr float kBlinkLow = 0.25f;
}  // namespace

PointerRing::PointerRing(std::string name, float radius, float width)
    : Control(std::move(name)), radius_(radius), width_(width) {
    setMouseFilter(engine::MouseFilter::Ignore);
}

// Draws the circle about the control's own origin as 40 chords of 9 degrees each; at a radius of
// 22 a chord strays less than 0.1 unit from the true circle.
void PointerRing::draw(engine::UiCanvas& canvas) {
    glm::vec2 prev{radius_, 0.0f};
    for (int i = 1; i <= kRingSegments; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / kRingSegments;
        const glm::vec2 p{radius_ * std::cos(a), radius_ * std::sin(a)};
        canvas.line(prev, p, width_, colour_);
        prev = p;
    }
}

CirclPointer::CirclPointer(engine::Camera3D* camera) : Control("circlePointer"), camera_(camera) {
    setMouseFilter(engine::MouseFilter::Ignore);
    ring_ = emplaceChild<PointerRing>("ring", kRingRadius, kRingWidth);
    ring2_ = emplaceChild<PointerRing>("ring2", kRingRadius, kRingWidth);
    tween_ = emplaceChild<engine::Tween>("Tween");
    timer_ = emplaceChild<engine::Timer>("Timer");
    timer_->setOneShot(true);
    timer_->timeout.connect(this, [this] { queueFree(); });
    anim_ = emplaceChild<engine::AnimationPlayer>("AnimationPlayer");
    auto& blink = anim_->addAnimation("blink", engine::Animation(kBlinkLength, true));
    // The blink sets the opacity of the whole pointer, while the tweens set that of each ring, so
    // neither overwrites the other.
    blink.addTrack(this, [this](const engine::AnimValue& v) {
        if (const auto* a = std::get_if<float>(&v))
            setOpacity(*a);
    });
    blink.addKey(0, 0.0, 1.0f, engine::Trans::Sine);
    blink.addKey(0, kBlinkLength / 2, kBlinkLow, engine::Trans::Sine);
    // Ends on the value of the first key, so that the loop repeats without a jump.
    blink.addKey(0, kBlinkLength, 1.0f);
    // Nothing may show before the tweens of onReady bring the rings in.
    for (PointerRing* r : {ring_, ring2_}) {
        r->setScale(glm::vec2(0.0f));
        r->setOpacity(0.0f);
    }
    setProcessing(true);
}

void CirclPointer::onReady() {
    using engine::Ease;
    using engine::Trans;
    auto scale = [](PointerRing* r) { return [r](const float& s) { r->setScale(glm::vec2(s)); }; };
    auto fade = [](PointerRing* r) { return [r](const float& a) { r->setOpacity(a); }; };
    tween_->interpolate<float>(ring_, scale(ring_), 0.0f, 1.0f, kPopSeconds, Trans::Back,
                               Ease::Out);
    // The inner ring grows to 0.6 of the same radius, 13.2 units, and starts 0.1 seconds late, so
    // the whole entrance takes 0.3 seconds.
    tween_->interpolate<float>(ring2_, scale(ring2_), 0.0f, 0.6f, kPopSeconds, Trans::Back,
                               Ease::Out, kSmallRingDelay);
    tween_->interpolate<float>(ring_, fade(ring_), 0.0f, 0.8f, kPopSeconds, Trans::Quad, Ease::Out);
    tween_->interpolate<float>(ring2_, fade(ring2_), 0.0f, 0.6f, kPopSeconds, Trans::Quad,
                               Ease::Out, kSmallRingDelay);
    tween_->start();
    // Places the pointer at once, rather than leaving it at its initial position until the first
    // process call.
    follow();
    // The container's rectangle is read after a draw, once the layout has been worked out; the
    // next follow() then uses it. Without a UI/Scene control offsetSafe keeps its value.
    tree()->callAfterNextDraw(this, [this] {
        engine::Node* screen = tree()->currentScreen();
        auto* scene = screen ? screen->getNodeAs<engine::Control>("UI/Scene") : nullptr;
        if (scene)
            offsetSafe = scene->globalRect().position;
    });
}

void CirclPointer::process(double) {
    follow();
}

// Needs pos3d in world space. If the camera is gone, the pointer keeps its last position and
// visibility.
void CirclPointer::follow() {
    engine::Camera3D* cam = camera_.get();
    if (!cam)
        return;
    // A point behind the camera has no meaningful place on the screen, so the pointer hides until
    // it is in front again.
    const bool inFront = !cam->isPositionBehind(pos3d);
    setVisible(inFront);
    if (!inFront)
        return;
    engine::LayoutScale layout;
    layout.setWindowSize(glm::vec2(cam->viewportSize()));
    // From window pixels to layout units, then relative to the UI/Scene container: a layout point
    // (200, 300) with an offset of (0, 24.6) gives (200, 276).
    setPosition(layout.toLayout(cam->project(pos3d)) - glm::floor(offsetSafe));
}

}  // namespace game::map
