/*
 * Counts timeLeft_ down in process(), with the node's processing flag as the running state:
 * start() sets it and stop() clears it.
 */
#include "engine/core/timer.hpp"

#include <algorithm>

#include "engine/core/log.hpp"

namespace engine {

Timer::Timer(std::string name) : Node(std::move(name)) {}

void Timer::setWaitTime(double seconds) {
    if (!(seconds > 0.0)) {
        logWarn("core", "timer wait time must be positive; kept " + std::to_string(waitTime_));
        return;
    }
    waitTime_ = seconds;
}

void Timer::start(double seconds) {
    if (seconds > 0.0) {
        waitTime_ = seconds;
    }
    timeLeft_ = waitTime_;
    setProcessing(true);
}

void Timer::stop() {
    setProcessing(false);
}

void Timer::onReady() {
    if (autostart_ && isStopped()) {
        start();
    }
}

void Timer::process(double dt) {
    timeLeft_ -= dt;
    if (timeLeft_ > 0.0) {
        return;
    }
    if (oneShot_) {
        stop();
    } else {
        // One timeout per frame at most; a long frame does not fire a burst.
        timeLeft_ = std::max(timeLeft_ + waitTime_, 0.0);
        // With a wait of 1.0 and 0.2 left, dt 0.5 gives -0.3 and the next round starts at 0.7; dt
        // 3.0 overshoots a whole round, so a full 1.0 starts.
        if (timeLeft_ <= 0.0) {
            timeLeft_ = waitTime_;
        }
    }
    // Emitted last, so a handler's start() or stop() stands.
    timeout.emit();
}

}  // namespace engine
