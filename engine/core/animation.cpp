/*
 * An animation is a list of tracks, each with keys sorted by time and a setter that receives the
 * blended value. apply() samples every usable track at the given time and passes the result to its
 * setter. Sampling finds the two keys around the time, eases the fraction between them and mixes
 * their values. The animation keeps no playback position; the caller supplies the time.
 */
#include "engine/core/animation.hpp"

#include <algorithm>
#include <string>

#include "engine/core/log.hpp"

namespace engine {

namespace {
AnimValue mixValues(const AnimValue& a, const AnimValue& b, float e) {
    return std::visit(
        [&](const auto& from) -> AnimValue {
            using T = std::decay_t<decltype(from)>;
            // From 2 to 6 with e at 0.25 the result is 2 + 4 * 0.25 = 3.
            if (const T* to = std::get_if<T>(&b)) {
                return from + (*to - from) * e;
            }
            // Keys of different kinds cannot blend; hold the earlier one until the next key.
            return from;
        },
        a);
}
}  // namespace

double Animation::length() const {
    // A negative length_ means none was set: the end is then the latest last key of the tracks, or
    // 0 without keys.
    if (length_ >= 0.0) {
        return length_;
    }
    double end = 0.0;
    for (const auto& t : tracks_) {
        if (!t.keys.empty()) {
            end = std::max(end, t.keys.back().time);
        }
    }
    return end;
}

std::size_t Animation::addTrack(const Node* target, Setter setter) {
    Track t;
    // Only the target's lifetime is kept, so that apply() can skip the setter once the node is
    // gone.
    t.target = OwnerLifetime::of(target);
    t.setter = std::move(setter);
    tracks_.push_back(std::move(t));
    return tracks_.size() - 1;
}

bool Animation::validTrack(std::size_t track) const {
    if (track < tracks_.size()) {
        return true;
    }
    logError("core", "animation has no track " + std::to_string(track));
    return false;
}

std::size_t Animation::addKey(std::size_t track, double time, AnimValue value, Trans trans,
                              Ease ease) {
    if (!validTrack(track)) {
        return 0;
    }
    auto& keys = tracks_[track].keys;
    // A key with the time of existing ones goes after them: adding time 1 to keys at 0, 1 and 2
    // gives index 2. The key at 2 moves to index 3, so indices returned earlier may no longer fit.
    auto at = std::upper_bound(keys.begin(), keys.end(), time,
                               [](double t, const AnimationKey& k) { return t < k.time; });
    at = keys.insert(at, AnimationKey{time, std::move(value), trans, ease});
    return static_cast<std::size_t>(at - keys.begin());
}

std::size_t Animation::keyCount(std::size_t track) const {
    return track < tracks_.size() ? tracks_[track].keys.size() : 0;
}

void Animation::setKeyValue(std::size_t track, std::size_t key, AnimValue value) {
    if (!validTrack(track)) {
        return;
    }
    auto& keys = tracks_[track].keys;
    if (key >= keys.size()) {
        logError("core",
                 "animation track " + std::to_string(track) + " has no key " + std::to_string(key));
        return;
    }
    // Only the value changes, never the time, so the keys stay sorted.
    keys[key].value = std::move(value);
}

// The pointer leads into the track's key vector, so adding a key or a track can invalidate it.
const AnimValue* Animation::keyValue(std::size_t track, std::size_t key) const {
    if (track >= tracks_.size() || key >= tracks_[track].keys.size()) {
        return nullptr;
    }
    return &tracks_[track].keys[key].value;
}

std::optional<AnimValue> Animation::sample(std::size_t track, double time) const {
    if (track >= tracks_.size() || tracks_[track].keys.empty()) {
        return std::nullopt;
    }
    const auto& keys = tracks_[track].keys;
    // Times outside the keys hold the first or last value. This also ensures that the search below
    // has a key on both sides.
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](double t, const AnimationKey& k) { return t < k.time; });
    const AnimationKey& a = *(next - 1);
    const AnimationKey& b = *next;
    const double span = b.time - a.time;
    // With keys at 1 and 3, time 1.5 gives 0.25.
    const float t = span > 0.0 ? static_cast<float>((time - a.time) / span) : 1.0f;
    // The earlier key's transition and ease shape the stretch up to the next key; those of the
    // last key go unread.
    return mixValues(a.value, b.value, ease(a.trans, a.ease, t));
}

void Animation::apply(double time) const {
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        const Track& t = tracks_[i];
        if (!t.setter || !t.target.alive()) {
            continue;
        }
        // A track without keys yields nothing, so its target keeps its present value.
        if (auto v = sample(i, time)) {
            t.setter(*v);
        }
    }
}

}  // namespace engine
