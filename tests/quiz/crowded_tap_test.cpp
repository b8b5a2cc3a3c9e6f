#include <string>
#include <utility>
#include <vector>

#include "engine/platform/platform_event.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/map/crowd_fan.hpp"
#include "game/quiz/key_cursor.hpp"
#include "quiz_fixture.hpp"

namespace game::quiz {
namespace {

using testing::QuizFixture;

class CrowdedTapTest : public QuizFixture {
protected:
    // Opens a hard level and answers cards until `key` is asked (any card, for none).
    QuizScreen& askFor(const std::string& key, glm::ivec2 window,
                       const QuizMode& mode = kCountryByName) {
        runtime_->handleEvent(engine::WindowResizedEvent{window});
        QuizScreen& s = open(mode, "Europe", 1000);
        while (s.continentBase().focusGliding())
            frames(1);
        while (!key.empty() && !s.endGame() && s.countryMain() != key)
            s.checkAnswer(s.countryMain());
        EXPECT_TRUE(key.empty() || s.countryMain() == key);
        frames(2);
        return s;
    }
    glm::vec2 centreOf(const std::string& key) {
        map::ContinentBase& map = screen()->continentBase();
        return map.viewProjection().project(map.country(key)->cntr);
    }
    void tap(const engine::Control& c) {
        const engine::Rect2 r = c.globalRect();
        tapWindow(runtime_->ui().layoutScale().toWindow(r.position + r.size * 0.5f));
    }
    // The free part of the map, in window pixels.
    bool insideMap(glm::vec2 window) {
        const engine::Rect2 area = screen()->continentBase().mapArea();
        return area.contains(window);
    }
    // The middle of the centres of `keys` as the view shows them.
    glm::vec2 among(const std::vector<std::string>& keys) {
        glm::vec2 sum(0.0f);
        for (const std::string& key : keys)
            sum += centreOf(key);
        return sum / static_cast<float>(keys.size());
    }
    // Half way between Jersey and Guernsey, which lie under one fingertip in every start view.
    glm::vec2 channelIslands() { return 0.5f * (centreOf("Jersey") + centreOf("Guernsey")); }
    map::CrowdFan& fan() { return screen()->continentBase().crowdFan(); }
    std::vector<engine::Button*> fanButtons() {
        std::vector<engine::Button*> out;
        for (const auto& c : fan().children()) {
            if (auto* b = dynamic_cast<engine::Button*>(c.get()); b && !b->isQueuedForDeletion())
                out.push_back(b);
        }
        return out;
    }
};

// A tap among the Channel Islands or among the microstates of Italy offers the countries under
// the finger apart, each button a touch target inside the free part of the map; the button of
// the asked country answers it right, another one answers that one.
TEST_F(CrowdedTapTest, ACrowdedTapOffersTheCountriesApartAndTheChosenOneAnswers) {
    struct Case {
        std::string asked;
        // The tap lands in the middle of these countries' centres, wherever the view has put
        // them, moved by `nudge` layout units.
        std::vector<std::string> at;
        glm::vec2 nudge;
        std::vector<std::string> offered;
        std::string chosen;
        glm::ivec2 window;
    };
    const Case cases[] = {
        {"Jersey", {"Jersey", "Guernsey"}, {}, {"Jersey", "Guernsey"}, "Jersey", {540, 960}},
        {"Guernsey", {"Jersey", "Guernsey"}, {}, {"Jersey", "Guernsey"}, "Guernsey", {960, 540}},
        {"San Marino", {"San Marino", "Vatican City"}, {}, {"San Marino", "Vatican City", "Italy"},
         "San Marino", {540, 960}},
        // In landscape the start view parts San Marino from Rome and shows the city state as a
        // lone disc; a tap on the rim of its tap area, east of that disc, lands on Italy too.
        {"Vatican City", {"Vatican City"}, {0.85f * map::ContinentBase::kTapRadius, 0.0f},
         {"Vatican City", "Italy"}, "Vatican City", {960, 540}},
        // The first card, with no country answered yet: the choice is a wrong answer.
        {"", {"Jersey", "Guernsey"}, {}, {"Jersey", "Guernsey"}, "Guernsey", {540, 960}},
    };
    for (const Case& c : cases) {
        std::string where;
        for (const std::string& key : c.at)
            where += " " + key;
        SCOPED_TRACE(c.asked + ", tapped among" + where + ", chosen " + c.chosen);
        QuizScreen& s = askFor(c.asked, c.window);
        if (c.asked.empty()) {
            ASSERT_NE(s.countryMain(), c.chosen);
        }
        const int all = s.countClickAll(), yes = s.countClickYes();
        const glm::vec2 at = among(c.at) + c.nudge * s.continentBase().uiScale();
        ASSERT_TRUE(insideMap(at));
        tapWindow(at);
        ASSERT_TRUE(fan().isOpen());
        EXPECT_EQ(s.countClickAll(), all) << "the first tap answers nothing";
        for (const std::string& key : c.offered)
            EXPECT_NE(fan().button(key), nullptr) << key;
        map::ContinentBase& map = s.continentBase();
        const float ui = map.uiScale();
        const engine::Rect2 area{map.mapArea().position / ui, map.mapArea().size / ui};
        const auto buttons = fanButtons();
        for (engine::Button* b : buttons) {
            const engine::Rect2 r = b->globalRect();
            EXPECT_GE(r.size.x, map::CrowdFan::kMinTarget) << b->name();
            EXPECT_GE(r.size.y, map::CrowdFan::kMinTarget) << b->name();
            EXPECT_TRUE(r.position.x >= area.position.x && r.position.y >= area.position.y &&
                        r.end().x <= area.end().x && r.end().y <= area.end().y)
                << b->name() << " leaves the free part of the map";
            for (engine::Button* other : buttons) {
                const engine::Rect2 o = other->globalRect();
                const bool apart = other == b || r.end().x <= o.position.x ||
                                   o.end().x <= r.position.x || r.end().y <= o.position.y ||
                                   o.end().y <= r.position.y;
                EXPECT_TRUE(apart) << b->name() << " and " << other->name();
            }
        }
        ASSERT_NE(fan().button(c.chosen), nullptr);
        tap(*fan().button(c.chosen));
        EXPECT_FALSE(fan().isOpen());
        EXPECT_EQ(s.countClickAll(), all + 1);
        EXPECT_EQ(s.countClickYes(), yes + (c.chosen == c.asked ? 1 : 0));
        if (c.asked.empty()) {
            EXPECT_EQ(map.country(c.chosen)->animations().currentAnimation(), "red");
        }
    }
}

// Where one country alone lies under the finger the tap answers at once; a fan closes on a tap
// beside it, a pan or Escape, and answers nothing.
TEST_F(CrowdedTapTest, ALoneCountryAnswersAtOnceAndAFanClosesWithoutAnAnswer) {
    QuizScreen& s = askFor("Poland", {540, 960});
    const int yes = s.countClickYes();
    ASSERT_TRUE(insideMap(centreOf("Poland")));
    tapWindow(centreOf("Poland"));
    EXPECT_FALSE(fan().isOpen());
    EXPECT_EQ(s.countClickYes(), yes + 1);

    const int before = s.countClickAll();
    tapWindow(channelIslands());
    ASSERT_TRUE(fan().isOpen());
    tapWindow(channelIslands() + glm::vec2(0.0f, 300.0f));
    EXPECT_FALSE(fan().isOpen()) << "a tap beside the fan closes it";
    tapWindow(channelIslands());
    ASSERT_TRUE(fan().isOpen());
    // A pan moves the countries away from the buttons that point at them.
    for (const auto& [kind, at] : {std::pair{engine::PointerEvent::Kind::Down, 300.0f},
                                   std::pair{engine::PointerEvent::Kind::Move, 340.0f},
                                   std::pair{engine::PointerEvent::Kind::Move, 380.0f},
                                   std::pair{engine::PointerEvent::Kind::Up, 380.0f}}) {
        engine::PointerEvent e;
        e.kind = kind;
        e.position = {at, 700.0f};
        runtime_->handleEvent(e);
        frames(1);
    }
    EXPECT_FALSE(fan().isOpen()) << "a pan closes it";
    seconds(1.5);
    tapWindow(channelIslands());
    ASSERT_TRUE(fan().isOpen());
    engine::KeyEvent escape;
    escape.key = engine::KeyEvent::Key::Escape;
    escape.pressed = true;
    runtime_->handleEvent(escape);
    frames(1);
    EXPECT_FALSE(fan().isOpen()) << "Escape closes it";
    EXPECT_EQ(tree().currentScreen(), &s) << "and goes no further back";
    EXPECT_EQ(s.countClickAll(), before);
}

// The fan never shows what the card asks: flags where the card names the country, names where
// it shows the flag; and the modes that answer elsewhere than on the map offer no fan at all.
TEST_F(CrowdedTapTest, TheFanOffersFlagsOrNamesAsTheCardAsksAndOnlyWhereTheMapAnswers) {
    struct Case {
        QuizMode mode;
        bool fan;
        bool flags;
    };
    for (const Case c : {Case{kCountryByName, true, true}, Case{kCapitalCountry, true, true},
                         Case{kFlagCountry, true, false}, Case{kFourGuessCountry, false, false},
                         Case{kSixCountry, false, false}}) {
        SCOPED_TRACE(std::string(c.mode.screen));
        askFor("", {540, 960}, c.mode);
        tapWindow(channelIslands());
        ASSERT_EQ(fan().isOpen(), c.fan);
        if (!c.fan)
            continue;
        for (engine::Button* b : fanButtons()) {
            EXPECT_EQ(b->findChild("flag") != nullptr, c.flags) << b->name();
            EXPECT_EQ(b->text().empty(), c.flags) << b->name();
        }
    }
}

// Enter answers the country under the keyboard's cursor, not a choice of a fan the pointer left
// open, and the fan goes with the answer.
TEST_F(CrowdedTapTest, EnterAnswersTheCursorsCountryPastAnOpenFan) {
    QuizScreen& s = askFor("Jersey", {540, 960});
    auto press = [&](engine::KeyEvent::Key key) {
        engine::KeyEvent e;
        e.key = key;
        e.pressed = true;
        runtime_->handleEvent(e);
        frames(1);
    };
    press(engine::KeyEvent::Key::Right);
    const auto* cursor = s.pointerLayer().getNodeAs<KeyCursor>(KeyCursor::kName);
    ASSERT_TRUE(cursor);
    seconds(1.5);  // the map's glide to the cursor ends
    tapWindow(channelIslands());
    ASSERT_TRUE(fan().isOpen());
    const int all = s.countClickAll();
    const int yes = s.countClickYes();
    const bool right = cursor->country == "Jersey";
    press(engine::KeyEvent::Key::Enter);
    EXPECT_EQ(s.countClickAll(), all + 1) << "one answer, " << cursor->country;
    EXPECT_EQ(s.countClickYes(), yes + (right ? 1 : 0));
    EXPECT_FALSE(fan().isOpen());
}

}  // namespace
}  // namespace game::quiz
