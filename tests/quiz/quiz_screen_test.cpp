#include <algorithm>
#include <set>

#include "engine/core/animation_player.hpp"
#include "engine/io/translation_catalogue.hpp"
#include "engine/platform/headless/headless_platform.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/map/cam_tilt.hpp"
#include "game/map/circl_pointer.hpp"
#include "game/map/map_colour.hpp"
#include "game/map/zoom_but.hpp"
#include "game/menus/menu_type.hpp"
#include "game/quiz/country_name.hpp"
#include "game/quiz/first_line.hpp"
#include "game/quiz/flag_detail_banner2.hpp"
#include "game/quiz/quiz_rules.hpp"
#include "game/quiz/time_panel.hpp"
#include "game/state/country_data.hpp"
#include "game/state/first_lines.hpp"
#include "quiz_fixture.hpp"

namespace game::quiz {
namespace {

using testing::QuizFixture;

glm::vec4 hex(const char* h) {
    return *map::parseColour(h);
}

class QuizScreenTest : public QuizFixture {};

TEST_F(QuizScreenTest, LevelEndsOneSecondAfterTheLastOfItsRounds) {
    QuizScreen& s = open(kCountryByName, "Europe", 4);
    EXPECT_EQ(s.levCountryCount(), 4);
    EXPECT_EQ(s.timePanel().allRound().text(), "4");
    EXPECT_EQ(s.timePanel().currRound().text(), "0");
    std::set<std::string> asked;
    for (int i = 0; i < 4; ++i) {
        ASSERT_FALSE(s.endGame());
        EXPECT_EQ(s.countryNameLabel()->labName().text(), s.countryMain());
        asked.insert(s.countryMain());
        answer();
        frames(1);
    }
    EXPECT_EQ(asked.size(), 4u) << "a country was asked twice";
    EXPECT_TRUE(s.endGame());
    EXPECT_EQ(s.timePanel().currRound().text(), "4");
    // Taps during the end wait change nothing.
    s.checkAnswer(wrongCountry());
    EXPECT_EQ(s.countClickAll(), 4);

    seconds(0.9);
    EXPECT_EQ(tree().currentScreenName(), "countryByName");
    seconds(0.2);
    EXPECT_EQ(tree().currentScreenName(), "endLevel");
    EXPECT_EQ(global().levelScore, 100.0);
    EXPECT_TRUE(global().submitScore);
    EXPECT_EQ(global().sceneAdLoad, "countryByName");
    // The clock ran through the end wait.
    EXPECT_GE(global().levelTime, 1000);
    EXPECT_EQ(global().get_setting("player", "scoreDict")["Europe"]["countryNameeasy"], 100.0);
}

// The cards and the map controls stand beside the map area the level opens on, in a standing
// and a lying window, so the continent's land is not under them.
TEST_F(QuizScreenTest, CardsAndMapControlsLeaveTheStartViewFree) {
    global().set_setting("settings", "zoomBut", true);
    for (glm::ivec2 window : {glm::ivec2(540, 960), glm::ivec2(960, 540)}) {
        runtime_->headless()->setWindowSize(window);
        frames(1);
        QuizScreen& s = open(kCountryByName, "Europe", 3);
        frames(2);
        const engine::Rect2 area = s.continentBase().mapArea();
        const float scale = runtime_->ui().layoutScale().scale();
        auto inWindow = [scale](const engine::Control& c) {
            const engine::Rect2 r = c.globalRect();
            return engine::Rect2{r.position * scale, r.size * scale};
        };
        const std::vector<const engine::Control*> beside{&s.camTilt(), &s.zoomBut(),
                                                          &s.timePanel(), s.countryNameLabel()};
        for (const engine::Control* c : beside) {
            ASSERT_TRUE(c->isVisibleInTree()) << c->name();
            const engine::Rect2 r = inWindow(*c);
            const bool apart = r.end().x <= area.position.x + 0.5f ||
                               r.position.x >= area.end().x - 0.5f ||
                               r.end().y <= area.position.y + 0.5f ||
                               r.position.y >= area.end().y - 0.5f;
            EXPECT_TRUE(apart) << c->name() << " over the map area in " << window.x << "x"
                               << window.y;
        }
    }
}

// Easy asks the half of the continent players know best, the largest by land area, in a new
// order each run; hard asks every country.
TEST_F(QuizScreenTest, EasyAsksTheLargerHalfOfTheContinentShuffledAndHardAsksAll) {
    const CountryData data(runtime_->resources());
    std::vector<const CountryRecord*> europe;
    for (const CountryRecord& r : data.records()) {
        if (r.cont == "Europe")
            europe.push_back(&r);
    }
    std::sort(europe.begin(), europe.end(),
              [](const CountryRecord* a, const CountryRecord* b) { return a->area > b->area; });
    const int easy = menus::MenuType::levelSize(static_cast<int>(europe.size()), true);
    ASSERT_EQ(easy, 26);
    std::set<std::string> largest;
    for (int i = 0; i < easy; ++i)
        largest.insert(europe[static_cast<std::size_t>(i)]->key);

    std::vector<std::vector<std::string>> orders;
    for (const std::uint64_t seed : {11u, 12u}) {
        restart(seed);
        QuizScreen& s = open(kCountryByName, "Europe", easy);
        std::vector<std::string> cards{s.countryMain()};
        cards.insert(cards.end(), s.cardQueue().begin(), s.cardQueue().end());
        EXPECT_EQ(std::set<std::string>(cards.begin(), cards.end()), largest);
        EXPECT_EQ(cards.size(), largest.size());
        EXPECT_FALSE(largest.count("Jersey") || largest.count("Monaco") ||
                     largest.count("Gibraltar"));
        orders.push_back(cards);
    }
    EXPECT_NE(orders[0], orders[1]) << "the easy cards come in a new order each run";

    QuizScreen& hard = open(kCountryByName, "Europe",
                            menus::MenuType::levelSize(static_cast<int>(europe.size()), false));
    EXPECT_EQ(hard.cardQueue().size() + 1, europe.size());
}

// A mode's first level shows one line under the card saying what to do, until the first right
// answer; the next level of that mode, also after a restart, shows none; another mode's first
// level shows its own.
TEST_F(QuizScreenTest, TheFirstLineShowsInAModesFirstLevelOnly) {
    auto line = [this]() -> FirstLine* {
        return screen()->getNodeAs<FirstLine>("UI/Scene/firstLine");
    };
    QuizScreen& s = open(kCapitalCountry, "Europe", 3);
    ASSERT_NE(line(), nullptr);
    EXPECT_TRUE(line()->isVisibleInTree());
    EXPECT_EQ(line()->label().text(), "tap the country whose capital this is");
    // Under the card, clear of it.
    const engine::Rect2 card = s.countryNameLabel()->globalRect();
    EXPECT_GE(line()->globalRect().position.y, card.position.y + card.size.y);
    s.checkAnswer(wrongCountry());
    EXPECT_TRUE(line()->isVisibleInTree()) << "a wrong answer keeps the line";
    const std::string asked = s.countryMain();
    answer();
    ASSERT_NE(s.countryMain(), asked);
    EXPECT_FALSE(line()->isVisibleInTree());

    restart(11);
    open(kCapitalCountry, "Europe", 3);
    EXPECT_FALSE(line()->isVisibleInTree()) << "never again after the first level";
    open(kSixCountry, "Europe", 3);
    EXPECT_TRUE(line()->isVisibleInTree());
    EXPECT_EQ(line()->label().text(), "choose the name of the highlighted country");
}

TEST_F(QuizScreenTest, LevelSizeAboveTheContinentGivesOneRoundPerCountry) {
    QuizScreen& s = open(kCountryByName, "Europe", 500);
    int europe = 0;
    for (auto* c : s.continentBase().countries())
        europe += c->hasTag("Europe") ? 1 : 0;
    EXPECT_EQ(s.levCountryCount(), europe);
    EXPECT_EQ(s.timePanel().allRound().text(), std::to_string(europe));
}

// The answer colour follows the wrong taps before the right one; the exclusion screen paints
// its grey, both as the colour and as the one kept through restyles.
TEST_F(QuizScreenTest, AnswerColourAndAccuracyFollowTheWrongTapsOfTheRound) {
    struct Case {
        const QuizMode* mode;
        int wrong;
        const char* colour;
        const char* accuracy;
    };
    const Case cases[] = {
        {&kCountryByName, 0, "8aba2a", "100"}, {&kCountryByName, 1, "c2d15b", "50"},
        {&kCountryByName, 2, "dbe737", "33"},  {&kCountryByName, 4, "dbe737", "20"},
        {&kBlastCountry, 0, "8aba2a", "100"},  {&kBlastCountry, 1, "c2d15b", "50"},
        {&kBlastCountry, 2, "dbe737", "33"},   {&kCapitalCountry, 1, "c2d15b", "50"},
        {&kFlagCountry, 2, "dbe737", "33"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode->screen) + " after " + std::to_string(c.wrong));
        QuizScreen& s = open(*c.mode, "Europe", 3);
        const std::string key = s.countryMain();
        for (int i = 0; i < c.wrong; ++i)
            s.checkAnswer(wrongCountry());
        answer();
        seconds(1.0);
        glm::vec4 expected = hex(c.colour);
        if (c.mode->paint == AnswerPaint::Grey)
            expected = rules::greyOf(expected);
        map::MapCountryInst* found = country(key);
        EXPECT_EQ(mult(found), expected);
        EXPECT_EQ(found->modColorGreen, expected);
        EXPECT_TRUE(found->hasTag(map::tags::kCorrectCountry));
        EXPECT_FALSE(found->hasTag(map::tags::kFirstMap));
        EXPECT_EQ(found->materialName(), "mat" + key);
        EXPECT_EQ(s.timePanel().scoreLabel().text(), c.accuracy);
        EXPECT_EQ(s.wrongClickNum(), 0);
    }
}

TEST_F(QuizScreenTest, GreysOfExclusionSurviveARestyle) {
    QuizScreen& s = open(kBlastCountry, "Europe", 3);
    const std::string key = s.countryMain();
    answer();
    seconds(1.0);
    s.setColorContinentMapTextured(2);
    s.customColorMap();
    const float grey = 122.0f / 255.0f;
    EXPECT_NEAR(mult(country(key)).r, grey, 1e-6f);
    EXPECT_NEAR(mult(country(key)).g, grey, 1e-6f);
    EXPECT_NEAR(mult(country(key)).b, grey, 1e-6f);
}

// Colour-safe, an answer takes the blue that stands out from its land and keeps its shade of
// misses through every restyle: dark on the sand, light on dark brown, dark again on the
// 256 light colours and on a texture.
TEST_F(QuizScreenTest, ColourSafeAnswersFollowTheLandThroughRestyles) {
    global().set_setting("access", "colourSafe", true);
    QuizScreen& s = open(kCountryByName, "Europe", 3);
    const std::string key = s.countryMain();
    s.checkAnswer(wrongCountry());
    answer();
    seconds(1.0);
    const auto onSand = map::AnswerColours::colourSafe(hex("ebd497"));
    EXPECT_EQ(mult(country(key)), onSand.rightAfter(1));

    global().set_setting("settings", "mapStyle",
                         engine::Variant::array({"#4f3f32", "#493728", "#181b1e", "#676767",
                                                 "#dcdcdc", 1}));
    s.customColorMap();
    const auto onBrown = map::AnswerColours::colourSafe(hex("4f3f32"));
    EXPECT_EQ(mult(country(key)), onBrown.rightAfter(1));
    EXPECT_GT(map::lightness(mult(country(key))), 75.0f);

    global().set_setting("settings", "color256", true);
    s.colorMap256();
    EXPECT_LT(map::lightness(mult(country(key))), 40.0f);
    global().set_setting("settings", "color256", false);
    s.setColorContinentMapTextured(2);
    EXPECT_EQ(mult(country(key)), map::AnswerColours::colourSafe(map::kWhite).rightAfter(1));
}

TEST_F(QuizScreenTest, ThirdWrongTapStartsTheColourHintAfterAWaitAndEveryFurtherOneAgain) {
    QuizScreen& s = open(kCountryByName, "Europe", 3);
    map::MapCountryInst* asked = country(s.countryMain());
    s.checkAnswer(wrongCountry());
    s.checkAnswer(wrongCountry());
    EXPECT_EQ(s.wrongClickNum(), 2);
    seconds(0.5);
    EXPECT_NE(asked->animations().currentAnimation(), "colorHint");
    s.checkAnswer(wrongCountry());
    EXPECT_EQ(s.wrongClickNum(), 2) << "held at 2";
    seconds(0.2);
    EXPECT_NE(asked->animations().currentAnimation(), "colorHint") << "before the wait ends";
    seconds(0.2);
    EXPECT_EQ(asked->animations().currentAnimation(), "colorHint");
    EXPECT_TRUE(asked->animations().isPlaying());
    s.checkAnswer(wrongCountry());
    seconds(0.4);
    EXPECT_EQ(asked->animations().currentAnimation(), "colorHint");
    answer();
    seconds(1.0);
    EXPECT_EQ(mult(asked), hex("dbe737"));
    EXPECT_EQ(countTagged(map::tags::kCirclePointerHint), 0);
}

TEST_F(QuizScreenTest, HintThatComesDueAfterItsCountryWasFoundIsDropped) {
    QuizScreen& s = open(kCountryByName, "Europe", 3);
    const std::string first = s.countryMain();
    for (int i = 0; i < 3; ++i)
        s.checkAnswer(wrongCountry());
    answer();  // within the 0.3 s wait
    seconds(1.0);
    EXPECT_NE(country(first)->animations().currentAnimation(), "colorHint");
    EXPECT_EQ(mult(country(first)), hex("dbe737"));
    EXPECT_EQ(countTagged(map::tags::kCirclePointerHint), 0);
}

TEST_F(QuizScreenTest, SmallCountriesGetPointersLargeOnesNone) {
    // Monaco is tiny, France is not; Faroe Islands is too large for an answer pointer but in
    // reach of a hint pointer.
    QuizScreen& s = open(kCountryByName, "Europe", 60);
    const std::string asked = s.countryMain();
    auto tapWrong = [&](const std::string& key) {
        if (key == asked)
            GTEST_SKIP() << "the level asks for " << key << " first";
        s.checkAnswer(key);
        frames(1);
    };
    tapWrong("France");
    EXPECT_EQ(countTagged(map::tags::kCirclePointer), 0);
    tapWrong("Monaco");
    ASSERT_EQ(countTagged(map::tags::kCirclePointer), 1);
    auto pointers = tree().nodesWithTag(map::tags::kCirclePointer);
    auto* pointer = dynamic_cast<map::CirclPointer*>(pointers.front());
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->ring().color(),
              glm::vec4(249.0f / 255.0f, 53.0f / 255.0f, 44.0f / 255.0f, 1.0f));
    tapWrong("Malta");
    EXPECT_EQ(countTagged(map::tags::kCirclePointer), 1) << "a newer pointer replaces the older";
    seconds(1.1);
    EXPECT_EQ(countTagged(map::tags::kCirclePointer), 0) << "an answer pointer lives 1 s";
}

