#include "game/map/camera_rig.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "game/map/camera_setup.hpp"

namespace game::map {

using camera_setup::kMaxCamZoom;
using camera_setup::kMinCamZoom;

namespace {
constexpr float kMaxVelocity = 10000.0f;
constexpr float kLabelHideHeight = 60.0f;
// A button step at the end of the range is dropped rather than clamped, so a held button
// does not keep re-tilting and rescaling at the limit.
constexpr float kButtonStopMargin = 0.1f;
}  // namespace

float remap(float v, float a0, float a1, float b0, float b1) {
    return b0 + (v - a0) * (b1 - b0) / (a1 - a0);
}

CameraRig::CameraRig(CameraRigHost& host, Curves curves)
    : host_(host), curves_(std::move(curves)) {}

float CameraRig::nearParam() const {
    return remap(height(), kMaxCamZoom, kMinCamZoom, 0.0f, 1.0f);
}

void CameraRig::touchBegan(glm::vec2 screen) {
    host_.applyRig();
    if (auto hit = host_.castFromRayCam(screen)) {
        touchPos = *hit;
        touchMapPos = glm::vec3(camMove.x, 0.0f, camMove.z);
    }
}

void CameraRig::drag(glm::vec2 screen, glm::vec2 relative) {
    host_.applyRig();
    auto hit = host_.castFromRayCam(screen);
    if (!hit)
        return;
    const glm::vec3 d = (*hit - touchPos) - touchMapPos;
    camMove.x = -d.x;
    camMove.z = -d.z;
    relativeMove = relative;
    clampPosition();
}

void CameraRig::setPanBox(glm::vec2 lo, glm::vec2 hi) {
    panMin_ = glm::min(lo, hi);
    panMax_ = glm::max(lo, hi);
}

float CameraRig::viewShift() const {
    namespace cs = camera_setup;
    return remap(height(), kMaxCamZoom, kMinCamZoom, cs::kFocusShiftAtMax, cs::kFocusShiftAtMin);
}

glm::vec3 CameraRig::clamped(glm::vec3 rig) const {
    const float shift = viewShift();
    rig.x = std::clamp(rig.x - shift, panMin_.x, panMax_.x) + shift;
    rig.z = std::clamp(rig.z, panMin_.y, panMax_.y);
    return rig;
}

void CameraRig::clampPosition() {
    camMove = clamped(camMove);
}

void CameraRig::frame(float dt, int events) {
    if (events == 1) {
        if (dt > 0.0f) {
            const glm::vec2 cur(camMove.x, camMove.z);
            const glm::vec2 speed = (_last_cam_pos - cur) / dt;
            _cur_vel = (_cur_vel + speed) / 2.0f;
            _cur_vel = glm::clamp(_cur_vel, glm::vec2(-kMaxVelocity), glm::vec2(kMaxVelocity));
            _last_cam_pos = cur;
        }
    } else if (events == 0) {
        const float l = glm::length(_cur_vel);
        if (l > 0.0f)
            _cur_vel = _cur_vel / l * (l * std::exp(pan_smooth * dt));
        camMove.x -= _cur_vel.x * dt;
        camMove.z -= _cur_vel.y * dt;
        clampPosition();
    }
    delt = dt;
}

void CameraRig::pinch(glm::vec2 centre, float r, std::optional<glm::vec2> heldFrom) {
    host_.applyRig();
    auto a = host_.castFromBase(centre);
    // Fingers report their moves one at a time, so the centre between them wavers by half a
    // move; the map point under the fingers when they began is kept under their centre as it
    // is now, so that the wavering does not add up into a slide.
    const bool held = heldFrom.has_value();
    if (held) {
        if (!pinchAnchor_)
            pinchAnchor_ = host_.castFromBase(*heldFrom);
        a = pinchAnchor_;
    }
    const float newHeight = std::clamp(height() - r * zoom_speed * delt, kMinCamZoom, kMaxCamZoom);
    const bool changed = newHeight != height();
    // A pinch or a wheel step holds the map: a glide from an earlier drag ends here.
    _cur_vel = glm::vec2(0.0f);
    camMove.y = newHeight;
    // The tilt follows the height: it is set before the second ray, or the point under the
    // fingers would move by the change of tilt after the rig has been aligned.
    cameraTilt();
    if (a && (changed || held)) {
        host_.applyRig();
        if (auto b = host_.castFromBase(centre)) {
            const glm::vec2 before(camMove.x, camMove.z);
            camMove.x += a->x - b->x;
            camMove.z += a->z - b->z;
            // Held inside the limits here, not by the next glide frame, which would jump.
            clampPosition();
            // The alignment is not a pan: measured as velocity, it would fling the map away
            // from under the fingers once they lift.
            _last_cam_pos += glm::vec2(camMove.x, camMove.z) - before;
        }
    }
    camRayHeight = camMove.y;
}

bool CameraRig::zoomByButtons(float step) {
    if (step > 0.0f && height() > kMaxCamZoom - kButtonStopMargin)
        return false;
    if (step < 0.0f && height() < kMinCamZoom + kButtonStopMargin)
        return false;
    camMove.y = std::clamp(height() + step * zoom_speed * delt, kMinCamZoom, kMaxCamZoom);
    camRayHeight = camMove.y;
    return true;
}

float CameraRig::cameraTilt() {
    const float t = nearParam();
    const float k = curves_.camZoomRotate(t);
    camRot = k * cameraTiltSliderValue;
    curveCamRotForExport = remap(camRot, 1.0f, 80.0f, 0.0f, 0.5f);
    return std::clamp(t, 0.5f, 1.0f);
}

glm::vec3 CameraRig::focusTarget(glm::vec2 p) const {
    namespace cs = camera_setup;
    const float a = viewShift();
    const float o = curves_.camOffsetZBanner(nearParam());
    const float s =
        remap(cameraTiltSliderValue, 1.0f, 80.0f, cs::kFocusSpreadMin, cs::kFocusSpreadMax);
    return glm::vec3(p.x + a, height(), p.y + o * s);
}

float CameraRig::labelScale() const {
    return remap(height(), kMinCamZoom, kMaxCamZoom, 2.5f, 0.8f);
}

CameraRig::LabelChange CameraRig::labelHiding(bool& camBelow50) const {
    if (height() < kLabelHideHeight && !camBelow50) {
        camBelow50 = true;
        return LabelChange::HideAll;
    }
    if (height() >= kLabelHideHeight && camBelow50) {
        camBelow50 = false;
        return LabelChange::ShowAll;
    }
    return LabelChange::None;
}

}  // namespace game::map
