#pragma once

#include <functional>
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace game::map {

// What the rig needs from the scene: its camera objects follow the rig's numbers, and rays are
// cast from them against the map's bodies.
class CameraRigHost {
public:
    virtual ~CameraRigHost() = default;
    // Makes the camera objects stand where the rig's numbers say, before a ray is cast.
    virtual void applyRig() = 0;
    // Nearest hit on the map's bodies (every layer but the last) along the ray of the view
    // camera or of the measuring camera through a window point.
    virtual std::optional<glm::vec3> castFromBase(glm::vec2 screen) = 0;
    virtual std::optional<glm::vec3> castFromRayCam(glm::vec2 screen) = 0;
};

// The arithmetic of the map's camera: pan with inertia, pinch and button zoom, tilt, focus
// target and the label rules that follow the height. It holds numbers only; ContinentBase
// copies them into the camera nodes through the host.
class CameraRig {
public:
    using CurveFn = std::function<float(float)>;
    struct Curves {
        CurveFn camZoomRotate;
        CurveFn camOffsetZBanner;
    };
    enum class LabelChange { None, HideAll, ShowAll };

    CameraRig(CameraRigHost& host, Curves curves);

    // The rig: x and z are the map point it stands over, y its height.
    glm::vec3 camMove{0.0f, 280.0f, 0.0f};
    float camRot = 0.0f;  // tilt about x, degrees
    float camRayHeight = 280.0f;

    float zoom_speed = 20.0f;
    float pan_smooth = -5.0f;
    glm::vec2 _cur_vel{0.0f};
    glm::vec2 _last_cam_pos{0.0f};
    glm::vec3 touchPos{0.0f};
    glm::vec3 touchMapPos{0.0f};
    glm::vec2 relativeMove{0.0f};
    float cameraTiltSliderValue = 65.0f;
    float curveCamRotForExport = 0.0f;
    float delt = 0.0f;

    float height() const { return camMove.y; }

    void touchBegan(glm::vec2 screen);
    void clearRelativeMove() { relativeMove = glm::vec2(0.0f); }
    void drag(glm::vec2 screen, glm::vec2 relative);
    // Holds the view's middle inside the pan box (see setPanBox).
    void clampPosition();
    glm::vec3 clamped(glm::vec3 rig) const;
    // The map's extents that the view's middle stays within, on the map plane (x, z): the land
    // on every side, widened to take in every point a screen may focus. So the view never
    // leaves the land for open sea, and no focus glide ends in a jump.
    void setPanBox(glm::vec2 lo, glm::vec2 hi);
    glm::vec2 panBoxMin() const { return panMin_; }
    glm::vec2 panBoxMax() const { return panMax_; }
    // The view camera stands this far west of the rig, so the rig's x is east of the middle.
    float viewShift() const;
    // One frame of camera work; events is the map's touch state (1 measures, 0 glides).
    void frame(float dt, int events);
    // Pinch about a window point; r > 0 when the fingers spread (zoom in). It re-tilts for the
    // new height before it aligns the rig; the caller rescales and hides the labels after it.
    // Fingers on the screen give `heldFrom`, the window point their centre stood at when the
    // pinch began: the map point there is kept under their centre until endPinch(). A wheel
    // step zooms about the pointer as it is.
    void pinch(glm::vec2 centre, float r, std::optional<glm::vec2> heldFrom = std::nullopt);
    void endPinch() { pinchAnchor_.reset(); }
    // Returns false when the step was dropped at the end of the range (no re-tilt follows).
    bool zoomByButtons(float step);
    // Re-tilt; returns the flag scale factor for objects that follow the zoom.
    float cameraTilt();
    glm::vec3 focusTarget(glm::vec2 mapPoint) const;
    float labelScale() const;
    // Labels hide once below 60 and show once at 60 or more; camBelow50 records which.
    LabelChange labelHiding(bool& camBelow50) const;

    // Parameter of the curves for the present height.
    float nearParam() const;  // 0 at the top height, 1 at the lowest

private:
    CameraRigHost& host_;
    Curves curves_;
    std::optional<glm::vec3> pinchAnchor_;
    glm::vec2 panMin_{-350.0f, -150.0f};
    glm::vec2 panMax_{350.0f, 150.0f};
};

// Straight line through (a0, b0) and (a1, b1), not clamped.
float remap(float v, float a0, float a1, float b0, float b1);

}  // namespace game::map