TEST_F(QuizScreenTest, TapsOutsideThePlayAreCountedOrIgnoredByTheirCountry) {
    QuizScreen& s = open(kCountryByName, "Europe", 3);
    // Another continent: nothing at all.
    s.checkAnswer("Brazil");
    EXPECT_EQ(s.countClickAll(), 0);
    EXPECT_EQ(s.timePanel().scoreLabel().text(), "0");
    // A country of the continent outside the level: a wrong answer like any other.
    const std::string outside = countryOutsideLevel();
    s.checkAnswer(outside);
    EXPECT_EQ(s.countClickAll(), 1);
    EXPECT_EQ(s.countClickYes(), 0);
    EXPECT_EQ(s.wrongClickNum(), 1);
    seconds(1.0);
    EXPECT_EQ(country(outside)->animations().currentAnimation(), "red");

    // An answered country: its banner, hints off or not, and no count; its colour stays.
    global().set_setting("settings", "showHint", false);
    const std::string found = s.countryMain();
    answer();
    seconds(1.0);
    const glm::vec4 colour = mult(country(found));
    const int taps = s.countClickAll();
    EXPECT_EQ(countTagged(QuizScreen::kHintFlagTag), 0);
    s.checkAnswer(found);
    EXPECT_EQ(s.countClickAll(), taps);
    EXPECT_EQ(countTagged(QuizScreen::kHintFlagTag), 1);
    frames(2);
    EXPECT_EQ(mult(country(found)), colour);
}

