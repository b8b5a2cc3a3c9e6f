#pragma once

#include <cstddef>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "engine/core/easing.hpp"
#include "engine/core/node.hpp"
#include "engine/core/owner_lifetime.hpp"

namespace engine {

// What a value track can drive: a number, a 2D or 3D vector, or a colour (RGBA in 0..1).
using AnimValue = std::variant<float, glm::vec2, glm::vec3, glm::vec4>;

// One key of a value track: from its time on the track moves toward the next key along the
// key's transition.
struct AnimationKey {
    double time = 0.0;
    AnimValue value = 0.0f;
    Trans trans = Trans::Linear;
    Ease ease = Ease::InOut;
};

// A named keyframe animation: value tracks, each a setter on a target node and its keys.
// Keys stay changeable while the animation plays, so a colour flash can be given its colour
// just before it is played.
class Animation {
  public:
    using Setter = std::function<void(const AnimValue&)>;

    Animation() = default;
    explicit Animation(double length, bool loop = false) : length_(length), loop_(loop) {}

    // Without an explicit length the animation lasts until its last key.
    double length() const;
    void setLength(double length) { length_ = length; }
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }

    // The setter is skipped once `target` is destroyed; a null target means always live.
    std::size_t addTrack(const Node* target, Setter setter);
    std::size_t trackCount() const { return tracks_.size(); }
    // Keys are kept in time order; returns the key's index.
    std::size_t addKey(std::size_t track, double time, AnimValue value, Trans trans = Trans::Linear,
                       Ease ease = Ease::InOut);
    std::size_t keyCount(std::size_t track) const;
    // A wrong track or key index is reported and ignored.
    void setKeyValue(std::size_t track, std::size_t key, AnimValue value);
    const AnimValue* keyValue(std::size_t track, std::size_t key) const;

    // The track's value at `time` (held before the first key and after the last); null for a
    // track without keys.
    std::optional<AnimValue> sample(std::size_t track, double time) const;
    // Calls every live track's setter with its value at `time`.
    void apply(double time) const;

  private:
    struct Track {
        OwnerLifetime target;
        Setter setter;
        std::vector<AnimationKey> keys;
    };
    bool validTrack(std::size_t track) const;

    double length_ = -1.0;
    bool loop_ = false;
    std::vector<Track> tracks_;
};

}  // namespace engine
