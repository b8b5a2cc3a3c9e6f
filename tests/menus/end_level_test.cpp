/*
 * Checks the screen shown after a level: score, time, stars, review count, its two buttons and the
 * hold for an ad, plus the explore card of the mode menu and the page of other apps. Results reach
 * the end screen through the fields of global_, so a test fills those first and then calls open(),
 * which makes the screen current and runs two frames. Timing checks advance with run() and look at
 * both sides of the moment a screen should change.
 */
#include <gtest/gtest.h>

#include "engine/core/animation_player.hpp"
#include "engine/platform/random_source.hpp"
#include "engine/render/material.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "game/menus/apps_other.hpp"
#include "game/menus/button_type_flat_expl.hpp"
#include "game/menus/end_level.hpp"
#include "game/menus/menu_type.hpp"
#include "game/menus/score_points.hpp"
#include "game/menus/show_inter_ad.hpp"
#include "game/state/review_book.hpp"
#include "menu_fixture.hpp"

namespace game::menus {
namespace {

// EndLevel and MenuType are the real screens; the other names get bare nodes, enough to see which
// screen a button leads to.
class EndLevelTest : public menus_test::MenuWidgetTest {
protected:
    EndLevelTest() {
        tree_.registerScreen("endLevel", [this] { return std::make_unique<EndLevel>(context()); });
        for (const char* name : {"mainMenu", "capitalCountry", "exploreMap3D"}) {
            tree_.registerScreen(name, [name] { return std::make_unique<engine::Node>(name); });
        }
        tree_.registerScreen("menuType", [this] { return std::make_unique<MenuType>(context()); });
    }
    // Screens are built by the registered factory, so a reference from an earlier call should not
    // be used after this one.
    EndLevel& open() {
        tree_.changeScreenNow("endLevel");
        frame();
        frame();
        return *dynamic_cast<EndLevel*>(tree_.currentScreen());
    }
    engine::Button& button(const char* name) {
        return *screen().getNodeAs<engine::Button>(std::string("resizeCont/layout/body/buttons/") +
                                                   name);
    }
};

TEST_F(EndLevelTest, ShowsTheModeTheAccuracyTheTimeAndANewBestOnlyWhenStored) {
    struct Case {
        bool submit;
        double score;
        std::int64_t ms;
        const char* lang;
        const char* mode;
        const char* title;
        const char* scoreText;
        const char* timeText;
    };
    // Tenths are cut, not rounded: 65300 ms is 1 min 5.3 s, 59999 ms shows 0:59.9 where rounding
    // would give 1:00.0, and 125 ms shows 0:00.1.
    for (const Case c :
         {Case{true, 67.0, 65300, "", "capital", "Capital", "67 %", "time  1:05.3"},
          Case{false, 67.0, 59999, "", "capital", "Capital", "67 %", "time  0:59.9"},
          Case{false, 0.0, 125, "", "flag", "Flag", "0 %", "time  0:00.1"},
          Case{true, 100.0, 600000, "de", "capital", "Hauptstadt", "100 %", "Zeit  10:00.0"}}) {
        // An empty lang leaves the current language, and a locale once set stays for later cases,
        // so the German case comes last.
        if (*c.lang) {
            catalogue_.setLocale(c.lang);
            engine::TranslationCatalogue& cat = catalogue_;
            ui_.setTranslator([&cat](const std::string& t) { return cat.translate(t); });
        }
        global_->submitScore = c.submit;
        global_->levelScore = c.score;
        global_->levelTime = c.ms;
        global_->levelNameStr = c.mode;
        EndLevel& end = open();
        EXPECT_EQ(end.scorePoints().labNewHighScore().visible(), c.submit) << c.scoreText;
        EXPECT_EQ(end.scorePoints().scoreLabel().text(), c.scoreText);
        EXPECT_EQ(end.scorePoints().tameLabel().text(), c.timeText);
        EXPECT_EQ(end.mainTitle().shownText(), c.title);
        EXPECT_EQ(end.scorePoints().animation().currentAnimation(), "score");
    }
}

// Stars rise with the accuracy; the level line names the continent and the difficulty; the
// mistakes and the previous best stand under the time (no previous best on a first play).
TEST_F(EndLevelTest, StarsMistakesAndThePreviousBestFollowTheLevel) {
    struct Case {
        double score;
        int stars;
        int mistakes;
        double previous;
        const char* continent;
        const char* level;
        const char* line;
        const char* detail;
    };
    // Scores sit near the edges: 49 earns no star and 50 one, 94.6 earns two and 95 three. The
    // threshold takes the raw score, since a previous best of 94.6 is displayed as 95 % while the
    // same score stays at two stars.
    for (const Case c :
         {Case{49.0, 0, 26, 0.0, "Europe", "capitalCountryeasy", "Europe \u00b7 Easy", ""},
          Case{50.0, 1, 13, 49.0, "Oceania", "flagCountryhard", "Australia and oceania \u00b7 Hard",
               "previous best  49 %"},
          Case{81.0, 2, 5, 100.0, "WORLD", "sixCountryeasy", "World \u00b7 Easy",
               "previous best  100 %"},
          Case{94.6, 2, 2, 81.0, "Asia", "guessFourhard", "Asia \u00b7 Hard",
               "previous best  81 %"},
          Case{95.0, 3, 1, 94.6, "Africa", "countryNameeasy", "Africa \u00b7 Easy",
               "previous best  95 %"},
          Case{100.0, 3, 0, 81.0, "Europe", "capitalCountryhard", "Europe \u00b7 Hard",
               "previous best  81 %"}}) {
        SCOPED_TRACE(c.score);
        global_->levelScore = c.score;
        global_->levelMistakes = c.mistakes;
        global_->levelPreviousBest = c.previous;
        global_->ContinentSelect = c.continent;
        global_->levelName = c.level;
        // A list left over would turn the level line and the detail into those of a review.
        global_->reviewCountries.clear();
        EndLevel& end = open();
        EXPECT_EQ(end.scorePoints().starsShown(), c.stars);
        for (int i = 1; i <= 3; ++i) {
            auto* star = end.scorePoints().controlStar().getNodeAs<engine::Control>(
                "star" + std::to_string(i));
            ASSERT_NE(star, nullptr);
            EXPECT_EQ(star->opacity() == 1.0f, i <= c.stars) << "star " << i;
        }
        EXPECT_EQ(end.levelLine().text(), c.line);
        EXPECT_EQ(end.scorePoints().mistakesLabel().text(),
                  "mistakes  " + std::to_string(c.mistakes));
        EXPECT_EQ(end.scorePoints().detailLabel().text(), c.detail);
        // The first character of an empty string is 0, so a case without detail text expects a
        // hidden label.
        EXPECT_EQ(end.scorePoints().detailLabel().visible(), *c.detail != 0);
    }
}

// After a review the card says what it changed: how many of the mode's countries still wait.
TEST_F(EndLevelTest, AReviewsEndSaysHowManyCountriesAreLeftToReview) {
    ReviewBook book(*global_);
    for (const char* key : {"France", "Spain", "Italy"})
        book.noteRound("Europe", "capitalCountry", key, {"Monaco"});
    // Malta waits under another mode and must not be counted for the capitals.
    book.noteRound("Europe", "flagCountry", "Malta", {"Monaco"});
    // The expected number is taken from the book itself, so the test does not repeat the book's
    // rules for what waits.
    const auto waiting = book.waiting("Europe", "capitalCountry");
    ASSERT_FALSE(waiting.empty());
    global_->ContinentSelect = "Europe";
    global_->levelPreviousBest = 0.0;
    for (const char* level : {"capitalCountryreview", "capitalCountryeasy"}) {
        SCOPED_TRACE(level);
        global_->levelName = level;
        // A list that is not empty makes the end screen a review, even for a level name ending in
        // easy.
        global_->reviewCountries = {"France", "Spain"};
        EndLevel& end = open();
        EXPECT_EQ(end.levelLine().text(), "Europe \u00b7 Review mistakes");
        EXPECT_EQ(end.scorePoints().detailLabel().text(),
                  "left to review  " + std::to_string(waiting.size()));
    }
    global_->levelName = "flagCountryreview";
    global_->reviewCountries = {"Malta"};
    // Every country of the flags' review answered right enough times: none waits.
    for (int i = 0; i < 10 && !book.waiting("Europe", "flagCountry").empty(); ++i) {
        for (const std::string& key : book.waiting("Europe", "flagCountry"))
            book.noteRound("Europe", "flagCountry", key, {});
    }
    ASSERT_TRUE(book.waiting("Europe", "flagCountry").empty());
    EXPECT_EQ(open().scorePoints().detailLabel().text(), "nothing left to review");
}

TEST_F(EndLevelTest, TryAgainGoesToTheScreenPlayedAndBackToTheMainMenu) {
    struct Case {
        const char* button;
        const char* screen;
    };
    for (const Case c :
         {Case{"ButtonTryAgain", "capitalCountry"}, Case{"ButtonBack", "mainMenu"}}) {
        // sceneAdLoad names the screen that another try leads to; the back button goes to the main
        // menu regardless of it.
        global_->sceneAdLoad = "capitalCountry";
        open();
        engine::Button& b = button(c.button);
        b.pressed.emit();
        auto* picture = dynamic_cast<engine::Control*>(b.child(0));
        EXPECT_NE(picture->material(), nullptr) << "the ripple is on the button's picture";
        EXPECT_EQ(picture->material()->getColor("Color2"), engine::colorFromHex("f5f5f5"));
        EXPECT_FALSE(b.disabled()) << "the buttons stay enabled";
        // The change comes with a delay after the press: still on this screen at 0.08 s, gone by
        // 0.13 s.
        run(0.08);
        EXPECT_EQ(tree_.currentScreenName(), "endLevel");
        run(0.05);
        EXPECT_EQ(tree_.currentScreenName(), c.screen) << c.button;
    }
}

TEST_F(EndLevelTest, TheTryAgainLabelStaysReadableWhileTheRippleCoversItsButton) {
    EndLevel& end = open();
    auto* label = button("ButtonTryAgain").getNodeAs<engine::Label>("text");
    auto* backLabel = button("ButtonBack").getNodeAs<engine::Label>("text");
    const glm::vec4 white = engine::colorFromHex("ffffff");
    const glm::vec4 backColour = backLabel->fontColor();
    ASSERT_EQ(label->fontColor(), white);
    // Starts the ripple without the pressed signal, so the label can be followed past the time at
    // which a press would leave the screen.
    end.pressButShader(button("ButtonTryAgain"));
    // Against the near-white fill the label needs a dark colour, from the press to 0.25 s.
    for (const double step : {0.0, 0.1, 0.15}) {
        run(step);
        // The steps add up to 0, 0.1 and 0.25 s. White has length sqrt(3), about 1.73; a grey
        // falls under 1 when its channels are below about 0.58.
        EXPECT_LT(glm::length(glm::vec3(label->fontColor())), 1.0f) << step;
    }
    run(0.08);
    EXPECT_EQ(label->fontColor(), white) << "the fill is gone by 0.31 s";
    end.pressButShader(button("ButtonBack"));
    run(0.1);
    EXPECT_EQ(backLabel->fontColor(), backColour) << "a dark label keeps its colour";
}

TEST_F(EndLevelTest, ALoadedInterstitialHoldsTheScreenUntilItIsClosed) {
    // The ad is loaded before the screen opens, so one is ready when the show step runs.
    fake_->loadInterstitial();
    fake_->finishInterstitialLoad();
    global_->sceneAdLoad = "capitalCountry";
    EndLevel& end = open();
    // The step's own draw decides whether the ad shows; a fixed draw above 0.2 makes it show.
    end.showInterAd().showAdWith(0.5);
    EXPECT_TRUE(end.showInterAd().adBack().visible());
    // Far longer than the 0.13 s a button press needs, so staying here shows that the ad holds the
    // change back.
    run(0.5);
    EXPECT_EQ(tree_.currentScreenName(), "endLevel");
    fake_->closeInterstitial();
    frame();
    frame();
    EXPECT_EQ(tree_.currentScreenName(), "capitalCountry");
}

TEST_F(EndLevelTest, ExploreCardShowsTheLoadingNoteAndOpensExploreAfterItsRipple) {
    global_->ContinentSelect = "Asia";
    tree_.changeScreenNow("menuType");
    frame();
    frame();
    auto& menu = *dynamic_cast<MenuType*>(tree_.currentScreen());
    ASSERT_FALSE(menu.exploreBut().isComingSoon());
    EXPECT_EQ(menu.exploreBut().contLabel().text(), "ASIA");
    EXPECT_EQ(menu.exploreBut().title().text(), "Explore");
    menu.exploreBut().button().pressed.emit();
    // Checked with no frame in between: the note and the disabled button come from the press
    // itself, so a second press is shut out at once.
    EXPECT_EQ(menu.exploreBut().contLabel().text(), "loading\u2026");
    EXPECT_TRUE(menu.exploreBut().button().disabled());
    // Slower than on the end screen: the change comes between 0.3 s and 0.4 s after the press.
    run(0.3);
    EXPECT_EQ(tree_.currentScreenName(), "menuType");
    run(0.1);
    EXPECT_EQ(tree_.currentScreenName(), "exploreMap3D");
}

TEST_F(EndLevelTest, OtherAppsLinksOpenTheirStorePagesInTheBrowser) {
    tree_.changeScreenNow("mainMenu");
    auto* page = screen().addChild(std::make_unique<AppsOther>(context()));
    frame();
    auto* apps = dynamic_cast<AppsOther*>(page);
    // The handlers are called directly and the platform object records the addresses, so the
    // checks read openedUrls().
    apps->_on_ButtonLink_pressed();
    apps->_on_ButtonLinkQuiz_pressed();
    apps->_on_ButtonLinkMap_pressed();
    ASSERT_EQ(platform_.openedUrls().size(), 3u);
    for (const std::string& url : platform_.openedUrls()) {
        EXPECT_TRUE(url.find("/store/apps/details?id=") != std::string::npos) << url;
    }
    EXPECT_NE(platform_.openedUrls()[0], platform_.openedUrls()[1]);
}

}  // namespace
}  // namespace game::menus
