/*
 * Drives Timer, Tween and AnimationPlayer through SceneTree::processFrame with chosen frame
 * lengths, so results depend on no real clock. Nodes sit under a screen in the tree, and their
 * setters and signals write into local variables that are checked between frames. Curve is sampled
 * directly, with no tree. Several cases destroy a target, or the emitting node itself, while its
 * work is pending or its handler is running.
 */
#include <gtest/gtest.h>

#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/core.hpp"

namespace engine {
namespace {

class TimingTest : public testing::Test {
  protected:
    // Must be declared before screen, whose initializer uses it; members are initialized in
    // declaration order.
    SceneTree tree;
    Node* screen = tree.root()->emplaceChild<Node>("screen");

    void frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) {
            tree.processFrame(dt);
        }
    }
};

TEST_F(TimingTest, TimerOneShotRepeatingAndAutostart) {
    auto* once = screen->emplaceChild<Timer>("once");
    once->setOneShot(true);
    auto* repeat = screen->emplaceChild<Timer>("repeat");
    repeat->setWaitTime(0.25);
    // Ownership is given up here so the timer can be configured while still outside the tree; the
    // unique_ptr built for addChild takes it back. It is never started by hand, so its timeouts
    // come from autostart.
    auto* automatic = std::make_unique<Timer>("auto").release();
    automatic->setAutostart(true);
    automatic->setWaitTime(0.3);
    int onceCount = 0, repeatCount = 0, autoCount = 0;
    once->timeout.connect([&] { ++onceCount; });
    repeat->timeout.connect([&] { ++repeatCount; });
    automatic->timeout.connect([&] { ++autoCount; });
    screen->addChild(std::unique_ptr<Node>(automatic));

    // The argument also replaces the stored wait time. Three frames of 0.1 leave 0.05, so the
    // fourth one fires.
    once->start(0.35);
    repeat->start();
    EXPECT_EQ(once->waitTime(), 0.35);
    frames(3);
    EXPECT_EQ(onceCount, 0);
    EXPECT_NEAR(once->timeLeft(), 0.05, 1e-9);
    frames(1);
    EXPECT_EQ(onceCount, 1);
    EXPECT_TRUE(once->isStopped());
    frames(6);  // 1.0 s in all: timeouts at 0.25, 0.5, 0.75, 1.0 with the overshoot carried
    EXPECT_EQ(onceCount, 1);
    EXPECT_EQ(repeatCount, 4);
    // With a wait of 0.3 the timeouts within 1.0 s fall at 0.3, 0.6 and 0.9.
    EXPECT_EQ(autoCount, 3);

    repeat->stop();
    frames(5);
    EXPECT_EQ(repeatCount, 4);
}

TEST_F(TimingTest, TweenInterpolatesWithDelayAndEndsExactly) {
    constexpr double dt = 0.125;  // exact in binary, so the frame where a step ends is certain
    auto* tween = screen->emplaceChild<Tween>();
    std::vector<float> values;
    glm::vec4 colour(0.0f);
    int completed = 0;
    tween->completed.connect([&] { ++completed; });
    // Runs from 0.1 to 0.3 over 0.5 s after a delay of 0.25 s, so it ends 0.75 s after start(), on
    // the sixth frame of 0.125.
    tween->interpolate<float>(
        screen, [&](const float& v) { values.push_back(v); }, 0.1f, 0.3f, 0.5, Trans::Linear,
        Ease::In, 0.25);
    tween->interpolate<glm::vec4>(
        screen, [&](const glm::vec4& c) { colour = c; }, glm::vec4(0, 0, 0, 1),
        glm::vec4(1, 0.5f, 0, 1), 0.25, Trans::Quad, Ease::Out);
    int called = 0;
    tween->interpolateCallback(screen, 0.25, [&] { ++called; });

    frames(1, dt);
    EXPECT_FALSE(tween->isActive());
    EXPECT_EQ(colour, glm::vec4(0.0f));  // nothing runs before start()
    tween->start();
    frames(1, dt);
    EXPECT_NEAR(colour.r, 0.75f, 1e-6f);  // quad out at half way
    EXPECT_TRUE(values.empty());          // still in its delay
    EXPECT_EQ(called, 0);
    frames(1, dt);
    EXPECT_EQ(colour, glm::vec4(1, 0.5f, 0, 1));
    EXPECT_EQ(called, 1);
    // At 0.25 s the delay has just run out, so the setter gets the start value.
    ASSERT_EQ(values.size(), 1u);
    EXPECT_FLOAT_EQ(values[0], 0.1f);
    frames(1, dt);
    ASSERT_EQ(values.size(), 2u);
    // A quarter of the way: 0.1 + 0.25 * 0.2 = 0.15.
    EXPECT_FLOAT_EQ(values[1], 0.15f);
    EXPECT_TRUE(tween->isActive());
    EXPECT_EQ(completed, 0);
    frames(3, dt);
    ASSERT_EQ(values.size(), 5u);
    // Compared exactly: the last step must deliver the target itself, not an interpolated value
    // close to it.
    EXPECT_EQ(values.back(), 0.3f);
    EXPECT_FALSE(tween->isActive());
    EXPECT_EQ(completed, 1);
    frames(3, dt);
    EXPECT_EQ(values.size(), 5u);
    EXPECT_EQ(completed, 1);
}

