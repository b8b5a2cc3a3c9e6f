#include <set>

#include <glm/geometric.hpp>

#include <glm/gtx/color_space.hpp>

#include "engine/core/animation_player.hpp"
#include "engine/io/translation_catalogue.hpp"
#include "engine/platform/platform_event.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/grid_container.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/explore/flag_node_2d.hpp"
#include "game/map/answer_colours.hpp"
#include "game/map/map_colour.hpp"
#include "game/map/menu_drop.hpp"
#include "game/quiz/answer_mark.hpp"
#include "game/quiz/button_small.hpp"
#include "game/quiz/country_name.hpp"
#include "game/quiz/guess_table.hpp"
#include "game/quiz/quiz_rules.hpp"
#include "game/quiz/time_panel.hpp"
#include "quiz_fixture.hpp"

namespace game::quiz {
namespace {

using testing::QuizFixture;

class ChoiceModesTest : public QuizFixture {
protected:
    std::vector<ButtonSmall*> shownButtons() {
        std::vector<ButtonSmall*> out;
        for (ButtonSmall* b : screen()->guessTable()->buttons()) {
            if (b->visible())
                out.push_back(b);
        }
        return out;
    }
    ButtonSmall* buttonOf(const std::string& key) {
        for (ButtonSmall* b : shownButtons()) {
            if (b->country == key)
                return b;
        }
        return nullptr;
    }
    ButtonSmall* wrongButton() {
        for (ButtonSmall* b : shownButtons()) {
            if (b->country != screen()->countryMain())
                return b;
        }
        ADD_FAILURE() << "every button names the asked country";
        return nullptr;
    }
    explore::FlagNode2d* flagOf(const std::string& key) {
        for (explore::FlagNode2d* f : flags()) {
            if (f->country == key)
                return f;
        }
        return nullptr;
    }
    glm::vec4 hintColour(map::MapCountryInst* c) {
        const auto* v = c->animations().animation("colorHint")->keyValue(0, 0);
        return std::get<glm::vec4>(*v);
    }
    void resize(int w, int h) {
        runtime_->handleEvent(engine::WindowResizedEvent{{w, h}});
        frames(3);
    }
};

TEST_F(ChoiceModesTest, SixDistinctChoicesHoldTheAskedCountryAndPressesCount) {
    QuizScreen& s = open(kSixCountry, "Europe", 500);
    EXPECT_EQ(s.countryNameLabel(), nullptr) << "the map shows what is asked";
    std::set<std::string> others;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round + 1));
        std::set<std::string> keys;
        for (ButtonSmall* b : shownButtons()) {
            keys.insert(b->country);
            EXPECT_EQ(b->lab().text(), b->country);
            EXPECT_TRUE(country(b->country)->hasTag("Europe"));
            if (b->country != s.countryMain())
                others.insert(b->country);
        }
        EXPECT_EQ(shownButtons().size(), 6u);
        EXPECT_EQ(keys.size(), 6u);
        EXPECT_EQ(keys.count(s.countryMain()), 1u);
        ButtonSmall* right = buttonOf(s.countryMain());
        ASSERT_NE(right, nullptr);
        // Pressing the button itself answers: its press is bound to this card.
        right->but().pressed.emit();
        seconds(QuizScreen::kButtonsPauseAfterRight + 0.02);
    }
    EXPECT_EQ(s.countClickYes(), 8);
    EXPECT_EQ(s.timePanel().currRound().text(), "8");
    // The other five come from the whole continent, answered countries included.
    EXPECT_GT(others.size(), 20u);
}

// Names are fitted once laid out: one line at 30, a name of two lines at 30 is set at 22; a turn
// of the window fits them again to their new width.
TEST_F(ChoiceModesTest, AnswerButtonNamesAreFittedToTheirButtons) {
    runtime_->catalogue().setLocale("ru");
    QuizScreen& s = open(kSixCountry, "Europe", 500);
    for (int i = 0; i < 12; ++i) {
        const bool landscape = i % 2 == 1;
        if (landscape)
            resize(960, 540);
        frames(3);
        for (ButtonSmall* b : shownButtons()) {
            SCOPED_TRACE(b->lab().shownText() + (landscape ? " in landscape" : " in portrait"));
            // At 30 a name keeps one line; one that needed two is set at 22.
            const float size = b->lab().font()->size();
            EXPECT_TRUE(size == 30.0f || size == 22.0f) << size;
            EXPECT_LE(b->lab().lineCount(), size == 30.0f ? 1u : 2u);
            EXPECT_EQ(b->lab().visibleLineCount(), b->lab().lineCount());
        }
        if (landscape)
            resize(540, 960);
        buttonOf(s.countryMain())->but().pressed.emit();
    }
}

