/*
 * Raw pointer events go through a GestureRecogniser, and the gestures that come out are compared
 * with the expected ones. The main table turns each gesture into a short text, so a whole sequence
 * is checked for order, count and values at once. Every event carries a time given by the test, so
 * no result depends on a real clock. The recogniser remembers fingers between events, which is why
 * events must be fed in order and each run starts with a new one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/input.hpp"

namespace engine {
namespace {

using Kind = PointerEvent::Kind;

struct Step {
    Kind kind;
    int finger;
    float x, y;
    double time;
    // Signed and possibly fractional, and last so that only wheel rows need to give it. A step of
    // -2 comes out as two pinches of -40, not one of -80; two halves make one pinch, placed where
    // the second half happened.
    float wheel = 0.0f;
};

std::string describe(const GestureEvent& g) {
    std::ostringstream s;
    // Rounds to whole pixels, so the expected texts need no decimals.
    auto pt = [&](glm::vec2 v) { s << "(" << std::lround(v.x) << "," << std::lround(v.y) << ")"; };
    switch (g.kind) {
        case GestureEvent::Kind::SingleTap:
            s << "tap";
            pt(g.position);
            break;
        case GestureEvent::Kind::SingleTouch:
            // The number is how many fingers remain down after the event: 1 for a first press, 0
            // for the last release. A cancel is a release too, so cancelled is looked at only when
            // pressed is false.
            s << (g.pressed ? "down" : (g.cancelled ? "cancel" : "up")) << g.touches;
            pt(g.position);
            break;
        case GestureEvent::Kind::SingleDrag:
            s << "drag";
            pt(g.position);
            s << "by";
            pt(g.relative);
            break;
        case GestureEvent::Kind::MultiDrag:
            s << "multi" << g.touches;
            pt(g.position);
            s << "by";
            pt(g.relative);
            break;
        case GestureEvent::Kind::Pinch:
            s << "pinch" << std::lround(g.distanceChange);
            pt(g.position);
            break;
    }
    return s.str();
}

// One recogniser serves all steps, and a single event may yield no gesture, one or several; they
// are joined in the order returned.
std::vector<std::string> run(const std::vector<Step>& steps, bool fromMouse = false) {
    GestureRecogniser recogniser;
    std::vector<std::string> out;
    for (const Step& st : steps) {
        PointerEvent e;
        e.kind = st.kind;
        e.finger = st.finger;
        e.position = {st.x, st.y};
        e.wheelSteps = st.wheel;
        e.fromMouse = fromMouse;
        for (const auto& g : recogniser.feed(e, st.time)) {
            out.push_back(describe(g));
        }
    }
    return out;
}

// Motion is measured from the press. Moving 6 pixels reports nothing, and at 15 the drag begins
// with the full (15,0), so no motion is lost; after that even a move of (0,0) is reported. Once a
// drag has begun there is no tap, even if the finger returns to its start.
TEST(GestureRecogniser, SequencesFromRawEvents) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> expected;
    };
    // In the spreading case finger 1 goes from x 200 to 204, too little to report, then to 220:
    // the distance has grown from 100 to 120, hence pinch20 at the centre 160. Finger 0 moving to
    // 90 adds 10 and shifts the centre to 155. In the drag case one finger moving 30 moves the
    // centre 15, so each finger reports half. Lifting one of two fingers reports a fresh down1 for
    // the one that stays, and its later release is no tap.
    const std::vector<Case> cases = {
        {"a still press is a tap, its release reported first",
         {{Kind::Down, 0, 100, 200, 0.0}, {Kind::Up, 0, 100, 200, 0.1}},
         {"down1(100,200)", "up0(100,200)", "tap(100,200)"}},
        {"a little shake is still a tap at the press point",
         {{Kind::Down, 0, 100, 200, 0.0},
          {Kind::Move, 0, 104, 203, 0.05},
          {Kind::Up, 0, 105, 203, 0.2}},
         {"down1(100,200)", "up0(105,203)", "tap(100,200)"}},
        {"a long press is no tap",
         {{Kind::Down, 0, 100, 200, 0.0}, {Kind::Up, 0, 100, 200, 0.6}},
         {"down1(100,200)", "up0(100,200)"}},
        {"a drag starts past the threshold with all the motion so far",
         {{Kind::Down, 0, 100, 100, 0.0},
          {Kind::Move, 0, 106, 100, 0.02},
          {Kind::Move, 0, 115, 100, 0.04},
          {Kind::Move, 0, 120, 110, 0.06},
          {Kind::Move, 0, 120, 110, 0.08},
          {Kind::Up, 0, 120, 110, 0.1}},
         {"down1(100,100)", "drag(115,100)by(15,0)", "drag(120,110)by(5,10)",
          "drag(120,110)by(0,0)", "up0(120,110)"}},
        {"a drag that comes back where it began is no tap",
         {{Kind::Down, 0, 100, 100, 0.0},
          {Kind::Move, 0, 130, 100, 0.05},
          {Kind::Move, 0, 100, 100, 0.1},
          {Kind::Up, 0, 100, 100, 0.15}},
         {"down1(100,100)", "drag(130,100)by(30,0)", "drag(100,100)by(-30,0)", "up0(100,100)"}},
        {"two fingers spreading pinch around their centre",
         {{Kind::Down, 0, 100, 100, 0.0},
          {Kind::Down, 1, 200, 100, 0.01},
          {Kind::Move, 1, 204, 100, 0.02},
          {Kind::Move, 1, 220, 100, 0.03},
          {Kind::Move, 0, 90, 100, 0.04},
          {Kind::Up, 1, 220, 100, 0.05},
          {Kind::Move, 0, 95, 100, 0.06},
          {Kind::Up, 0, 95, 100, 0.07}},
         {"down1(100,100)", "pinch20(160,100)", "pinch10(155,100)", "down1(90,100)",
          "up0(95,100)"}},
        {"two fingers moving together drag as many",
         {{Kind::Down, 0, 100, 100, 0.0},
          {Kind::Down, 1, 200, 100, 0.0},
          {Kind::Move, 0, 100, 130, 0.02},
          {Kind::Move, 1, 200, 130, 0.03},
          {Kind::Up, 0, 100, 130, 0.04},
          {Kind::Up, 1, 200, 130, 0.05}},
         {"down1(100,100)", "multi2(150,115)by(0,15)", "multi2(150,130)by(0,15)", "down1(200,130)",
          "up0(200,130)"}},
        {"a second finger during a press spoils the tap",
         {{Kind::Down, 0, 100, 100, 0.0},
          {Kind::Down, 1, 300, 300, 0.05},
          {Kind::Up, 1, 300, 300, 0.1},
          {Kind::Up, 0, 100, 100, 0.15}},
         {"down1(100,100)", "down1(100,100)", "up0(100,100)"}},
        {"a cancelled touch reports a release and never taps",
         {{Kind::Down, 0, 50, 60, 0.0},
          {Kind::Cancel, 0, 50, 60, 0.1},
          {Kind::Up, 0, 50, 60, 0.12}},
         {"down1(50,60)", "cancel0(50,60)"}},
        {"moves and releases of fingers never pressed are ignored",
         {{Kind::Move, 0, 10, 10, 0.0}, {Kind::Up, 3, 10, 10, 0.1}},
         {}},
        {"wheel steps are pinches of 40 at the pointer, partial steps add up",
         {{Kind::Wheel, 0, 300, 200, 0.0, 1.0f},
          {Kind::Wheel, 0, 300, 200, 0.1, -2.0f},
          {Kind::Wheel, 0, 310, 200, 0.2, 0.5f},
          {Kind::Wheel, 0, 320, 200, 0.3, 0.5f}},
         {"pinch40(300,200)", "pinch-40(300,200)", "pinch-40(300,200)", "pinch40(320,200)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.steps), c.expected);
    }
}

// The mouse moves while nothing is pressed, before and after the click, and those moves must add
// nothing to the three gestures of the click.
TEST(GestureRecogniser, MouseClickIsATapAndHoverIsNothing) {
    EXPECT_EQ(run({{Kind::Move, 0, 5, 5, 0.0},
                   {Kind::Down, 0, 40, 50, 1.0},
                   {Kind::Up, 0, 40, 50, 1.1},
                   {Kind::Move, 0, 90, 90, 1.2}},
                  true),
              (std::vector<std::string>{"down1(40,50)", "up0(40,50)", "tap(40,50)"}));
}

TEST(GestureRecogniser, DenseScreensAllowALargerWobble) {
    GestureRecogniser dense(GestureRecogniser::Thresholds{}.scaledFor(3.0f));
    PointerEvent e;
    e.kind = Kind::Down;
    e.position = {100, 100};
    dense.feed(e, 0.0);
    e.kind = Kind::Move;
    e.position = {115, 110};  // 18 pixels: 6 points on a 3x screen
    EXPECT_TRUE(dense.feed(e, 0.05).empty());
    // The event keeps its last position, so the release is also about 18 pixels from the press and
    // still counts as a tap. At the default scale the table above already starts a drag at 15.
    e.kind = Kind::Up;
    const auto out = dense.feed(e, 0.1);
    // Stops the test before out[1] is read if the tap is missing; out[0] is the release.
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].kind, GestureEvent::Kind::SingleTap);
}

TEST(GestureRecogniser, SignalCarriesTheSameGesturesAndCountsTouches) {
    GestureRecogniser recogniser;
    std::vector<GestureEvent::Kind> seen;
    recogniser.recognised.connect([&](const GestureEvent& g) { seen.push_back(g.kind); });
    PointerEvent e;
    e.kind = Kind::Down;
    recogniser.feed(e, 0.0);
    e.finger = 1;
    recogniser.feed(e, 0.0);
    EXPECT_EQ(recogniser.activeTouches(), 2);
    recogniser.reset();
    EXPECT_EQ(recogniser.activeTouches(), 0);
    // Only the first press was signalled: the second finger raised the count to 2 without a
    // gesture, and reset() dropped both fingers without reporting a release.
    EXPECT_EQ(seen, (std::vector<GestureEvent::Kind>{GestureEvent::Kind::SingleTouch}));
}

}  // namespace
}  // namespace engine