TEST_F(TimingTest, TweenStopsAndDropsWorkOfDestroyedTargets) {
    auto* tween = screen->emplaceChild<Tween>();
    Node* label = screen->emplaceChild<Node>("label");
    Node* other = screen->emplaceChild<Node>("other");
    int labelSteps = 0, otherSteps = 0, later = 0;
    tween->interpolate<float>(
        label, [&](const float&) { ++labelSteps; }, 0, 1, 1.0);
    tween->interpolate<float>(
        other, [&](const float&) { ++otherSteps; }, 0, 1, 1.0);
    tween->start();
    frames(2);
    // Covers two ways to lose work: stop() drops the steps of one target, and destroying a node
    // drops those aimed at it. Both counters then stay at the 2 steps of the first two frames.
    tween->stop(label);
    screen->detachChild(other).reset();
    frames(2);
    EXPECT_EQ(labelSteps, 2);
    EXPECT_EQ(otherSteps, 2);
    EXPECT_EQ(tween->pendingCount(), 0u);

    // stopAll drops everything: a later start() only runs what was added after.
    tween->interpolate<float>(
        label, [&](const float&) { ++labelSteps; }, 0, 1, 1.0);
    tween->stopAll();
    // A null target means no node's death can cancel this callback. With a delay of 0 it runs
    // once, not again on the second frame.
    tween->interpolateCallback(nullptr, 0.0, [&] { ++later; });
    tween->start();
    frames(2);
    EXPECT_EQ(labelSteps, 2);
    EXPECT_EQ(later, 1);

    // A callback that frees the tween's own widget at once.
    tween->interpolateCallback(nullptr, 0.1, [&] { screen->detachChild(tween).reset(); });
    tween->interpolateCallback(nullptr, 0.1, [&] { ++later; });
    tween->start();
    frames(2);
    EXPECT_EQ(screen->findChild("Tween"), nullptr);
    EXPECT_EQ(later, 1);
}

TEST_F(TimingTest, AnimationKeysChangedAtRunTimeLoopingAndFinish) {
    auto* player = screen->emplaceChild<AnimationPlayer>();
    glm::vec4 colour(1.0f);
    Animation& red = player->addAnimation("red");
    // The track's keys must hold glm::vec4, since std::get throws on another alternative.
    const auto track =
        red.addTrack(screen, [&](const AnimValue& v) { colour = std::get<glm::vec4>(v); });
    red.addKey(track, 0.0, glm::vec4(1));
    red.addKey(track, 0.2, glm::vec4(1, 0, 0, 1));
    red.addKey(track, 0.4, glm::vec4(1));
    std::vector<std::string> finished;
    player->animationFinished.connect([&](const std::string& n) { finished.push_back(n); });

    // Change the flash colour just before playing: keys 0 and 2.
    const glm::vec4 blue(0, 0, 1, 1);
    // The second argument is the key's index, not its time; key 1 at 0.2 s stays red.
    red.setKeyValue(track, 0, blue);
    red.setKeyValue(track, 2, blue);
    player->play("red");
    EXPECT_EQ(colour, blue);  // applied at once
    frames(1);
    // At 0.1 s the value is half way from blue to red, so both channels are 0.5.
    EXPECT_NEAR(colour.r, 0.5f, 1e-6f);
    EXPECT_NEAR(colour.b, 0.5f, 1e-6f);
    // A key changed while playing shows from the next applied value.
    red.setKeyValue(track, 1, glm::vec4(0, 1, 0, 1));
    // Evaluates again at the same position, now half way from blue to green, without advancing
    // time.
    player->applyNow();
    EXPECT_NEAR(colour.g, 0.5f, 1e-6f);
    // Brings the position to 0.4, the time of the last key, which ends the animation. Its name
    // remains readable through currentAnimation() afterwards.
    frames(3);
    EXPECT_EQ(colour, blue);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(finished, (std::vector<std::string>{"red"}));
    EXPECT_EQ(player->currentAnimation(), "red");

    red.setLoop(true);
    player->play("red");
    frames(9);  // 0.9 s: loops twice, never finishes
    EXPECT_TRUE(player->isPlaying());
    // 0.9 less two rounds of 0.4 leaves 0.1; the time past the end carries over into the next
    // round.
    EXPECT_NEAR(player->currentPosition(), 0.1, 1e-9);
    EXPECT_EQ(finished.size(), 1u);
    player->stop();
    EXPECT_FALSE(player->isPlaying());

    // Bad indexes and names are reported, not fatal.
    int errors = 0;
    // Counts one report for each of the three bad calls below: a key index out of range, an
    // unknown track and an unknown name.
    LogCapture capture([&](LogLevel, std::string_view, std::string_view) { ++errors; });
    red.setKeyValue(track, 7, blue);
    red.setKeyValue(3, 0, blue);
    player->play("missing");
    EXPECT_EQ(errors, 3);
    EXPECT_FALSE(player->isPlaying());
}