TEST_F(QuizScreenTest, WrongTapShowsItsBannerOnlyWithHintsOn) {
    QuizScreen& s = open(kCapitalCountry, "Europe", 3);
    global().set_setting("settings", "showHint", false);
    s.checkAnswer(wrongCountry());
    frames(1);
    EXPECT_EQ(countTagged(QuizScreen::kHintFlagTag), 0);

    global().set_setting("settings", "showHint", true);
    const std::string wrong = wrongCountry();
    s.checkAnswer(wrong);
    frames(1);
    auto banners = tree().nodesWithTag(QuizScreen::kHintFlagTag);
    ASSERT_EQ(banners.size(), 1u);
    auto* banner = dynamic_cast<FlagDetailBanner2*>(banners.front());
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->scale(), glm::vec2(0.6f));
    EXPECT_EQ(banner->labelCountry().text(), wrong);
    EXPECT_FALSE(banner->labelCap().text().empty());
    EXPECT_TRUE(banner->parent() == &s.bannerLayer());
    // It goes by itself when its animation ends.
    seconds(FlagDetailBanner2::kMoveSeconds + 0.2);
    EXPECT_EQ(countTagged(QuizScreen::kHintFlagTag), 0);
}

TEST_F(QuizScreenTest, CapitalCardAsksTheCapital) {
    QuizScreen& s = open(kCapitalCountry, "Europe", 3);
    const std::string& cap = s.countryNameLabel()->labName().text();
    EXPECT_FALSE(cap.empty());
    EXPECT_NE(cap, s.countryMain());
    const auto& data = *s.continentBase().json;
    EXPECT_EQ(cap, data[s.countryMain()]["cap"].get<std::string>());
}

