#include "engine/core/curve.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

std::size_t Curve::addPoint(float x, float y) {
    return insert(Point{x, y, {}, {}});
}

std::size_t Curve::addPoint(float x, float y, float leftTangent, float rightTangent) {
    return insert(Point{x, y, leftTangent, rightTangent});
}

std::size_t Curve::insert(Point p) {
    p.x = std::clamp(p.x, 0.0f, 1.0f);
    auto at = std::upper_bound(points_.begin(), points_.end(), p.x,
                               [](float x, const Point& q) { return x < q.x; });
    at = points_.insert(at, p);
    return static_cast<std::size_t>(at - points_.begin());
}

// Fritsch-Carlson slopes: the mean of the neighbouring secants, zero at a peak or a valley,
// and limited so the cubic between two points stays between their values.
float Curve::slopeAt(std::size_t i, bool right) const {
    const Point& p = points_[i];
    if (right && p.rightTangent) {
        return *p.rightTangent;
    }
    if (!right && p.leftTangent) {
        return *p.leftTangent;
    }
    const std::size_t n = points_.size();
    auto secant = [&](std::size_t a) {
        const float dx = points_[a + 1].x - points_[a].x;
        return dx > 0.0f ? (points_[a + 1].y - points_[a].y) / dx : 0.0f;
    };
    if (n < 2) {
        return 0.0f;
    }
    if (i == 0) {
        return secant(0);
    }
    if (i == n - 1) {
        return secant(n - 2);
    }
    const float before = secant(i - 1);
    const float after = secant(i);
    if (before * after <= 0.0f) {
        return 0.0f;
    }
    float m = (before + after) / 2.0f;
    // Bound the slope to three times either secant, which keeps the segment monotone.
    const float limit = 3.0f * std::min(std::abs(before), std::abs(after));
    if (std::abs(m) > limit) {
        m = std::copysign(limit, m);
    }
    return m;
}

float Curve::sample(float t) const {
    if (points_.empty()) {
        return 0.0f;
    }
    t = std::clamp(t, 0.0f, 1.0f);
    if (t <= points_.front().x) {
        return points_.front().y;
    }
    if (t >= points_.back().x) {
        return points_.back().y;
    }
    auto next = std::upper_bound(points_.begin(), points_.end(), t,
                                 [](float x, const Point& q) { return x < q.x; });
    const std::size_t i = static_cast<std::size_t>(next - points_.begin()) - 1;
    const Point& a = points_[i];
    const Point& b = points_[i + 1];
    const float dx = b.x - a.x;
    if (dx <= 0.0f) {
        return b.y;
    }
    const float s = (t - a.x) / dx;
    if (interpolation_ == Interpolation::Linear) {
        return a.y + (b.y - a.y) * s;
    }
    // Cubic Hermite on the segment, slopes scaled to the segment's width.
    const float m0 = slopeAt(i, true) * dx;
    const float m1 = slopeAt(i + 1, false) * dx;
    const float s2 = s * s;
    const float s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * a.y + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * b.y +
           (s3 - s2) * m1;
}

}  // namespace engine
