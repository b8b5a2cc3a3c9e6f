#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace engine {

// A curve over 0..1 made of points, sampled at a parameter. Between points it is either a
// straight line or a smooth cubic; a point may carry its own tangents (slopes dy/dx on its left
// and right), else a smooth curve takes slopes that never overshoot its points (monotone
// cubic), so a rising set of points gives a curve that only rises. Before the first point and
// after the last the curve holds their values.
class Curve {
  public:
    enum class Interpolation { Linear, Smooth };
    struct Point {
        float x = 0.0f;
        float y = 0.0f;
        std::optional<float> leftTangent;
        std::optional<float> rightTangent;
    };

    explicit Curve(Interpolation interpolation = Interpolation::Smooth)
        : interpolation_(interpolation) {}

    Interpolation interpolation() const { return interpolation_; }
    void setInterpolation(Interpolation interpolation) { interpolation_ = interpolation; }

    // Points are kept in order of x; x is clamped to 0..1. Returns the point's index.
    std::size_t addPoint(float x, float y);
    std::size_t addPoint(float x, float y, float leftTangent, float rightTangent);
    void clear() { points_.clear(); }
    const std::vector<Point>& points() const { return points_; }

    // t is clamped to 0..1; an empty curve gives 0.
    float sample(float t) const;

  private:
    std::size_t insert(Point p);
    float slopeAt(std::size_t i, bool right) const;

    Interpolation interpolation_;
    std::vector<Point> points_;
};

}  // namespace engine