// Answers cards until one of `keys` is asked; returns it.
std::string answerUntilAsked(QuizScreen& s, const std::set<std::string>& keys) {
    while (!s.endGame() && !keys.count(s.countryMain()))
        s.checkAnswer(s.countryMain());
    return s.endGame() ? std::string{} : s.countryMain();
}

// Two countries whose capitals read alike in the present language: a tap on either answers the
// card, the tapped one is found, and the asked one keeps a card of its own for later.
TEST_F(QuizScreenTest, CapitalSharedWithAnotherCountryOfTheLevelIsRightOnEither) {
    struct Case {
        const char* continent;
        const char* a;
        const char* b;
        const char* po;  // a catalogue under which the two capitals read alike, or none
    };
    const Case cases[] = {
        // A small fixture: in this language Paris and Berlin bear one name.
        {"Europe", "France", "Germany",
         "msgid \"\"\nmsgstr \"\"\n\nmsgid \"Paris\"\nmsgstr \"Hauptort\"\n\n"
         "msgid \"Berlin\"\nmsgstr \"Hauptort\"\n"},
        // The real data: Oranjestad is the capital of both.
        {"North America", "Aruba", "Sint Eustatius", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        if (c.po) {
            ASSERT_TRUE(runtime_->catalogue().addCatalogue("xx", c.po));
            runtime_->catalogue().setLocale("xx");
        }
        QuizScreen& s = open(kCapitalCountry, c.continent, 500);
        const int rounds = s.levCountryCount();
        const std::string asked = answerUntilAsked(s, {c.a, c.b});
        ASSERT_FALSE(asked.empty());
        const std::string other = asked == c.a ? c.b : c.a;
        const std::string card = s.countryNameLabel()->labName().text();
        const int found = s.currentRound();

        s.checkAnswer(other);
        EXPECT_EQ(s.countClickYes(), s.countClickAll()) << "the tap was judged wrong";
        EXPECT_EQ(s.currentRound(), found + 1);
        EXPECT_TRUE(country(other)->hasTag(map::tags::kCorrectCountry));
        EXPECT_FALSE(country(other)->hasTag(map::tags::kFirstMap));
        EXPECT_EQ(country(other)->modColorGreen, map::AnswerColours::usual().rightAfter(0));
        EXPECT_FALSE(country(asked)->hasTag(map::tags::kCorrectCountry));
        EXPECT_TRUE(country(asked)->hasTag(map::tags::kFirstMap));
        EXPECT_EQ(s.levCountryCount(), rounds);

        // The asked country comes back on a card of its own, and only it answers that card now.
        ASSERT_EQ(answerUntilAsked(s, {asked}), asked);
        EXPECT_EQ(s.countryNameLabel()->labName().text(), card);
        const int clicks = s.countClickAll();
        s.checkAnswer(other);  // already found: its banner, no count
        EXPECT_EQ(s.countClickAll(), clicks);
        s.checkAnswer(asked);
        EXPECT_TRUE(country(asked)->hasTag(map::tags::kCorrectCountry));
        while (!s.endGame())
            answer();
        EXPECT_EQ(s.timePanel().currRound().text(), std::to_string(rounds));
        EXPECT_EQ(s.countClickYes(), s.countClickAll());
        runtime_->catalogue().setLocale("en");
    }
}

// Only the capital screen knows the rule: on the name screen Aruba's card wants Aruba.
TEST_F(QuizScreenTest, SharedCapitalCountsOnlyOnTheCapitalScreen) {
    QuizScreen& s = open(kCountryByName, "North America", 500);
    const std::string asked = answerUntilAsked(s, {"Aruba", "Sint Eustatius"});
    ASSERT_FALSE(asked.empty());
    s.checkAnswer(asked == "Aruba" ? "Sint Eustatius" : "Aruba");
    EXPECT_EQ(s.countClickYes() + 1, s.countClickAll());
}

TEST_F(QuizScreenTest, FlagCardOfEachRoundReplacesThePrevious) {
    QuizScreen& s = open(kFlagCountry, "Europe", 3);
    EXPECT_EQ(s.countryNameLabel(), nullptr);
    ASSERT_NE(s.flagPosition(), nullptr);
    frames(2);
    for (int round = 0; round < 2; ++round) {
        auto cards = tree().nodesWithTag(QuizScreen::kFlagShowTag);
        ASSERT_EQ(cards.size(), 1u);
        EXPECT_EQ(cards.front()->parent(), s.flagPosition());
        answer();
        frames(1);
    }
}

struct SaveCase {
    const char* name;
    double stored;  // a best already in the file, or a negative value for none
    int wrongTaps;  // before the one round of the level
    bool expectSaved;
    double expectBest;
};

class SaveTest : public QuizFixture, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveTest, OnlyAStrictlyBetterResultIsStored) {
    const SaveCase& c = GetParam();
    engine::Variant dict = {{"Asia", {{"countryNameeasy", 40.0}}}};
    if (c.stored >= 0.0)
        dict["Europe"] = {{"countryNameeasy", c.stored}, {"flagCountryeasy", 9.0}};
    global().set_setting("player", "scoreDict", dict);
    FirstLines(global()).markShown("countryName");
    int saves = 0;
    global().onSaved = [&] { ++saves; };

