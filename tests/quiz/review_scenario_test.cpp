/*
 * Plays short quiz levels over Europe in the running game, makes known mistakes, and checks what
 * the end screen, the mode menu and the stored player data show afterwards. The fixture's helpers
 * lead from screen to screen: a level is played, endScreen waits for its result, pressInto starts
 * a review, and modeMenu shows what is waiting. ReviewBook and BestTimes are built anew from
 * global() at each check. The checks after restart(11) show that results were stored and not just
 * held in memory.
 */
#include <algorithm>
#include <set>
#include <string>

#include "engine/io/translation_catalogue.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "game/menus/end_level.hpp"
#include "game/menus/menu_text.hpp"
#include "game/menus/menu_type.hpp"
#include "game/menus/score_points.hpp"
#include "game/quiz/quiz_rules.hpp"
#include "game/state/best_times.hpp"
#include "game/state/review_book.hpp"
#include "quiz_fixture.hpp"

namespace game::quiz {
namespace {

using testing::QuizFixture;

class ReviewScenario : public QuizFixture {
protected:
    // The tests compare shown texts such as "To review: 2", so the language is fixed before a test
    // body runs.
    ReviewScenario() { runtime_->catalogue().setLocale("en"); }

    // Waits out the end wait and returns the end screen.
    menus::EndLevel& endScreen() {
        // Bounded at 200 frames, so a screen that never comes fails the check below instead of
        // looping forever.
        for (int i = 0; i < 200 && tree().currentScreenName() != "endLevel"; ++i)
            frames(1);
        // EXPECT and not ASSERT: ASSERT leaves with a plain return, which does not compile in a
        // function that returns a reference.
        EXPECT_EQ(tree().currentScreenName(), "endLevel");
        frames(2);
        return *dynamic_cast<menus::EndLevel*>(tree().currentScreen());
    }
    engine::Button& endButton(const char* name) {
        return *tree().currentScreen()->getNodeAs<engine::Button>(
            std::string("resizeCont/layout/body/buttons/") + name);
    }
    // ContinentSelect is set before the screen change so that the menu opens for this continent.
    // Ask again after another screen change instead of keeping the reference.
    menus::MenuType& modeMenu(const std::string& continent) {
        global().ContinentSelect = continent;
        tree().changeScreenNow("menuType");
        frames(2);
        return *dynamic_cast<menus::MenuType*>(tree().currentScreen());
    }
    // Presses a button and runs the frames until the screen it leads to is up.
    QuizScreen& pressInto(engine::Button& button, const std::string& screenName) {
        // Emits the signal directly, so the press does not depend on pointer input or on where the
        // button stands.
        button.pressed.emit();
        for (int i = 0; i < 200 && tree().currentScreenName() != screenName; ++i)
            frames(1);
        EXPECT_EQ(tree().currentScreenName(), screenName);
        frames(1);
        return *screen();
    }
    // The current country is added to those still queued. A set makes the comparison independent
    // of the order in which the level asks them.
    std::set<std::string> askedByLevel(const QuizScreen& s) {
        std::set<std::string> out(s.cardQueue().begin(), s.cardQueue().end());
        out.insert(s.countryMain());
        return out;
    }
    // Round 1 asks one country and a country the level never asks is chosen first; the other
    // rounds are answered at once. The two missed countries, asked first.
    std::vector<std::string> playWithOneMiss(QuizScreen& s) {
        // Copied before the first answer, since countryMain() changes as the rounds go on.
        const std::vector<std::string> missed{s.countryMain(), countryOutsideLevel()};
        s.checkAnswer(missed[1]);
        // The wrong choice leaves round 1 open, so the first answer() here closes that same round.
        // A level of three countries thus takes four answers, three of them right.
        while (!s.endGame()) {
            answer();
            frames(1);
        }
        return missed;
    }
};

TEST_F(ReviewScenario, TwoMissesAreOfferedForReviewWhichAsksJustThemAndClearsThemWhenKnown) {
    QuizScreen& s = open(kCountryByName, "Europe", 3);
    const std::vector<std::string> missed = playWithOneMiss(s);
    endScreen();
    EXPECT_TRUE(endButton("ButtonReview").isVisibleInTree());
    EXPECT_EQ(endButton("ButtonReview").getNodeAs<engine::Label>("text")->shownText(),
              "Review mistakes");
    // Kept now because the review later sets levelScore to its own 100. Three right answers out of
    // four give the 75.
    const double best = global().levelScore;
    EXPECT_EQ(best, 75.0);
    const BestTimes::Times times = BestTimes(global()).of("Europe", "countryNameeasy");
    EXPECT_GT(times.best, 0);

    QuizScreen& review = pressInto(endButton("ButtonReview"), "countryByName");
    EXPECT_TRUE(review.isReview());
    EXPECT_EQ(review.levCountryCount(), 2);
    EXPECT_EQ(askedByLevel(review), std::set<std::string>(missed.begin(), missed.end()));
    // Two countries need two right answers; the frame between them lets the quiz move on to the
    // second round.
    answer();
    frames(1);
    answer();
    endScreen();
    EXPECT_EQ(global().levelScore, 100.0);
    EXPECT_FALSE(endButton("ButtonReview").isVisibleInTree()) << "nothing was missed";
    EXPECT_FALSE(global().submitScore) << "a review is no new best of the level";
    EXPECT_EQ(ReviewBook(global()).waitingCount("Europe"), 0);

    // What the review stored survives a restart; the level's best and its time are untouched.
    restart(11);
    EXPECT_EQ(ReviewBook(global()).waitingCount("Europe"), 0);
    EXPECT_EQ(rules::previousBest(global().get_setting("player", "scoreDict"), "Europe",
                                  "countryNameeasy"),
              best);
    EXPECT_EQ(BestTimes(global()).of("Europe", "countryNameeasy").best, times.best);
    // The level itself ended at 75 and the review's 100 does not count for it, so there is still
    // no perfect time and the value stays 0.
    EXPECT_EQ(BestTimes(global()).of("Europe", "countryNameeasy").perfect, 0);
}

TEST_F(ReviewScenario, ModeMenuCountsTheWaitingCountriesAndItsButtonPlaysThem) {
    EXPECT_FALSE(modeMenu("Europe").reviewCard().visible()) << "nothing waits yet";

    QuizScreen& s = open(kCapitalCountry, "Europe", 2);
    const std::vector<std::string> missed = playWithOneMiss(s);
    endScreen();
    // Restarting before the menu opens means the counts below have to come from stored data.
    restart(11);

    menus::MenuType& menu = modeMenu("Europe");
    ASSERT_TRUE(menu.reviewCard().visible());
    // One wrong choice puts two countries in the book: the one asked and the one chosen in its
    // place.
    EXPECT_EQ(menu.reviewCount().text(), "To review: 2");
    EXPECT_EQ(menu.reviewMode().text(), "Capital: 2");
    EXPECT_FALSE(modeMenu("Asia").reviewCard().visible()) << "the misses were in Europe";

    // The Asia menu took the place of the first one, so Europe's is opened again and `menu` is not
    // used past that point.
    QuizScreen& review = pressInto(modeMenu("Europe").reviewButton(), "capitalCountry");
    EXPECT_TRUE(review.isReview());
    EXPECT_EQ(askedByLevel(review), std::set<std::string>(missed.begin(), missed.end()));
    // Missed again, with a new country chosen wrongly; the other is known at once.
    const std::string again = review.countryMain();
    // The review may ask either country first, so the roles are read from the screen and not
    // assumed.
    const std::string other = again == missed[0] ? missed[1] : missed[0];
    const std::string chosen = countryOutsideLevel();
    review.checkAnswer(chosen);
    answer();
    frames(1);
    answer();
    endScreen();
    // Comparing vectors checks the order too: `again` now has two misses and `chosen` one, while a
    // single right answer took `other` out.
    EXPECT_EQ(ReviewBook(global()).waiting("Europe", "capitalCountry"),
              (std::vector<std::string>{again, chosen}))
        << again << " missed twice leads; " << other << " is known";
    EXPECT_TRUE(endButton("ButtonReview").isVisibleInTree());
}

TEST_F(ReviewScenario, BestTimeAppearsAndAFasterPerfectRunReplacesIt) {
    // The same mode, continent and country count on each call make the runs compete for one
    // record. A pointer is returned so that `end` can be set anew after each run.
    auto play = [&](double secondsPerRound, bool miss) {
        QuizScreen& s = open(kCountryByName, "Europe", 3);
        if (miss)
            s.checkAnswer(countryOutsideLevel());
        while (!s.endGame()) {
            // Time passes before the answer and so counts towards the round: three rounds of 4.0 s
            // give at least the 12000 ms expected below.
            seconds(secondsPerRound);
            answer();
            frames(1);
        }
        return &endScreen();
    };
    // This switches to the mode menu, so checks made through `end` have to come before the call.
    const auto shownUnderEasy = [&] {
        return modeMenu("Europe")
            .getNodeAs<engine::Label>(
                "resizeCont/layout/mainButtons/centrContainer/grid/countryName/difficulty/"
                "ButtonEasy/easyLabel")
            ->text();
    };

    menus::EndLevel* end = play(4.0, false);
    const std::int64_t first = global().levelTime;
    EXPECT_GE(first, 12000);
    EXPECT_TRUE(end->scorePoints().labNewHighScore().visible());
    EXPECT_FALSE(end->scorePoints().labNewBestTime().visible()) << "the first time beats none";
    EXPECT_EQ(shownUnderEasy(), "Easy 100%\n" + menus::text::clockTime(first));

    // Slower, or faster with a miss: the time stays.
    end = play(5.0, false);
    EXPECT_FALSE(end->scorePoints().labNewBestTime().visible());
    // About 1.5 s of waiting is far less than `first`, but a run with a wrong choice is not
    // perfect and cannot take the record.
    end = play(0.5, true);
    EXPECT_FALSE(end->scorePoints().labNewBestTime().visible());
    EXPECT_EQ(shownUnderEasy(), "Easy 100%\n" + menus::text::clockTime(first));

    end = play(1.0, false);
    const std::int64_t faster = global().levelTime;
    // ASSERT, because the checks below mean nothing unless this run was faster: three rounds of
    // 1.0 s against three of 4.0 s.
    ASSERT_LT(faster, first);
    EXPECT_TRUE(end->scorePoints().labNewBestTime().isVisibleInTree());
    EXPECT_EQ(end->scorePoints().labNewBestTime().shownText(), "New best time");
    EXPECT_FALSE(end->scorePoints().labNewHighScore().visible()) << "100 % was the best already";
    const BestTimes::Times t = BestTimes(global()).of("Europe", "countryNameeasy");
    EXPECT_EQ(t.perfect, faster);
    EXPECT_EQ(t.best, first) << "the best-accuracy run is still the first";
    restart(11);
    // The menu prints the perfect time: `best` still holds `first`, yet the faster time is shown.
    EXPECT_EQ(shownUnderEasy(), "Easy 100%\n" + menus::text::clockTime(faster));
}

}  // namespace
}  // namespace game::quiz
