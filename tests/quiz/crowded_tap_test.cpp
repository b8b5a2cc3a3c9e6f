#include <string>
#include <utility>
#include <vector>

#include "engine/platform/platform_event.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/map/crowd_fan.hpp"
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
        // The tap lands half way between these two, wherever the view has put them.
        std::string between, and_;
        std::vector<std::string> offered;
        std::string chosen;
        glm::ivec2 window;
    };
    const Case cases[] = {
        {"Jersey", "Jersey", "Guernsey", {"Jersey", "Guernsey"}, "Jersey", {540, 960}},
        {"Guernsey", "Jersey", "Guernsey", {"Jersey", "Guernsey"}, "Guernsey", {960, 540}},
        {"San Marino", "San Marino", "Vatican City", {"San Marino", "Vatican City", "Italy"},
         "San Marino", {540, 960}},
        // Lying on its side, the start view stands close enough to set these two a finger
        // apart; standing, they share one fingertip.
        {"Vatican City", "San Marino", "Vatican City", {"San Marino", "Vatican City"},
         "Vatican City", {540, 960}},
        // The first card, with no country answered yet: the choice is a wrong answer.
        {"", "Jersey", "Guernsey", {"Jersey", "Guernsey"}, "Guernsey", {540, 960}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked + ", tapped between " + c.between + " and " + c.and_ + ", chosen " +
                     c.chosen);
        QuizScreen& s = askFor(c.asked, c.window);
        if (c.asked.empty()) {
            ASSERT_NE(s.countryMain(), c.chosen);
        }
        const int all = s.countClickAll(), yes = s.countClickYes();
        tapWindow(0.5f * (centreOf(c.between) + centreOf(c.and_)));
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
    // Poland: far from every other centre and well inside the map (Iceland, at the edge of
    // the start view, lies under the tilt slider).
    QuizScreen& s = askFor("Poland", {540, 960});
    const int yes = s.countClickYes();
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

}  // namespace
}  // namespace game::quiz