TEST_F(ChoiceModesTest, FirstCardIsAskedInTheContinentViewTheNextOverItsCountry) {
    QuizScreen& s = open(kSixCountry, "Europe", 5);
    map::ContinentBase& map = s.continentBase();
    auto settle = [&] {
        for (int i = 0; i < 300 && map.focusGliding(); ++i)
            frames(1);
    };
    settle();
    // The first card: the continent's view, nearly every European centre in the window (Russia's
    // far in the east may lie beyond it).
    const glm::vec2 window = runtime_->ui().layoutScale().windowSize();
    int in = 0, all = 0;
    for (map::MapCountryInst* c : map.countries()) {
        if (!c->hasTag("Europe"))
            continue;
        const glm::vec2 p = map.camBase().project(c->cntr);
        ++all;
        in += p.x >= 0.0f && p.y >= 0.0f && p.x <= window.x && p.y <= window.y;
    }
    EXPECT_GE(in, 0.85 * all);
    // The next card's country comes to the middle of the map area, clear of the buttons.
    buttonOf(s.countryMain())->but().pressed.emit();
    settle();
    const glm::vec3 centre = country(s.countryMain())->cntr;
    const engine::Rect2 area = map.mapArea();
    const glm::vec2 p = map.camBase().project(centre);
    EXPECT_NEAR(p.x, area.position.x + 0.5f * area.size.x, 2.0f) << s.countryMain();
    EXPECT_NEAR(p.y, area.position.y + 0.5f * area.size.y, 0.15f * area.size.y) << s.countryMain();
    EXPECT_LT(p.y, s.guessTable()->column().globalRect().position.y *
                       runtime_->ui().layoutScale().scale());
}

TEST_F(ChoiceModesTest, WrongPressOnAnAnsweredCountryCountsButFlashesNothing) {
    QuizScreen& s = open(kSixCountry, "Europe", 5);
    global().set_setting("settings", "showHint", true);
    const std::string found = s.countryMain();
    buttonOf(found)->but().pressed.emit();
    seconds(1.0);
    const glm::vec4 foundColour = mult(country(found));

    // The same button pressed twice on the new card: both count, neither flashes.
    ButtonSmall* b = s.guessTable()->buttons().front();
    s.checkAnswerButtons(*b, found);
    s.checkAnswerButtons(*b, found);
    frames(1);
    EXPECT_EQ(s.countClickAll(), 3);
    EXPECT_EQ(s.wrongClickNum(), 0);
    EXPECT_EQ(countTagged(QuizScreen::kHintFlagTag), 0);
    EXPECT_EQ(country(found)->animations().currentAnimation(), "green");
    seconds(0.5);
    EXPECT_EQ(mult(country(found)), foundColour);

    // A country still in play flashes, raises the misses and shows its banner.
    ButtonSmall* wrong = wrongButton();
    const std::string wrongKey = wrong->country;
    wrong->but().pressed.emit();
    frames(1);
    EXPECT_EQ(s.countClickAll(), 4);
    EXPECT_EQ(s.wrongClickNum(), 1);
    EXPECT_EQ(country(wrongKey)->animations().currentAnimation(), "red");
    EXPECT_EQ(countTagged(QuizScreen::kHintFlagTag), 1);
    EXPECT_EQ(s.timePanel().scoreLabel().text(), "25");
}

TEST_F(ChoiceModesTest, DarkOrangeBlinkGivesWayToTheColourHintAfterTheThirdMiss) {
    QuizScreen& s = open(kSixCountry, "Europe", 5);
    map::MapCountryInst* asked = country(s.countryMain());
    seconds(0.2);
    EXPECT_NE(asked->animations().currentAnimation(), "colorHint") << "before the 0.3 s";
    seconds(0.2);
    EXPECT_EQ(asked->animations().currentAnimation(), "colorHint");
    EXPECT_EQ(hintColour(asked), map::AnswerColours::usual().highlight);

    ButtonSmall* wrong = wrongButton();
    wrong->but().pressed.emit();
    wrong->but().pressed.emit();
    seconds(0.5);
    EXPECT_EQ(hintColour(asked), map::AnswerColours::usual().highlight)
        << "two misses keep the orange";
    wrong->but().pressed.emit();
    seconds(0.2);
    EXPECT_EQ(hintColour(asked), map::AnswerColours::usual().highlight) << "before the wait ends";
    seconds(0.2);
    EXPECT_EQ(asked->animations().currentAnimation(), "colorHint");
    EXPECT_EQ(hintColour(asked), asked->modColor);
    EXPECT_NE(asked->modColor, map::AnswerColours::usual().highlight);

    // The answer ends the blink with the colour of three misses.
    buttonOf(asked->name())->but().pressed.emit();
    seconds(1.0);
    EXPECT_EQ(mult(asked), *map::parseColour("dbe737"));
}

