/*
 * Checks a camera rig's dragging, gliding, zooming, tilting and label rules against a flat map
 * whose answers can be worked out by hand. A fake host turns window pixels into map points from
 * the rig's own position and heights, so a change made by the rig shows in the next cast. The
 * fixture ties host and rig to each other, and the tests then set heights, call the rig directly
 * and compare its fields with the expected numbers. Where speed matters they supply the frame time
 * themselves.
 */
#include "game/map/camera_rig.hpp"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace game::map {
namespace {

// Both cameras look straight down; one window pixel covers kUnitsPerPixel map units per unit of
// height. The view camera stands over the rig, the measuring camera over the origin.
constexpr glm::vec2 kWindow{400.0f, 300.0f};
constexpr float kUnitsPerPixel = 0.005f;

class FlatHost : public CameraRigHost {
public:
    // Set by the fixture once the rig exists; both casts dereference it, so it must be set before
    // any cast that finds a surface.
    CameraRig* rig = nullptr;
    // False makes both casts miss, as if the pointer were off the map.
    bool surface = true;
    int applied = 0;
    void applyRig() override { ++applied; }
    std::optional<glm::vec3> castFromBase(glm::vec2 p) override {
        if (!surface)
            return std::nullopt;
        const float h = rig->camMove.y;
        return glm::vec3(rig->camMove.x + (p.x - kWindow.x / 2) * kUnitsPerPixel * h, 0.0f,
                         rig->camMove.z + (p.y - kWindow.y / 2) * kUnitsPerPixel * h);
    }
    std::optional<glm::vec3> castFromRayCam(glm::vec2 p) override {
        if (!surface)
            return std::nullopt;
        // Leaves camMove out, so moving the rig does not shift the points this camera measures.
        const float h = rig->camRayHeight;
        return glm::vec3((p.x - kWindow.x / 2) * kUnitsPerPixel * h, 0.0f,
                         (p.y - kWindow.y / 2) * kUnitsPerPixel * h);
    }
};

// Three different shapes, so that a curve read in place of another shows.
CameraRig::Curves testCurves() {
    return {[](float t) { return 0.5f + 0.5f * t; },   // camZoomRotate
            [](float t) { return 2.0f + 3.0f * t; }};  // camOffsetZBanner
}

struct RigFixture : ::testing::Test {
    // Declared before the rig because the rig's constructor takes the host, and members are built
    // in declaration order.
    FlatHost host;
    CameraRig rig{host, testCurves()};
    RigFixture() { host.rig = &rig; }
    // Keeps the view and measuring heights equal, so both casts use the same units per pixel.
    void setHeight(float h) {
        rig.camMove.y = h;
        rig.camRayHeight = h;
    }
};

TEST_F(RigFixture, DragMovesTheRigAgainstTheFingerAndStopsAtTheHeightsLimits) {
    setHeight(100.0f);
    rig.camMove.x = 10.0f;
    rig.camMove.z = -5.0f;
    rig.touchBegan({200.0f, 150.0f});
    rig.drag({240.0f, 130.0f}, {40.0f, -20.0f});
    // 40 px right and 20 px up at 0.5 units per pixel: the map follows the finger.
    EXPECT_FLOAT_EQ(rig.camMove.x, 10.0f - 20.0f);
    EXPECT_FLOAT_EQ(rig.camMove.z, -5.0f + 10.0f);
    EXPECT_FLOAT_EQ(rig.camMove.y, 100.0f);
    EXPECT_EQ(rig.relativeMove, glm::vec2(40.0f, -20.0f));

    // A long drag stops where the view's middle, west of the rig by the view shift, meets the
    // pan box; the shift shrinks with the height.
    rig.setPanBox({-300.0f, -100.0f}, {300.0f, 120.0f});
    rig.drag({-4000.0f, 5000.0f}, {});
    EXPECT_FLOAT_EQ(rig.camMove.x, 300.0f + rig.viewShift());
    EXPECT_FLOAT_EQ(rig.camMove.z, -100.0f);
    EXPECT_GT(rig.viewShift(), 8.0f);

    // At the lowest height the view shift is 8, so the western stop lies at -300 + 8 = -292.
    setHeight(15.0f);
    rig.drag({40000.0f, -50000.0f}, {});
    EXPECT_FLOAT_EQ(rig.camMove.x, -300.0f + 8.0f);
    EXPECT_FLOAT_EQ(rig.camMove.z, 120.0f);
}

TEST_F(RigFixture, DragWithoutSurfaceLeavesTheRig) {
    setHeight(100.0f);
    rig.touchBegan({200.0f, 150.0f});
    // Switched off after the touch has begun, so it is the drag's own cast that misses;
    // relativeMove must then stay zero too, although a 60 pixel delta is passed.
    host.surface = false;
    rig.drag({260.0f, 150.0f}, {60.0f, 0.0f});
    EXPECT_EQ(rig.camMove, glm::vec3(0.0f, 100.0f, 0.0f));
    EXPECT_EQ(rig.relativeMove, glm::vec2(0.0f));
}

TEST_F(RigFixture, VelocityIsAveragedClampedAndDecaysWhileGliding) {
    setHeight(100.0f);
    const float dt = 1.0f / 60.0f;
    rig._last_cam_pos = {1.0f, 0.0f};
    rig.camMove.x = 0.0f;
    rig.frame(dt, 1);
    // (last - cur)/dt = 60 per second, averaged with the zero start.
    EXPECT_NEAR(rig._cur_vel.x, 30.0f, 1e-3);
    EXPECT_EQ(rig._last_cam_pos, glm::vec2(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(rig.delt, dt);

    // The rig has not moved, so the measured speed is 0 and averaging halves both parts to 10000
    // and -15000. The limit of 10000 then cuts the second; limiting before averaging would give
    // 5000 instead.
    rig._cur_vel = {20000.0f, -30000.0f};
    rig.frame(dt, 1);
    EXPECT_EQ(rig._cur_vel, glm::vec2(10000.0f, -10000.0f));

    rig._cur_vel = {60.0f, -80.0f};
    rig.camMove.x = 5.0f;
    rig.camMove.z = 5.0f;
    // With 0 as the second argument the rig glides: the speed decays first and the reduced speed
    // moves the rig. The step is subtracted because speed is measured as last minus current
    // position.
    rig.frame(dt, 0);
    const float f = std::exp(-5.0f * dt);
    EXPECT_NEAR(f, 0.920f, 5e-4);
    EXPECT_NEAR(rig._cur_vel.x, 60.0f * f, 1e-3);
    EXPECT_NEAR(rig._cur_vel.y, -80.0f * f, 1e-3);
    EXPECT_NEAR(rig.camMove.x, 5.0f - 60.0f * f * dt, 1e-4);
    EXPECT_NEAR(rig.camMove.z, 5.0f + 80.0f * f * dt, 1e-4);
    // Gliding does not measure.
    EXPECT_EQ(rig._last_cam_pos, glm::vec2(0.0f, 0.0f));

    // A glide into the limit stops at it.
    rig._cur_vel = {-1.0e4f, 0.0f};
    // Sixty decaying steps add up to roughly 1900 units.
    for (int i = 0; i < 60; ++i)
        rig.frame(dt, 0);
    EXPECT_FLOAT_EQ(rig.camMove.x, rig.panBoxMax().x + rig.viewShift());
}

TEST_F(RigFixture, PinchKeepsThePointUnderTheFingersAndStaysInRange) {
    // No frame has run yet, so the frame time that scales the zoom is set by hand.
    rig.delt = 1.0f / 60.0f;
    setHeight(100.0f);
    const glm::vec2 centre{300.0f, 100.0f};
    const glm::vec3 before = *host.castFromBase(centre);
    // The height falls by 60 * 20 / 60 = 20. The chosen pixel lies 100 right of and 50 above the
    // middle, which is (50, -25) from the rig at height 100 but (40, -20) at 80, so the rig must
    // move by (10, -5) to hold the point.
    rig.pinch(centre, 60.0f);
    EXPECT_FLOAT_EQ(rig.height(), 100.0f - 60.0f * 20.0f / 60.0f);
    EXPECT_FLOAT_EQ(rig.camRayHeight, rig.height());
    const glm::vec3 after = *host.castFromBase(centre);
    EXPECT_NEAR(after.x, before.x, 1e-3);
    EXPECT_NEAR(after.z, before.z, 1e-3);

    struct Case {
        float start, r, expected;
    };
    for (const Case& c : std::vector<Case>{{15.0f, 40.0f, 15.0f},
                                           {16.0f, 400.0f, 15.0f},
                                           {280.0f, -40.0f, 280.0f},
                                           {279.0f, -400.0f, 280.0f}}) {
        setHeight(c.start);
        rig.pinch(centre, c.r);
        EXPECT_FLOAT_EQ(rig.height(), c.expected) << "from " << c.start << " by " << c.r;
    }

    // Without a point to hold, the pinch still changes the height but leaves the rig's position
    // alone.
    host.surface = false;
    setHeight(100.0f);
    rig.camMove.x = 3.0f;
    rig.pinch(centre, 60.0f);
    EXPECT_LT(rig.height(), 100.0f);
    EXPECT_FLOAT_EQ(rig.camMove.x, 3.0f);
}

TEST_F(RigFixture, ButtonStepsStopJustShortOfTheLimits) {
    rig.delt = 1.0f / 60.0f;
    struct Case {
        float start, step;
        bool applied;
        float expected;
    };
    // A step is refused when the height is within 0.05 of the limit it heads for, yet accepted at
    // 0.2 and cut off at the limit. The last case starts near the floor but moves away from it, so
    // it goes through.
    for (const Case& c : std::vector<Case>{{15.05f, -10.0f, false, 15.05f},
                                           {15.2f, -10.0f, true, 15.0f},
                                           {100.0f, -10.0f, true, 100.0f - 200.0f / 60.0f},
                                           {279.95f, 10.0f, false, 279.95f},
                                           {279.8f, 10.0f, true, 280.0f},
                                           {15.05f, 10.0f, true, 15.05f + 200.0f / 60.0f}}) {
        setHeight(c.start);
        // Spoiled on purpose, so that an applied step has to bring the measuring height back in
        // line.
        rig.camRayHeight = 0.0f;
        EXPECT_EQ(rig.zoomByButtons(c.step), c.applied) << c.start;
        EXPECT_NEAR(rig.height(), c.expected, 1e-4) << c.start;
        if (c.applied) {
            EXPECT_FLOAT_EQ(rig.camRayHeight, rig.height());
        }
    }
}

TEST_F(RigFixture, TiltFollowsHeightAndSliderValue) {
    struct Case {
        float height, slider, rot, exportTilt, flagScale;
    };
    // The slider is multiplied by the first test curve, read at 0 for height 280 and at 1 for
    // height 15. At 81.25 that is 198.75 / 265 = 0.75, giving 0.875 and a rotation of 40 * 0.875 =
    // 35. The returned scale follows its own range, falling from 1 at height 15 to 0.5 at 147.5
    // and staying there.
    for (const Case& c :
         std::vector<Case>{{280.0f, 80.0f, 40.0f, remap(40.0f, 1, 80, 0, 0.5f), 0.5f},
                           {15.0f, 65.0f, 65.0f, remap(65.0f, 1, 80, 0, 0.5f), 1.0f},
                           {147.5f, 20.0f, 15.0f, remap(15.0f, 1, 80, 0, 0.5f), 0.5f},
                           {81.25f, 40.0f, 35.0f, remap(35.0f, 1, 80, 0, 0.5f), 0.75f}}) {
        setHeight(c.height);
        rig.cameraTiltSliderValue = c.slider;
        EXPECT_FLOAT_EQ(rig.cameraTilt(), c.flagScale) << c.height;
        EXPECT_FLOAT_EQ(rig.camRot, c.rot) << c.height;
        EXPECT_FLOAT_EQ(rig.curveCamRotForExport, c.exportTilt) << c.height;
    }
}

TEST_F(RigFixture, FocusTargetOffsetsByHeightAndTilt) {
    setHeight(280.0f);
    rig.cameraTiltSliderValue = 1.0f;
    // The x offset is 40 at the top height and 8 at the lowest; the z offset starts from 2 and 5,
    // the two ends of the second test curve.
    EXPECT_EQ(rig.focusTarget({100.0f, -50.0f}), glm::vec3(140.0f, 280.0f, -48.0f));
    setHeight(15.0f);
    rig.cameraTiltSliderValue = 80.0f;
    EXPECT_EQ(rig.focusTarget({100.0f, -50.0f}), glm::vec3(108.0f, 15.0f, -50.0f + 5.0f * 40.0f));
}

TEST_F(RigFixture, LabelsScaleWithHeightAndHideOnceBelowSixty) {
    setHeight(15.0f);
    EXPECT_FLOAT_EQ(rig.labelScale(), 2.5f);
    setHeight(280.0f);
    EXPECT_FLOAT_EQ(rig.labelScale(), 0.8f);

    using LC = CameraRig::LabelChange;
    // The caller keeps this state between calls, so a change is reported once per crossing. Height
    // 60 itself counts as above: 59.9 hides, 60 shows again.
    bool camBelow50 = false;
    std::vector<LC> seen;
    for (float h : {100.0f, 61.0f, 59.9f, 40.0f, 20.0f, 59.0f, 60.0f, 80.0f, 60.0f, 59.0f}) {
        setHeight(h);
        seen.push_back(rig.labelHiding(camBelow50));
    }
    EXPECT_EQ(seen, (std::vector<LC>{LC::None, LC::None, LC::HideAll, LC::None, LC::None, LC::None,
                                     LC::ShowAll, LC::None, LC::None, LC::HideAll}));
    EXPECT_TRUE(camBelow50);
}

}  // namespace
}  // namespace game::map
