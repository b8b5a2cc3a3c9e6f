#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/animation_player.hpp"
#include "engine/core/timer.hpp"
#include "engine/core/tween.hpp"
#include "engine/render/camera_3d.hpp"
#include "engine/ui/control.hpp"

namespace game::map {

// One ring of the pointer, drawn as a circle outline about the control's origin.
class PointerRing : public engine::Control {
public:
    PointerRing(std::string name, float radius, float width);
    void setColor(glm::vec4 colour) { colour_ = colour; }
    glm::vec4 color() const { return colour_; }
    const char* typeName() const override { return "PointerRing"; }

protected:
    void draw(engine::UiCanvas& canvas) override;

private:
    float radius_;
    float width_;
    glm::vec4 colour_{1.0f};
};

// Two rings that pop up over a small country after an answer, or blink over it as a hint. The
// caller creates it in the screen's pointer layer, sets pos3d, may tint the larger ring, tags
// it, and starts the timer or plays "blink".
class CirclPointer : public engine::Control {
public:
    explicit CirclPointer(engine::Camera3D* camera);

    glm::vec3 pos3d{0.0f};
    glm::vec2 offsetSafe{0.0f};

    PointerRing& ring() const { return *ring_; }
    PointerRing& ring2() const { return *ring2_; }
    engine::Timer& timer() const { return *timer_; }
    engine::AnimationPlayer& animations() const { return *anim_; }
    engine::Tween& tween() const { return *tween_; }

    const char* typeName() const override { return "CirclPointer"; }

protected:
    void onReady() override;
    void process(double dt) override;

private:
    void follow();

    engine::NodeRef<engine::Camera3D> camera_;
    PointerRing* ring_ = nullptr;
    PointerRing* ring2_ = nullptr;
    engine::Tween* tween_ = nullptr;
    engine::Timer* timer_ = nullptr;
    engine::AnimationPlayer* anim_ = nullptr;
};

}  // namespace game::map