// Right and wrong differ in shape on the buttons and the flags, in both colour modes: a cross
// stays on a wrong choice until the card changes, a check fades from the right one.
// The asked country keeps blinking through every change of style, in colours that stand out
// from its land: the usual dark orange, and blue where the land is as orange as it.
TEST_F(ChoiceModesTest, AskedCountryBlinksVisiblyOnEveryMapStyle) {
    QuizScreen& s = open(kSixCountry, "Europe", 5);
    map::MapCountryInst* asked = country(s.countryMain());
    seconds(0.4);
    auto expectVisibleBlink = [&](const std::string& style) {
        SCOPED_TRACE(style);
        frames(2);
        EXPECT_TRUE(asked->animations().isPlaying());
        EXPECT_EQ(asked->animations().currentAnimation(), "colorHint");
        const glm::vec4 land = asked->modColor;
        EXPECT_GE(map::colourDistance(hintColour(asked), land), 30.0f);
        const auto* flash = asked->animations().animation("colorHint")->keyValue(0, 1);
        EXPECT_GE(map::colourDistance(std::get<glm::vec4>(*flash), land), 20.0f);
    };
    for (const map::MenuDrop::Style& style : map::MenuDrop::colVar) {
        engine::Variant slots = engine::Variant::array();
        for (std::string_view c : style.colours)
            slots.push_back(std::string(c));
        slots.push_back(style.texture);
        global().set_setting("settings", "mapStyle", slots);
        s.customColorMap();
        expectVisibleBlink(std::string(style.key));
        if (style.key == "colorPal3") {
            EXPECT_NE(hintColour(asked), map::AnswerColours::usual().highlight)
                << "dark orange on orange land";
        } else if (style.key == "colorPal1") {
            EXPECT_EQ(hintColour(asked), map::AnswerColours::usual().highlight);
        }
    }
    s.setColorContinentMapTextured(2);
    expectVisibleBlink("texture 2");
    global().set_setting("settings", "color256", true);
    for (int i = 0; i < 4; ++i) {
        s.colorMap256();
        expectVisibleBlink("256 colours, pass " + std::to_string(i + 1));
    }
}

TEST_F(ChoiceModesTest, PressedButtonsAndTappedFlagsWearACheckOrACross) {
    auto markOf = [](engine::Control& holder) {
        return dynamic_cast<AnswerMark*>(holder.findChild(AnswerMark::kName));
    };
    auto shows = [](AnswerMark* m, const char* symbol) {
        return m && m->isVisibleInTree() && m->symbol().texturePath() == symbol;
    };
    for (const bool safe : {false, true}) {
        SCOPED_TRACE(safe ? "colour-safe" : "usual");
        global().set_setting("access", "colourSafe", safe);
        const map::AnswerColours answers = map::AnswerColours::of(safe, map::kWhite);

        QuizScreen& six = open(kSixCountry, "Europe", 5);
        ButtonSmall* wrong = wrongButton();
        wrong->but().pressed.emit();
        frames(1);
        EXPECT_TRUE(shows(&wrong->mark(), AnswerMark::kWrong));
        EXPECT_EQ(wrong->mark().symbol().selfModulate(), answers.markWrong);
        ButtonSmall* right = buttonOf(six.countryMain());
        right->but().pressed.emit();
        frames(1);
        EXPECT_TRUE(shows(&right->mark(), AnswerMark::kRight));
        EXPECT_EQ(right->mark().symbol().selfModulate(), answers.markRight);
        if (wrong != right) {
            EXPECT_FALSE(wrong->mark().isVisibleInTree()) << "the cross goes with its card";
        }
        seconds(AnswerMark::kRightFade + 0.1);
        EXPECT_FALSE(right->mark().isVisibleInTree()) << "the check fades with its press";

        QuizScreen& four = open(kFourGuessCountry, "Europe", 5);
        explore::FlagNode2d* other = nullptr;
        for (explore::FlagNode2d* f : flags()) {
            if (f->country != four.countryMain())
                other = f;
        }
        ASSERT_NE(other, nullptr);
        four.checkAnswerButton(other->country, other);
        frames(1);
        EXPECT_TRUE(shows(markOf(other->picture()), AnswerMark::kWrong));
        explore::FlagNode2d* asked = flagOf(four.countryMain());
        ASSERT_NE(asked, nullptr);
        four.checkAnswerButton(four.countryMain(), asked);
        frames(1);
        EXPECT_TRUE(shows(markOf(asked->picture()), AnswerMark::kRight));
    }
}

