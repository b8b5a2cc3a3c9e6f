/*
 * Advances a current animation by frame time and writes its values through Animation::apply().
 * play() sets current_ and position_ and turns processing on; process() then moves position_ on
 * each frame until it wraps or ends. current_ is a name looked up afresh at each use rather than a
 * kept pointer, so replacing an animation while it plays simply continues with the new one at the
 * same position.
 */
#include "engine/core/animation_player.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"

namespace engine {

AnimationPlayer::AnimationPlayer(std::string name) : Node(std::move(name)) {}

Animation& AnimationPlayer::addAnimation(std::string name, Animation animation) {
    auto& slot = animations_[std::move(name)];
    slot = std::make_unique<Animation>(std::move(animation));
    return *slot;
}

// Removing the current animation halts playback without emitting animationFinished; values already
// applied stay on their targets.
void AnimationPlayer::removeAnimation(std::string_view name) {
    auto it = animations_.find(name);
    if (it == animations_.end()) {
        return;
    }
    if (current_ == name) {
        setProcessing(false);
        current_.clear();
    }
    animations_.erase(it);
}

Animation* AnimationPlayer::animation(std::string_view name) {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : it->second.get();
}

bool AnimationPlayer::hasAnimation(std::string_view name) const {
    return animations_.find(name) != animations_.end();
}

std::vector<std::string> AnimationPlayer::animationNames() const {
    std::vector<std::string> names;
    for (const auto& [name, anim] : animations_) {
        names.push_back(name);
    }
    return names;
}

void AnimationPlayer::play(std::string_view name, double fromTime) {
    Animation* anim = animation(name);
    if (!anim) {
        logError("core", "no animation \"" + std::string(name) + "\" in \"" + this->name() + "\"");
        return;
    }
    current_ = std::string(name);
    position_ = std::clamp(fromTime, 0.0, anim->length());
    setProcessing(true);
    anim->apply(position_);
}

void AnimationPlayer::stop() {
    setProcessing(false);
}

void AnimationPlayer::seek(double time) {
    Animation* anim = animation(current_);
    if (!anim) {
        return;
    }
    position_ = std::clamp(time, 0.0, anim->length());
    anim->apply(position_);
}

void AnimationPlayer::applyNow() {
    seek(position_);
}

void AnimationPlayer::process(double dt) {
    Animation* anim = animation(current_);
    if (!anim) {
        stop();
        return;
    }
    const double length = anim->length();
    position_ += dt;
    if (position_ < length) {
        anim->apply(position_);
        return;
    }
    if (anim->loop() && length > 0.0) {
        // The remainder carries over, so the loop keeps its pace: at length 2.0, a position of 2.3
        // becomes 0.3 rather than 0.
        position_ = std::fmod(position_, length);
        anim->apply(position_);
        return;
    }
    position_ = length;
    // Processing goes off before the signal, so a handler that calls play() to chain another
    // animation is not switched off again afterwards.
    setProcessing(false);
    anim->apply(length);
    // The handler may well free this player (a banner removing itself); nothing after this.
    const std::string finished = current_;
    animationFinished.emit(finished);
}

}  // namespace engine
