#pragma once

namespace engine {

// The shape of a transition and the end it is applied to; together they map a linear progress
// 0..1 to an eased one (0 at 0, 1 at 1; back and elastic leave 0..1 on the way).
enum class Trans { Linear, Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Back, Elastic, Bounce };
enum class Ease { In, Out, InOut, OutIn };

// Progress t is clamped to 0..1 first, so a late frame never overshoots the end value.
float ease(Trans trans, Ease ease, float t);

}  // namespace engine