TEST_F(ChoiceModesTest, AnswerPanelFollowsTheWindowShape) {
    struct Case {
        int w, h;
        int columns;
        float position;
        float minHeight;
    };
    // 0.5625, 0.8, 1.0 and 1.78.
    const Case cases[] = {{540, 960, 2, -50.0f, 60.0f},
                          {800, 1000, 2, 0.0f, 50.0f},
                          {900, 900, 3, 0.0f, 50.0f},
                          {1920, 1080, 3, 0.0f, 50.0f}};
    QuizScreen& s = open(kSixCountry, "Europe", 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        resize(c.w, c.h);
        GuessTable& t = *s.guessTable();
        EXPECT_EQ(t.grid().columns(), c.columns);
        EXPECT_EQ(t.shape().position, c.position);
        for (ButtonSmall* b : t.buttons()) {
            EXPECT_EQ(b->customMinimumSize().y, c.minHeight);
            EXPECT_GE(b->size().y, c.minHeight);
        }
        // The panel stands over the time panel, raised by its position.
        const float gap = s.timePanel().globalRect().position.y - t.column().globalRect().end().y;
        EXPECT_NEAR(gap, 12.0f - c.position, 0.5f);
        EXPECT_EQ(t.buttons()[0]->globalRect().position.y,
                  t.buttons()[c.columns - 1]->globalRect().position.y);
        EXPECT_LT(t.buttons()[0]->globalRect().position.y,
                  t.buttons()[c.columns]->globalRect().position.y);
    }
}

// A one-country continent: one button, one flag, and the level still plays to its end.
TEST_F(ChoiceModesTest, AContinentOfFewerCountriesShowsAsManyChoicesAsItHas) {
    QuizScreen& six = open(kSixCountry, "Antarctica", 5);
    ASSERT_EQ(six.levCountryCount(), 1);
    ASSERT_EQ(shownButtons().size(), 1u);
    EXPECT_EQ(shownButtons()[0]->country, six.countryMain());
    EXPECT_EQ(six.guessTable()->buttons().size(), 6u);
    shownButtons()[0]->but().pressed.emit();
    seconds(1.1);
    EXPECT_EQ(tree().currentScreenName(), "endLevel");

    QuizScreen& four = open(kFourGuessCountry, "Antarctica", 5);
    frames(1);
    ASSERT_EQ(flags().size(), 1u);
    EXPECT_EQ(flags()[0]->country, four.countryMain());
    four.checkAnswerButton(four.countryMain(), flags()[0]);
    seconds(1.1);
    EXPECT_EQ(tree().currentScreenName(), "endLevel");
}

TEST_F(ChoiceModesTest, FourFlagsHangOverTheirCountriesSortedByDepth) {
    QuizScreen& s = open(kFourGuessCountry, "Europe", 5);
    frames(1);
    ASSERT_NE(s.countryNameLabel(), nullptr);
    EXPECT_EQ(s.countryNameLabel()->labName().text(), s.countryMain());
    const auto shown = flags();
    ASSERT_EQ(shown.size(), 4u);
    std::set<std::string> keys;
    float lastZ = -1e9f;
    for (explore::FlagNode2d* f : shown) {
        keys.insert(f->country);
        EXPECT_EQ(f->name(), f->country);
        const glm::vec3 c = country(f->country)->cntr;
        EXPECT_EQ(f->pos3d, glm::vec3(c.x, 0.0f, c.z));
        EXPECT_EQ(f->zpos, c.z);
        EXPECT_GE(f->zpos, lastZ) << "drawn in depth order";
        lastZ = f->zpos;
        EXPECT_TRUE(f->hasTag("Europe") || country(f->country)->hasTag("Europe"));
    }
    EXPECT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys.count(s.countryMain()), 1u);
    // The map answers nothing in this mode.
    s.checkAnswer(s.countryMain());
    EXPECT_EQ(s.countClickAll(), 0);
}

