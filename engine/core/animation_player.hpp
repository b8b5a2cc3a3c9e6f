#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/animation.hpp"
#include "engine/core/node.hpp"
#include "engine/core/signal.hpp"

namespace engine {

// Plays one of its named animations at a time on the frame loop's time while in the tree.
class AnimationPlayer : public Node {
  public:
    explicit AnimationPlayer(std::string name = "AnimationPlayer");

    // Adds or replaces the animation of that name; the returned reference stays valid until the
    // animation is replaced or removed.
    Animation& addAnimation(std::string name, Animation animation = {});
    void removeAnimation(std::string_view name);
    Animation* animation(std::string_view name);
    bool hasAnimation(std::string_view name) const;
    std::vector<std::string> animationNames() const;

    // Starts the named animation from `fromTime` (its start by default) and applies its values
    // at once, whether it was playing or not. An unknown name is reported and ignored.
    void play(std::string_view name, double fromTime = 0.0);
    // Halts where it is; the values reached stay.
    void stop();
    bool isPlaying() const { return isProcessing(); }
    // The animation played last (kept after it finished or was stopped), or "".
    const std::string& currentAnimation() const { return current_; }
    double currentPosition() const { return position_; }
    // Moves the current animation to `time` and applies its values there.
    void seek(double time);
    // Applies the current animation's values at its current position at once (keys changed
    // since take effect now, not at the next frame).
    void applyNow();

    // A non-looping animation reached its end (not emitted by stop()).
    Signal<const std::string&> animationFinished;

    const char* typeName() const override { return "AnimationPlayer"; }

  protected:
    void process(double dt) override;

  private:
    std::map<std::string, std::unique_ptr<Animation>, std::less<>> animations_;
    std::string current_;
    double position_ = 0.0;
};

}  // namespace engine
