#include "engine/core/tween.hpp"

#include <algorithm>

namespace engine {

Tween::Tween(std::string name) : Node(std::move(name)) {}

void Tween::add(const Node* target, std::function<void(float, bool)> apply, double duration,
                Trans trans, Ease ease, double delay) {
    auto s = std::make_shared<Step>();
    s->target = (target ? target : this)->lifetime();
    s->apply = std::move(apply);
    s->duration = std::max(0.0, duration);
    s->delay = std::max(0.0, delay);
    s->trans = trans;
    s->ease = ease;
    steps_.push_back(std::move(s));
}

void Tween::interpolateCallback(const Node* target, double delay, std::function<void()> fn) {
    add(target, {}, 0.0, Trans::Linear, Ease::InOut, delay);
    steps_.back()->callback = std::move(fn);
}

void Tween::start() {
    setProcessing(true);
}

void Tween::stop(const Node* target) {
    if (!target) {
        return;
    }
    const auto life = target->lifetime().lock();
    for (auto& s : steps_) {
        if (s->target.lock() == life) {
            s->done = true;
        }
    }
    std::erase_if(steps_, [](const std::shared_ptr<Step>& s) { return s->done; });
}

void Tween::stopAll() {
    for (auto& s : steps_) {
        s->done = true;
    }
    steps_.clear();
    setProcessing(false);
}

std::size_t Tween::pendingCount() const {
    return static_cast<std::size_t>(std::count_if(
        steps_.begin(), steps_.end(),
        [](const std::shared_ptr<Step>& s) { return !s->done && !s->target.expired(); }));
}

void Tween::process(double dt) {
    // A step may stop this tween, add to it or destroy it (a widget removing itself when its
    // fade ends), so walk a snapshot and check after every call that the tween still exists.
    const std::weak_ptr<const void> self = lifetime();
    std::vector<std::shared_ptr<Step>> snapshot = steps_;
    for (auto& s : snapshot) {
        if (s->done) {
            continue;
        }
        if (s->target.expired()) {
            s->done = true;
            continue;
        }
        s->elapsed += dt;
        if (s->elapsed < s->delay) {
            continue;
        }
        if (s->callback) {
            s->done = true;
            s->callback();
        } else {
            const double t = s->duration > 0.0 ? (s->elapsed - s->delay) / s->duration : 1.0;
            if (t >= 1.0) {
                s->done = true;
            }
            s->apply(ease(s->trans, s->ease, static_cast<float>(t)), s->done);
        }
        if (self.expired()) {
            return;
        }
    }
    std::erase_if(steps_, [](const std::shared_ptr<Step>& s) { return s->done; });
    // A step may have stopped the tween already, which then reports nothing.
    if (steps_.empty() && isActive()) {
        setProcessing(false);
        completed.emit();
    }
}

}  // namespace engine
