/*
 * Plays through the menus in whole game sessions, steered by DriveSession's text commands: taps on
 * nodes, waits, and reads of labels by their path. The save folder belongs to the fixture and not
 * to the session, so a test can end one session and start another on the same saves. A screen may
 * change some time after a tap, so waitForScreen() stands between the tap and the reads of the
 * next screen.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <string>

#include "drive_session.hpp"
#include "game/menus/continents.hpp"
#include "game/menus/menu_text.hpp"

namespace {

using menus_test::DriveSession;
using menus_test::kGrid1;
using menus_test::kModes;
using menus_test::kRounds;
using menus_test::openLevel;

const std::string kScore = "resizeCont/layout/body/main/scorePoints/column/scoreLabel";
const std::string kTime = "resizeCont/layout/body/main/scorePoints/column/tameLabel";
const std::string kNewBest = "resizeCont/layout/body/main/scorePoints/column/labNewHighScore";

std::string progressOf(const std::string& objectName) {
    return kGrid1 + "cont" + objectName + "/progressBox/progress";
}

// Looks for the exact path, since a dump may list further nodes. A node that is missing or has no
// visible field counts as hidden, so a false answer does not prove that the node exists.
bool visibleAt(DriveSession& drive, const std::string& path) {
    const auto d = drive.dump(path);
    for (const auto& n : d["nodes"]) {
        if (n.value("path", std::string()) == path)
            return n.value("visible", false);
    }
    return false;
}

class MenuFlowScenario : public ::testing::Test {
protected:
    // The process id and the test's name go into the folder name, so that tests run side by side
    // do not share saves.
    MenuFlowScenario()
        : dir_(std::filesystem::temp_directory_path() /
               ("atlastap-menus-flow-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~MenuFlowScenario() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path dir_;
};

TEST_F(MenuFlowScenario, ALevelPlayedToTheEndShowsItsResultAndTheProgressSurvivesARestart) {
    int rounds = 0;
    std::string shownScore;
    {
        // The inner block ends this session before the second one opens the same folder; the score
        // is kept outside it for the comparison.
        DriveSession drive(dir_);
        ASSERT_EQ(drive.screen(), "mainMenu");
        for (const auto& c : game::menus::kContinentButtons) {
            EXPECT_EQ(drive.text(progressOf(std::string(c.objectName))), "0 %") << c.objectName;
        }
        ASSERT_TRUE(drive.ok("tap-node " + kGrid1 + "contEUR/EUR"));
        ASSERT_TRUE(drive.waitForScreen("menuType"));
        EXPECT_EQ(drive.text("resizeCont/layout/topBar/heading/titleCont"), "EUROPE");
        EXPECT_EQ(drive.text("resizeCont/layout/topBar/heading/textSlesh"), "0 %");
        for (const char* stem : {"countryName", "blastCountry", "capitalCountry", "flagCountry",
                                 "sixCountry", "guessFour"}) {
            EXPECT_EQ(drive.text(kModes + stem + "/percentLabel"), "0%") << stem;
            EXPECT_EQ(drive.text(kModes + stem + "/difficulty/ButtonEasy/easyLabel"), "Easy 0%");
        }
        ASSERT_TRUE(drive.ok("tap-node " + kModes + "countryName/butMain"));
        // The difficulties open after the tap on the mode, and the wait lets them do so before one
        // is tapped.
        drive.send("wait 0.2");
        ASSERT_TRUE(drive.ok("tap-node " + kModes + "countryName/difficulty/ButtonEasy"));

        rounds = drive.playCountryByName();
        ASSERT_GT(rounds, 1);
        ASSERT_TRUE(drive.waitForScreen("endLevel"));
        drive.send("frames 2");
        // With 10 rounds played the result is 100 / 11 * 10 = 90.9, which shows as 91 %.
        const long long expected = std::llround(100.0 / (rounds + 1) * rounds);
        shownScore = std::to_string(expected) + " %";
        EXPECT_EQ(drive.text(kScore), shownScore);
        EXPECT_TRUE(visibleAt(drive, kNewBest)) << "a first result above 0 is a new best";
        // A label that is not found gives an empty text here. For the mode menu's label below, the
        // first six characters and the last two are cut off, so "Time  0:17.3" becomes "0:17".
        const std::string time = drive.text(kTime).value_or("");
        EXPECT_TRUE(time.starts_with("Time  ")) << time;
        EXPECT_NE(time, "Time  0:00.0") << "the level took time";
        EXPECT_EQ(drive.text("resizeCont/layout/mainTitle"), "Country by name");

        ASSERT_TRUE(drive.ok("tap-node resizeCont/layout/body/buttons/ButtonBack"));
        ASSERT_TRUE(drive.waitForScreen("mainMenu"));
        // This is Europe's only result, so the sum behind its progress is the score itself: 91
        // gives 91 / 12 = 7.58, shown as 7.6 %.
        EXPECT_EQ(drive.text(progressOf("EUR")),
                  game::menus::text::progressText(static_cast<double>(expected)));
        EXPECT_EQ(drive.text(progressOf("AFR")), "0 %");

        ASSERT_TRUE(drive.ok("tap-node " + kGrid1 + "contEUR/EUR"));
        ASSERT_TRUE(drive.waitForScreen("menuType"));
        // The best time under the accuracy: the end screen's "Time  0:17.3" to the second.
        EXPECT_EQ(drive.text(kModes + "countryName/difficulty/ButtonEasy/easyLabel"),
                  "Easy " + std::to_string(expected) + "%\n" + time.substr(6, time.size() - 8));
        // The mode's figure is the mean of easy and hard, with hard still at 0. The whole-number
        // division drops the half: 91 / 2 = 45.
        EXPECT_EQ(drive.text(kModes + "countryName/percentLabel"),
                  std::to_string(expected / 2) + "%");
    }
    DriveSession again(dir_);
    ASSERT_EQ(again.screen(), "mainMenu");
    // stod() stops at the space before the percent sign, so "91 %" reads as 91.
    EXPECT_EQ(again.text(progressOf("EUR")),
              game::menus::text::progressText(std::stod(shownScore)));
}

TEST_F(MenuFlowScenario, TryAgainReopensTheSameModeWithTheSameLevelSize) {
    DriveSession drive(dir_);
    ASSERT_TRUE(openLevel(drive, "countryName", "hard"));
    const int rounds = drive.playCountryByName();
    ASSERT_GT(rounds, 1);
    ASSERT_TRUE(drive.waitForScreen("endLevel"));
    ASSERT_TRUE(drive.ok("tap-node resizeCont/layout/body/buttons/ButtonTryAgain"));
    ASSERT_TRUE(drive.waitForScreen("countryByName"));
    drive.send("frames 2");
    // The counter of a level just started shows all its rounds, so it must equal the number played
    // before.
    EXPECT_EQ(drive.text(kRounds), std::to_string(rounds));
    EXPECT_EQ(drive.text(menus_test::kQuizName).value_or("").empty(), false);
}

TEST_F(MenuFlowScenario, EveryModeIsPlayableAndOpensItsDifficulties) {
    DriveSession drive(dir_);
    ASSERT_TRUE(drive.ok("tap-node " + kGrid1 + "contAUS/AUS"));
    ASSERT_TRUE(drive.waitForScreen("menuType"));
    EXPECT_EQ(drive.text("resizeCont/layout/topBar/heading/titleCont"), "AUSTRALIA AND OCEANIA");
    EXPECT_EQ(drive.text(kModes + "countryName/title"), "Country by name");
    for (const char* stem : {"countryName", "blastCountry", "capitalCountry", "flagCountry",
                             "sixCountry", "guessFour"}) {
        EXPECT_FALSE(visibleAt(drive, kModes + stem + "/comingSoon")) << stem;
    }
    // The last two modes are further down the list.
    drive.send("drag 270 850 270 250 12");
    // The list must come to rest before a node in it is tapped.
    drive.send("wait 1.5");
    for (const char* stem : {"sixCountry", "guessFour"}) {
        const std::string easy = kModes + stem + "/difficulty/ButtonEasy";
        ASSERT_TRUE(drive.ok("tap-node " + kModes + stem + "/butMain")) << stem;
        drive.send("wait 0.5");
        const auto d = drive.dump(easy);
        ASSERT_FALSE(d["nodes"].empty()) << stem;
        // The default of true makes a node without the field fail the check instead of passing it.
        EXPECT_FALSE(d["nodes"][0].value("disabled", true)) << stem << " opens its difficulties";
        EXPECT_EQ(drive.screen(), "menuType") << stem;
    }
}

TEST_F(MenuFlowScenario, MenusSpeakTheSystemLanguageWhenNoneIsChosen) {
    // The folder is new and holds no chosen language, so the locale given here decides.
    DriveSession drive(dir_, {"--locale", "de_DE"});
    EXPECT_EQ(drive.text(kGrid1 + "contEUR/name"), "Europa");
    ASSERT_TRUE(drive.ok("tap-node " + kGrid1 + "contWORLD/WORLD"));
    ASSERT_TRUE(drive.waitForScreen("menuType"));
    EXPECT_EQ(drive.text("resizeCont/layout/topBar/heading/titleCont"), "WELT");
    EXPECT_EQ(drive.text(kModes + "countryName/title"), "Land nach Namen");
}

}  // namespace
