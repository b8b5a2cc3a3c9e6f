/*
 * Holds ease(trans, mode, t) to rules shared by the eleven transitions in all four modes, then to
 * known values of single curves. The tables at the top drive the first test as a nested loop. The
 * later tests fix the middle of chosen curves and the overshoot of Back and the contacts of
 * Bounce.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/easing.hpp"

namespace engine {
namespace {

constexpr Trans kAllTrans[] = {Trans::Linear, Trans::Sine,    Trans::Quad,  Trans::Cubic,
                               Trans::Quart,  Trans::Quint,   Trans::Expo,  Trans::Circ,
                               Trans::Back,   Trans::Elastic, Trans::Bounce};
constexpr Ease kAllEase[] = {Ease::In, Ease::Out, Ease::InOut, Ease::OutIn};

TEST(Easing, EveryCurveStartsAtZeroEndsAtOneAndCrossesTheMiddle) {
    for (Trans trans : kAllTrans) {
        for (Ease mode : kAllEase) {
            SCOPED_TRACE(testing::Message() << "trans " << static_cast<int>(trans) << " ease "
                                            << static_cast<int>(mode));
            // Exact equality is meant here: a bare 2^(10(t-1)) for Expo would give about 0.00098
            // at t = 0 and fail.
            EXPECT_EQ(ease(trans, mode, 0.0f), 0.0f);
            EXPECT_EQ(ease(trans, mode, 1.0f), 1.0f);
            EXPECT_EQ(ease(trans, mode, -0.5f), 0.0f);  // clamped, never extrapolated
            EXPECT_EQ(ease(trans, mode, 1.5f), 1.0f);
            // In and Out are left out because they need not pass through one half: Quad In gives
            // 0.25 there.
            if (mode == Ease::InOut || mode == Ease::OutIn) {
                EXPECT_NEAR(ease(trans, mode, 0.5f), 0.5f, 1e-6f);
            }
            // Out mirrors In.
            EXPECT_NEAR(ease(trans, Ease::Out, 0.3f), 1.0f - ease(trans, Ease::In, 0.7f), 1e-6f);
        }
    }
}

TEST(Easing, KnownValuesAtTheMiddle) {
    struct Case {
        Trans trans;
        Ease mode;
        float expected;
    };
    // Sample workings at t = 0.5: Quad Out is 1 - 0.5^2 = 0.75, Circ In is 1 - sqrt(0.75), and
    // Bounce In is 1 - 0.765625.
    const Case cases[] = {
        {Trans::Linear, Ease::In, 0.5f},       {Trans::Quad, Ease::In, 0.25f},
        {Trans::Quad, Ease::Out, 0.75f},       {Trans::Cubic, Ease::In, 0.125f},
        {Trans::Quart, Ease::In, 0.0625f},     {Trans::Quint, Ease::In, 0.03125f},
        {Trans::Sine, Ease::In, 0.2928932f},   {Trans::Sine, Ease::Out, 0.7071068f},
        {Trans::Expo, Ease::In, 0.03125f},     {Trans::Circ, Ease::In, 0.1339746f},
        {Trans::Back, Ease::In, -0.0876975f},  {Trans::Elastic, Ease::Out, 1.015625f},
        {Trans::Bounce, Ease::Out, 0.765625f}, {Trans::Bounce, Ease::In, 0.234375f},
        {Trans::Cubic, Ease::InOut, 0.5f},     {Trans::Quad, Ease::InOut, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "trans " << static_cast<int>(c.trans));
        EXPECT_NEAR(ease(c.trans, c.mode, 0.5f), c.expected, 1e-5f);
    }
    // The first half of InOut is In at double speed and half height: 0.5^3 / 2 = 0.0625.
    EXPECT_NEAR(ease(Trans::Cubic, Ease::InOut, 0.25f), 0.0625f, 1e-6f);
}

TEST(Easing, BackOvershootsAboutTenPercentAndBounceTouchesDown) {
    float peak = 0.0f, dip = 0.0f;
    // Steps of 0.001 may miss the true extreme slightly, which the 1e-3 tolerance absorbs.
    for (int i = 0; i <= 1000; ++i) {
        const float t = static_cast<float>(i) / 1000.0f;
        peak = std::max(peak, ease(Trans::Back, Ease::Out, t));
        dip = std::min(dip, ease(Trans::Back, Ease::In, t));
    }
    EXPECT_NEAR(peak, 1.0998f, 1e-3f);
    EXPECT_NEAR(dip, -0.0998f, 1e-3f);
    // The first bounce lands exactly on the end value.
    EXPECT_NEAR(ease(Trans::Bounce, Ease::Out, 1.0f / 2.75f), 1.0f, 1e-6f);
    // This is the bottom of the second arc, where the curve falls back to 0.75.
    EXPECT_LT(ease(Trans::Bounce, Ease::Out, 1.5f / 2.75f), 1.0f);
}

}  // namespace
}  // namespace engine
