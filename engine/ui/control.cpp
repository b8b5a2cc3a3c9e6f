/*
 * Computes where a control sits and how its units map to the layout area. Anchors, offsets and the
 * stored parent size are the source, and `updateRectFromAnchors` derives the rectangle from them,
 * so setters change those values and then call it. Containers bypass this through `placeChild`,
 * which writes the rectangle directly and marks the child as placed. Transforms, modulation and
 * the UI lookup are not cached but worked out by walking up the ancestor controls at each call.
 */
#include "engine/ui/control.hpp"

#include <cmath>

#include <glm/common.hpp>

#include "engine/ui/ui_root.hpp"

namespace engine {

Control::Control(std::string name) : Node(std::move(name)) {}

Control::~Control() = default;

void Control::onEnterTree() {
    // A control added under one that is already shown belongs to the same UI at once, so that
    // a label set up before the next layout already sees the translator.
    if (Control* p = parentControl(); p && p->ui_) {
        ui_ = p->ui_;
    }
    // Anchors placed before the first layout then resolve against the right size.
    if (Control* p = parentControl()) {
        parentSize_ = p->size();
    } else if (ui_) {
        parentSize_ = ui_->layoutSize();
    }
    if (!placedByContainer_) {
        updateRectFromAnchors();
    }
}

Control* Control::parentControl() const {
    // Nodes that are not controls are skipped, so a control below a plain node still finds the
    // control above it.
    for (Node* n = parent(); n; n = n->parent()) {
        if (auto* c = dynamic_cast<Control*>(n)) {
            return c;
        }
    }
    return nullptr;
}

UiRoot* Control::ui() const {
    if (ui_) {
        return ui_;
    }
    // Before the control has its own pointer, the nearest ancestor that has one answers. The
    // result is not stored, and is null when none has.
    for (Control* c = parentControl(); c; c = c->parentControl()) {
        if (c->ui_) {
            return c->ui_;
        }
    }
    return nullptr;
}

void Control::setAnchors(float left, float top, float right, float bottom) {
    anchors_ = {left, top, right, bottom};
    // Explicit anchors take the control back from container placement, so later minimum size
    // changes recompute its rectangle again.
    placedByContainer_ = false;
    updateRectFromAnchors();
}

void Control::setOffsets(float left, float top, float right, float bottom) {
    offsets_ = {left, top, right, bottom};
    placedByContainer_ = false;
    updateRectFromAnchors();
}

void Control::setLayoutPreset(LayoutPreset preset, bool resetOffsets) {
    glm::vec4 a{0.0f};
    switch (preset) {
        case LayoutPreset::TopLeft:
            a = {0, 0, 0, 0};
            break;
        case LayoutPreset::TopRight:
            a = {1, 0, 1, 0};
            break;
        case LayoutPreset::BottomLeft:
            a = {0, 1, 0, 1};
            break;
        case LayoutPreset::BottomRight:
            a = {1, 1, 1, 1};
            break;
        case LayoutPreset::CenterLeft:
            a = {0, 0.5f, 0, 0.5f};
            break;
        case LayoutPreset::CenterTop:
            a = {0.5f, 0, 0.5f, 0};
            break;
        case LayoutPreset::CenterRight:
            a = {1, 0.5f, 1, 0.5f};
            break;
        case LayoutPreset::CenterBottom:
            a = {0.5f, 1, 0.5f, 1};
            break;
        case LayoutPreset::Center:
            a = {0.5f, 0.5f, 0.5f, 0.5f};
            break;
        case LayoutPreset::LeftWide:
            a = {0, 0, 0, 1};
            break;
        case LayoutPreset::TopWide:
            a = {0, 0, 1, 0};
            break;
        case LayoutPreset::RightWide:
            a = {1, 0, 1, 1};
            break;
        case LayoutPreset::BottomWide:
            a = {0, 1, 1, 1};
            break;
        case LayoutPreset::VCenterWide:
            a = {0, 0.5f, 1, 0.5f};
            break;
        case LayoutPreset::HCenterWide:
            a = {0.5f, 0, 0.5f, 1};
            break;
        case LayoutPreset::FullRect:
            a = {0, 0, 1, 1};
            break;
    }
    const Rect2 keep = rect_;
    anchors_ = a;
    placedByContainer_ = false;
    if (!resetOffsets) {
        // Offsets are solved against the new anchors, so the rectangle stays put. With a parent
        // 800 wide, a control from 700 to 750 anchored at 1 gets offsets -100 and -50.
        setOffsetsForRect(keep);
        updateRectFromAnchors();
        return;
    }
    // Each edge keeps the control's size away from the edge it is anchored with, or sits on
    // its anchor when both edges of the axis share one.
    const glm::vec2 s = rect_.size;
    auto axis = [](float a0, float a1, float extent, float& o0, float& o1) {
        if (a0 != a1) {
            // Differing anchors span a part of the parent, and zero offsets put both edges exactly
            // on them.
            o0 = 0.0f;
            o1 = 0.0f;
        } else if (a0 == 0.0f) {
            o0 = 0.0f;
            o1 = extent;
        } else if (a0 == 1.0f) {
            o0 = -extent;
            o1 = 0.0f;
        } else {
            // For an extent of 100 the offsets are -50 and 50, against 0 and 100 at the start
            // anchor and -100 and 0 at the end anchor.
            o0 = -extent * 0.5f;
            o1 = extent * 0.5f;
        }
    };
    axis(a.x, a.z, s.x, offsets_.x, offsets_.z);
    axis(a.y, a.w, s.y, offsets_.y, offsets_.w);
    updateRectFromAnchors();
}

// The inverse of `updateRectFromAnchors`, apart from the minimum size. It relies on `parentSize_`
// being current, since the offsets are relative to it.
void Control::setOffsetsForRect(Rect2 rect) {
    const glm::vec2 p = parentSize_;
    offsets_.x = rect.position.x - anchors_.x * p.x;
    offsets_.y = rect.position.y - anchors_.y * p.y;
    offsets_.z = rect.position.x + rect.size.x - anchors_.z * p.x;
    offsets_.w = rect.position.y + rect.size.y - anchors_.w * p.y;
}

void Control::setPosition(glm::vec2 position) {
    setRect({position, rect_.size});
}

void Control::setSize(glm::vec2 size) {
    setRect({rect_.position, size});
}

void Control::setRect(Rect2 rect) {
    setOffsetsForRect(rect);
    // The minimum size is applied here to the rectangle but not to the offsets. Asking for a width
    // of 10 with a minimum of 40 shows 40, while the offsets still span 10.
    updateRectFromAnchors();
}

void Control::setCustomMinimumSize(glm::vec2 size) {
    customMinimumSize_ = glm::max(size, glm::vec2{0.0f});
    // A child placed by a container keeps the rectangle it was given until the container places it
    // again.
    if (!placedByContainer_) {
        updateRectFromAnchors();
    }
}

glm::vec2 Control::combinedMinimumSize() const {
    return glm::max(customMinimumSize_, contentMinimumSize());
}

void Control::updateRectFromAnchors() {
    const glm::vec2 p = parentSize_;
    const glm::vec2 topLeft{anchors_.x * p.x + offsets_.x, anchors_.y * p.y + offsets_.y};
    const glm::vec2 bottomRight{anchors_.z * p.x + offsets_.z, anchors_.w * p.y + offsets_.w};
    // A rectangle smaller than the minimum grows to the right and down.
    rect_.position = topLeft;
    rect_.size = glm::max(bottomRight - topLeft, combinedMinimumSize());
}

// Zero anchors with offsets equal to the rectangle's edges describe the same rectangle whatever
// the parent's size. The minimum size is not applied, so the caller has to allow for it.
void Control::placeChild(Control& child, Rect2 rect) {
    child.placedByContainer_ = true;
    child.anchors_ = glm::vec4{0.0f};
    child.offsets_ = {rect.position.x, rect.position.y, rect.position.x + rect.size.x,
                      rect.position.y + rect.size.y};
    child.rect_ = rect;
}

glm::mat3 Control::localTransform() const {
    const float c = std::cos(rotation_);
    const float s = std::sin(rotation_);
    // glm matrices are filled by column and the rightmost factor acts first: basis, then scale,
    // then rotation.
    const glm::mat2 rs =
        glm::mat2{c, s, -s, c} * glm::mat2{scale_.x, 0.0f, 0.0f, scale_.y} * basis_;
    // Chosen so that the pivot maps to `position + pivot` and stays fixed. With position 0, pivot
    // 10 and scale 2 the translation is -10, so the origin lands at -10 and the pivot at 10.
    const glm::vec2 t = rect_.position + pivot_ - rs * pivot_;
    return glm::mat3{glm::vec3{rs[0], 0.0f}, glm::vec3{rs[1], 0.0f}, glm::vec3{t, 1.0f}};
}

glm::mat3 Control::globalTransform() const {
    const Control* p = parentControl();
    return p ? p->globalTransform() * localTransform() : localTransform();
}

glm::vec2 Control::toLocal(glm::vec2 global) const {
    // Needs an invertible transform, so no control on the way up may have a scale of zero.
    const glm::vec3 v = glm::inverse(globalTransform()) * glm::vec3{global, 1.0f};
    return {v.x, v.y};
}

glm::vec2 Control::toGlobal(glm::vec2 local) const {
    const glm::vec3 v = globalTransform() * glm::vec3{local, 1.0f};
    return {v.x, v.y};
}

Rect2 Control::globalRect() const {
    const glm::mat3 m = globalTransform();
    // The bounds start inside out, so the first corner replaces both. All four corners are needed
    // because rotation or shear can make any of them the extreme: a 100 by 100 square turned by 45
    // degrees is about 141 wide.
    glm::vec2 lo{1e30f};
    glm::vec2 hi{-1e30f};
    for (glm::vec2 corner : {glm::vec2{0.0f}, glm::vec2{rect_.size.x, 0.0f}, rect_.size,
                             glm::vec2{0.0f, rect_.size.y}}) {
        const glm::vec3 v = m * glm::vec3{corner, 1.0f};
        lo = glm::min(lo, glm::vec2{v});
        hi = glm::max(hi, glm::vec2{v});
    }
    return {lo, hi - lo};
}

glm::vec4 Control::inheritedModulate() const {
    const Control* p = parentControl();
    // Multiplied per channel, so an opacity of 0.5 inside a parent at 0.5 gives 0.25.
    // `selfModulate_` is left out because it must not reach the children.
    return p ? p->inheritedModulate() * modulate_ : modulate_;
}

bool Control::hasPoint(glm::vec2 local) const {
    // The right and bottom edges are excluded, so a point on the border shared by two adjoining
    // controls hits only one of them.
    return local.x >= 0.0f && local.y >= 0.0f && local.x < rect_.size.x && local.y < rect_.size.y;
}

bool Control::hasFocus() const {
    UiRoot* root = ui();
    return root && root->focused() == this;
}

void Control::grabFocus() {
    if (UiRoot* root = ui()) {
        root->setFocus(this);
    }
}

void Control::releaseFocus() {
    // Only the present holder may clear the focus, so a late call does not take it from another
    // control.
    if (UiRoot* root = ui(); root && root->focused() == this) {
        root->setFocus(nullptr);
    }
}

}  // namespace engine