TEST_F(ChoiceModesTest, RightFlagDissolvesTheFlagsAndTheNextCardComesHalfASecondLater) {
    QuizScreen& s = open(kFourGuessCountry, "Europe", 5);
    frames(30);
    const std::string first = s.countryMain();
    explore::FlagNode2d* right = flagOf(first);
    ASSERT_NE(right, nullptr);
    s.checkAnswerButton(first, right);
    // A second tap on the right flag within the wait changes nothing.
    s.checkAnswerButton(first, right);
    frames(1);
    EXPECT_EQ(s.countClickAll(), 1);
    EXPECT_EQ(s.countClickYes(), 1);
    EXPECT_EQ(s.currentAnswer(), first);
    ASSERT_EQ(flags().size(), 1u) << "the three others go at once";
    EXPECT_EQ(flags()[0], right);
    // No tag marks the answered country; it flashes green and keeps its own colour.
    map::MapCountryInst* c = country(first);
    EXPECT_FALSE(c->hasTag(map::tags::kCorrectCountry));
    EXPECT_TRUE(c->hasTag(map::tags::kFirstMap));
    EXPECT_EQ(c->animations().currentAnimation(), "green2");
    EXPECT_EQ(c->materialName(), "mat" + first);
    seconds(0.15);
    EXPECT_LT(right->opacity(), 1.0f);
    seconds(0.2);
    EXPECT_EQ(s.countryMain(), first);
    seconds(0.15);
    EXPECT_TRUE(flagOf(first) == nullptr || flagOf(first) != right);
    EXPECT_NE(s.countryMain(), first);
    EXPECT_EQ(flags().size(), 4u);
    for (explore::FlagNode2d* f : flags())
        EXPECT_LT(f->opacity(), 0.5f) << "the new flags fade in";
    seconds(1.0);
    EXPECT_EQ(mult(c), c->modColor);
}

TEST_F(ChoiceModesTest, GreenFlashIsOfAValueDrawnAnewForEachAnswer) {
    QuizScreen& s = open(kFourGuessCountry, "Europe", 6);
    std::set<float> values;
    for (int round = 0; round < 5; ++round) {
        frames(1);
        map::MapCountryInst* c = country(s.countryMain());
        s.checkAnswerButton(s.countryMain(), flagOf(s.countryMain()));
        const auto* peak = c->animations().animation("green2")->keyValue(0, 1);
        const auto* hold = c->animations().animation("green2")->keyValue(0, 2);
        ASSERT_NE(peak, nullptr);
        const glm::vec4 green = std::get<glm::vec4>(*peak);
        EXPECT_EQ(std::get<glm::vec4>(*hold), green);
        EXPECT_EQ(std::get<glm::vec4>(*c->animations().animation("green2")->keyValue(0, 0)),
                  c->modColor);
        EXPECT_EQ(std::get<glm::vec4>(*c->animations().animation("green2")->keyValue(0, 3)),
                  c->modColor);
        const glm::vec3 hsv = glm::hsvColor(glm::vec3(green));
        EXPECT_NEAR(hsv.x, 108.0f, 0.5f);
        EXPECT_NEAR(hsv.y, 0.56f, 1e-3f);
        EXPECT_GE(hsv.z, 0.75f - 1e-4f);
        EXPECT_LE(hsv.z, 0.95f + 1e-4f);
        EXPECT_EQ(green.a, 1.0f);
        values.insert(hsv.z);
        seconds(0.6);
    }
    EXPECT_GT(values.size(), 1u);
}

TEST_F(ChoiceModesTest, WrongFlagTappedTwiceCountsTwiceAndTheThirdMissStartsTheHint) {
    QuizScreen& s = open(kFourGuessCountry, "Europe", 5);
    frames(1);
    explore::FlagNode2d* wrong = nullptr;
    for (explore::FlagNode2d* f : flags())
        wrong = f->country != s.countryMain() ? f : wrong;
    ASSERT_NE(wrong, nullptr);
    s.checkAnswerButton(wrong->country, wrong);
    s.checkAnswerButton(wrong->country, wrong);
    frames(1);
    EXPECT_EQ(s.countClickAll(), 2);
    EXPECT_EQ(s.wrongClickNum(), 2);
    EXPECT_EQ(flags().size(), 4u) << "a wrong flag stays";
    EXPECT_EQ(country(wrong->country)->animations().currentAnimation(), "red");
    map::MapCountryInst* asked = country(s.countryMain());
    s.checkAnswerButton(wrong->country, wrong);
    seconds(0.4);
    EXPECT_EQ(asked->animations().currentAnimation(), "colorHint");
    EXPECT_EQ(s.timePanel().scoreLabel().text(), "0");
    s.checkAnswerButton(s.countryMain(), flagOf(s.countryMain()));
    EXPECT_EQ(s.timePanel().scoreLabel().text(), "25");
    EXPECT_EQ(asked->animations().currentAnimation(), "green2");
}

}  // namespace
}  // namespace game::quiz
