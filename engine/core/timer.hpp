#pragma once

#include <string>

#include "engine/core/node.hpp"
#include "engine/core/signal.hpp"

namespace engine {

// Counts down on the frame loop's time while inside the tree and emits timeout when it runs
// out; a repeating timer starts its next round at once, carrying the overshoot.
class Timer : public Node {
  public:
    explicit Timer(std::string name = "Timer");

    double waitTime() const { return waitTime_; }
    void setWaitTime(double seconds);
    bool oneShot() const { return oneShot_; }
    void setOneShot(bool oneShot) { oneShot_ = oneShot; }
    // Starts by itself when it first enters the tree.
    bool autostart() const { return autostart_; }
    void setAutostart(bool autostart) { autostart_ = autostart; }

    // Starts (or restarts) with `seconds`, which also becomes the wait time when positive.
    void start(double seconds = -1.0);
    void stop();
    // Runs exactly while it processes frames.
    bool isStopped() const { return !isProcessing(); }
    double timeLeft() const { return isStopped() ? 0.0 : timeLeft_; }

    Signal<> timeout;

    const char* typeName() const override { return "Timer"; }

  protected:
    void onReady() override;
    void process(double dt) override;

  private:
    double waitTime_ = 1.0;
    double timeLeft_ = 0.0;
    bool oneShot_ = false;
    bool autostart_ = false;
};

}  // namespace engine
