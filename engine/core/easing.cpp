/*
 * Maps linear progress to eased progress. ease() settles the ends first, then reflects, halves or
 * shifts the "in" curve from easeIn() according to the mode, so a new transition needs only its
 * "in" form here. The functions are pure and share nothing but constants.
 */
#include "engine/core/easing.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
// Overshoot of "back": about 10 % past the end, the usual amount.
constexpr float kBack = 1.70158f;

float power(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) {
        r *= t;
    }
    return r;
}

float bounceOut(float t) {
    constexpr float n1 = 7.5625f;
    constexpr float d1 = 2.75f;
    if (t < 1.0f / d1) {
        return n1 * t * t;
    }
    // Each later arc is a parabola shifted to its own lowest point. This one dips to 0.75 at t =
    // 1.5/2.75 and is back at 1 at both its ends, so it joins its neighbours without a jump.
    if (t < 2.0f / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

// Every transition as its "in" form; out and in-out are built from it by symmetry, which makes
// the points 0, 0.5 and 1 exact for all of them.
float easeIn(Trans trans, float t) {
    switch (trans) {
        case Trans::Linear:
            return t;
        case Trans::Sine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Trans::Quad:
            return power(t, 2);
        case Trans::Cubic:
            return power(t, 3);
        case Trans::Quart:
            return power(t, 4);
        case Trans::Quint:
            return power(t, 5);
        case Trans::Expo:
            // The power alone would start at 2^-10, about 0.001, so zero is given explicitly;
            // OutIn passes exactly 0 here at its midpoint.
            return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f);
        case Trans::Circ:
            return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
        case Trans::Back:
            // Goes below zero before rising: t = 0.5 gives about -0.088.
            return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Trans::Elastic:
            if (t <= 0.0f || t >= 1.0f) {
                return t <= 0.0f ? 0.0f : 1.0f;
            }
            return -std::exp2(10.0f * t - 10.0f) *
                   std::sin((t * 10.0f - 10.75f) * (2.0f * kPi / 3.0f));
        case Trans::Bounce:
            return 1.0f - bounceOut(1.0f - t);
    }
    return t;
}
}  // namespace

float ease(Trans trans, Ease mode, float t) {
    // Written as a negated comparison so that NaN also ends up as 0.
    if (!(t > 0.0f)) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    switch (mode) {
        case Ease::In:
            return easeIn(trans, t);
        case Ease::Out:
            return 1.0f - easeIn(trans, 1.0f - t);
        case Ease::InOut:
            // With Quad, 0.25 gives 0.125 and 0.75 gives 0.875.
            return t < 0.5f ? easeIn(trans, 2.0f * t) / 2.0f
                            : 1.0f - easeIn(trans, 2.0f - 2.0f * t) / 2.0f;
        case Ease::OutIn:
            // With Quad, 0.25 gives 0.375 and 0.75 gives 0.625: fast at the ends, slow in the
            // middle.
            return t < 0.5f ? (1.0f - easeIn(trans, 1.0f - 2.0f * t)) / 2.0f
                            : 0.5f + easeIn(trans, 2.0f * t - 1.0f) / 2.0f;
    }
    return t;
}

}  // namespace engine