    QuizScreen& s = open(kCountryByName, "Europe", 1);
    for (int i = 0; i < c.wrongTaps; ++i)
        s.checkAnswer(wrongCountry());
    answer();
    seconds(1.1);
    ASSERT_EQ(tree().currentScreenName(), "endLevel");
    EXPECT_EQ(global().submitScore, c.expectSaved);
    // Written after every level, better or not: the review of mistakes changed with it.
    EXPECT_EQ(saves, 1);
    const auto& after = global().get_setting("player", "scoreDict");
    EXPECT_EQ(rules::previousBest(after, "Europe", "countryNameeasy"), c.expectBest);
    EXPECT_EQ(after["Asia"]["countryNameeasy"], 40.0);
    // The end screen shows the best as it stood before the level, and the wrong taps.
    EXPECT_EQ(global().levelPreviousBest, std::max(c.stored, 0.0));
    EXPECT_EQ(global().levelMistakes, c.wrongTaps);
    if (c.stored >= 0.0) {
        EXPECT_EQ(after["Europe"]["flagCountryeasy"], 9.0);
    }
    global().onSaved = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Results, SaveTest,
                         ::testing::Values(SaveCase{"first", -1.0, 1, true, 50.0},
                                           SaveCase{"better", 33.0, 1, true, 50.0},
                                           SaveCase{"equal", 50.0, 1, false, 50.0},
                                           SaveCase{"worse", 100.0, 2, false, 100.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuizScreenTest, LevelOfNoCountryEndsAtOnceWithNothingStored) {
    int saves = 0;
    global().onSaved = [&] { ++saves; };
    global().levelScore = 77.0;
    global().ContinentSelect = "Europe";
    global().levelDiff = 0;
    global().levelName = "countryNameeasy";
    tree().changeScreenNow("countryByName");
    frames(2);
    EXPECT_EQ(tree().currentScreenName(), "endLevel");
    EXPECT_EQ(global().levelScore, 0.0);
    EXPECT_FALSE(global().submitScore);
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(global().get_setting("player", "scoreDict").empty());
    global().onSaved = nullptr;
}

TEST_F(QuizScreenTest, EveryBannerFittingRefitsTheLabelsOfTheOthers) {
    QuizScreen& s = open(kCountryByName, "Europe", 3);
    global().set_setting("settings", "showHint", true);
    s.checkAnswer(wrongCountry());
    s.checkAnswer(wrongCountry());
    frames(3);
    auto banners = tree().nodesWithTag(QuizScreen::kHintFlagTag);
    ASSERT_EQ(banners.size(), 2u);
    auto* first = dynamic_cast<FlagDetailBanner2*>(banners[0]);
    auto* second = dynamic_cast<FlagDetailBanner2*>(banners[1]);
    first->labelCap().setText("Saint Peter Port Harbour");
    frames(1);
    ASSERT_EQ(first->labelCap().lineCount(), 2u);
    const auto before = first->labelCap().ownFont();
    second->updateTextSize();
    // Refitted: the two-line size, or smaller where the banner's line cannot show both lines.
    EXPECT_NE(first->labelCap().ownFont(), before);
    EXPECT_LE(first->labelCap().ownFont()->size(), 28.0f);
    EXPECT_EQ(first->labelCap().visibleLineCount(), first->labelCap().lineCount());
}

}  // namespace
}  // namespace game::quiz
