#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/easing.hpp"
#include "engine/core/node.hpp"
#include "engine/core/signal.hpp"

namespace engine {

// Interpolations and timed callbacks run on the frame loop's time while the node is in the
// tree. Each is tied to a target node and dropped when that target is destroyed. Added
// interpolations wait for start(); once started, the tween runs everything it holds, including
// what is added later, until all of it is done, then reports completed.
class Tween : public Node {
  public:
    explicit Tween(std::string name = "Tween");

    // Calls `apply` with each interpolated value from `from` to `to`: once per frame, after
    // `delay` seconds, for `duration` seconds; the last call gets exactly `to`. Works for float
    // and the glm vectors (colours are glm::vec4). Use it for a property (apply is the setter)
    // and for an operation called with each value alike. A null target ties it to the tween.
    template <class T>
    void interpolate(const Node* target, std::type_identity_t<std::function<void(const T&)>> apply,
                     T from, T to, double duration, Trans trans = Trans::Linear,
                     Ease ease = Ease::InOut, double delay = 0.0) {
        auto step = [apply = std::move(apply), from, to](float e, bool end) {
            apply(end ? to : from + (to - from) * e);
        };
        add(target, std::move(step), duration, trans, ease, delay);
    }
    // Calls `fn` once, `delay` seconds after start.
    void interpolateCallback(const Node* target, double delay, std::function<void()> fn);

    void start();
    // Drops every interpolation and callback of `target`.
    void stop(const Node* target);
    // Drops everything; nothing of it resumes on the next start().
    void stopAll();
    // Runs exactly while it processes frames.
    bool isActive() const { return isProcessing(); }
    // Interpolations and callbacks still to run (of expired targets not counted).
    std::size_t pendingCount() const;

    // Emitted once everything the tween held has run.
    Signal<> completed;

    const char* typeName() const override { return "Tween"; }

  protected:
    void process(double dt) override;

  private:
    struct Step {
        std::weak_ptr<const void> target;
        std::function<void(float, bool)> apply;
        std::function<void()> callback;
        double elapsed = 0.0;
        double delay = 0.0;
        double duration = 0.0;
        Trans trans = Trans::Linear;
        Ease ease = Ease::InOut;
        bool done = false;
    };

    void add(const Node* target, std::function<void(float, bool)> apply, double duration,
             Trans trans, Ease ease, double delay);

    std::vector<std::shared_ptr<Step>> steps_;
};

}  // namespace engine