TEST(Curve, SmoothCurvesStayWithinTheirPointsAndLinearIsStraight) {
    Curve rising;
    rising.addPoint(0.0f, 0.0f);
    rising.addPoint(0.5f, 0.9f);
    rising.addPoint(1.0f, 1.0f);
    float last = -1.0f;
    // The slope drops from 1.8 to 0.2 at the middle point, where an unconstrained cubic could
    // swing above 1.0. The start value of -1 for last lets the first sample pass.
    for (int i = 0; i <= 100; ++i) {
        const float v = rising.sample(static_cast<float>(i) / 100.0f);
        EXPECT_GE(v, last);  // monotone: no bump past 1.0 after the steep part
        EXPECT_LE(v, 1.0f);
        last = v;
    }
    EXPECT_FLOAT_EQ(rising.sample(0.5f), 0.9f);
    EXPECT_FLOAT_EQ(rising.sample(-3.0f), 0.0f);
    EXPECT_FLOAT_EQ(rising.sample(7.0f), 1.0f);

    Curve straight(Curve::Interpolation::Linear);
    straight.addPoint(1.0f, 2.0f);
    straight.addPoint(0.0f, 0.0f);  // out of order on purpose
    // Sorted by position the line runs from (0, 0) to (1, 2), so 0.25 gives 0.5.
    EXPECT_FLOAT_EQ(straight.sample(0.25f), 0.5f);

    // Explicit tangents: flat ends give the smoothstep shape.
    Curve eased;
    eased.addPoint(0.0f, 0.0f, 0.0f, 0.0f);
    eased.addPoint(1.0f, 1.0f, 0.0f, 0.0f);
    // Smoothstep is 3t^2 - 2t^3, here 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(eased.sample(0.25f), 0.15625f, 1e-6f);
    // A curve without points samples as 0 instead of failing.
    EXPECT_EQ(Curve().sample(0.5f), 0.0f);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Widgets that remove themselves when their timer or animation ends, at once rather than at
// the frame's end: nothing may touch them after the handler returns.
TEST(SelfRemoval, TimerAndAnimationMayDestroyTheirOwnerInTheirHandler) {
    SceneTree tree;
    Node* screen = tree.root()->emplaceChild<Node>("screen");
    Node* pointer = screen->emplaceChild<Node>("pointer");
    auto* timer = pointer->emplaceChild<Timer>();
    timer->setOneShot(true);
    // The timer is a child of pointer, so this destroys the emitting timer while its timeout is
    // still being delivered.
    timer->timeout.connect(pointer, [&] { screen->detachChild(pointer).reset(); });
    timer->start(0.1);

    Node* banner = screen->emplaceChild<Node>("banner");
    auto* player = banner->emplaceChild<AnimationPlayer>();
    Animation& move = player->addAnimation("move");
    float x = 0.0f;
    move.addTrack(banner, [&](const AnimValue& v) { x = std::get<float>(v); });
    // Track 0 is the one just added, as the first of this animation. Values need the f suffix: a
    // key of another type would make std::get<float> throw.
    move.addKey(0, 0.0, 0.0f);
    move.addKey(0, 0.2, 1.0f);
    player->animationFinished.connect(
        banner, [&](const std::string&) { screen->detachChild(banner).reset(); });
    player->play("move");

    // Goes past both ends, 0.1 s for the timer and 0.2 s for the animation, so later frames also
    // run with the nodes gone.
    for (int i = 0; i < 4; ++i) {
        tree.processFrame(0.1);
    }
    EXPECT_EQ(screen->childCount(), 0u);
    // The final key must be applied before animationFinished is emitted, because the handler
    // destroys the player.
    EXPECT_EQ(x, 1.0f);
}

}  // namespace
}  // namespace engine
