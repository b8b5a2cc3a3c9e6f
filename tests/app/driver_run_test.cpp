/*
 * Starts the driver executable, plays the game through its text commands, and checks the status
 * and report lines of the replies and the JSON of the dumps. Tests about stored settings give it a
 * data directory named after this test's process id, so that parallel runs do not meet, and write
 * or read the settings file there with the game's pass phrase. Their inner blocks end one driver
 * before the next starts on the same directory or the test opens its file.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <vector>

#include "engine/io/config_file.hpp"
#include "game/state/global.hpp"
#include "game/state/settings_passphrase.hpp"
#include "tests/support/driver_process.hpp"

namespace {

using testing_support::DriverProcess;

TEST(DriverRun, HeadlessRunReportsScreensAnswersEveryCommandAndDumpsTheTree) {
    DriverProcess driver(ATLASTAP_DRIVE_EXE, {"--headless", "--size", "540x960"});
    // The start's own screen is reported with the first answer.
    const auto first = driver.send("frames 1");
    ASSERT_TRUE(first.ok()) << first.status;
    EXPECT_TRUE(first.has("screen mainMenu"));

    const auto open = driver.send("open mapPreview");
    ASSERT_TRUE(open.ok()) << open.status;
    EXPECT_TRUE(open.has("screen mapPreview"));
    ASSERT_TRUE(driver.send("wait 1.2").ok());

    const auto dump = driver.dump("continentBase/map/France");
    EXPECT_EQ(dump["screen"], "mapPreview");
    // The pointer leads into dump, so dump has to stay alive for as long as france is read, down
    // to the drag below.
    const auto* france = DriverProcess::node(dump, "continentBase/map/France");
    ASSERT_NE(france, nullptr);
    EXPECT_EQ((*france)["type"], "MapCountryInst");
    EXPECT_TRUE((*france)["material"].get<std::string>().starts_with("mat"));
    EXPECT_TRUE((*france)["params"].contains("ColorMapMult"));
    const auto& tags = (*france)["tags"];
    EXPECT_NE(std::find(tags.begin(), tags.end(), "Europe"), tags.end());

    // The map's camera, and where the player sees each country's centre: a drag from France's
    // centre carries it along under the finger.
    const auto whole = driver.dump("continentBase");
    const auto* map = DriverProcess::node(whole, "continentBase");
    ASSERT_NE(map, nullptr);
    const auto& camera = (*map)["camera"];
    EXPECT_GE(camera["height"].get<double>(), 15.0);
    EXPECT_LE(camera["height"].get<double>(), 280.0);
    EXPECT_EQ(camera["tilt"].get<double>(), 65.0);
    ASSERT_TRUE(camera.contains("x") && camera.contains("z"));
    const double fx = (*france)["screen"][0], fy = (*france)["screen"][1];
    // The press that follows needs a point inside the 540x960 window.
    EXPECT_TRUE(fx > 0 && fx < 540 && fy > 0 && fy < 960);
    auto at = [](double x, double y) { return std::to_string(x) + " " + std::to_string(y); };
    ASSERT_TRUE(driver.send("down " + at(fx, fy)).ok());
    // Eight steps of (7.5, 10) add up to (60, 80), the offset the checks below expect.
    for (int i = 1; i <= 8; ++i)
        ASSERT_TRUE(driver.send("move " + at(fx + 7.5 * i, fy + 10.0 * i)).ok());
    // Taken while the finger is still down, so that no movement after the release can change the
    // measured place.
    const auto moved = driver.dump("continentBase/map/France");
    ASSERT_TRUE(driver.send("up " + at(fx + 60, fy + 80)).ok());
    const auto& seen = (*DriverProcess::node(moved, "continentBase/map/France"))["screen"];
    // The drag is 100 pixels long, so a tolerance of 5 still catches a map that stays put or
    // follows at half speed, which would be 30 and 40 pixels off.
    EXPECT_NEAR(seen[0].get<double>(), fx + 60, 5.0);
    EXPECT_NEAR(seen[1].get<double>(), fy + 80, 5.0);

    // A country out of view is reached by gliding the camera first.
    EXPECT_TRUE(driver.send("tap-country New Zealand").ok());

    // An unknown country, screen and node, a bad number and an unknown command: some fail in
    // parsing, others when carried out, and each must answer with an error status and no report
    // lines.
    for (const char* bad : {"tap-country Atlantis", "open nowhere", "tap-node No/Such/Node",
                            "dump No/Such/Node", "frames many", "teleport 1 2"}) {
        SCOPED_TRACE(bad);
        const auto reply = driver.send(bad);
        EXPECT_TRUE(reply.status.starts_with("error: ")) << reply.status;
        EXPECT_TRUE(reply.lines.empty());
    }
    // After errors the driver still plays on.
    EXPECT_TRUE(driver.send("frames 2").ok());
    EXPECT_TRUE(driver.send("quit").ok());
}

// The main menu's card for Europe, from a dump of the whole screen.
nlohmann::json europeCard(DriverProcess& driver) {
    const nlohmann::json dump = driver.dump();
    for (const auto& n : dump["nodes"]) {
        if (n["name"] == "EUR")
            return n;
    }
    // An empty initialiser makes a null JSON value, so callers check is_null() before they read
    // the card's fields.
    return {};
}

TEST(DriverRun, FirstCommandMeetsTheSettledLayoutWhateverTheStoredOrientation) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("atlastap-orientation-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (int orientation : {0, 1}) {
        SCOPED_TRACE(orientation);
        // Written anew for each orientation, so that settings stored by the previous pass do not
        // decide this one.
        engine::ConfigFile file;
        file.setValue("settings", "orientation", orientation);
        ASSERT_TRUE(file.save(dir / game::Global::SAVE_PATH, game::settingsPassphrase()));
        const std::vector<std::string> args{"--headless", "--size", "540x960", "--data-dir",
                                            dir.string()};
        {
            DriverProcess driver(ATLASTAP_DRIVE_EXE, args);
            // No frame is asked for before this dump: the first answer must already show the final
            // layout. Comparing it with the card one frame later catches a layout that is still
            // moving.
            const auto first = europeCard(driver);
            ASSERT_FALSE(first.is_null());
            ASSERT_TRUE(driver.send("frames 1").ok());
            EXPECT_EQ(first["rect"], europeCard(driver)["rect"]);
        }
        // The driver above has already run a frame, so a new one is started to make the tap, too,
        // meet the layout of the start.
        DriverProcess driver(ATLASTAP_DRIVE_EXE, args);
        const auto europe = europeCard(driver);
        ASSERT_FALSE(europe.is_null());
        const auto tap = driver.send("tap-node " + europe["path"].get<std::string>());
        ASSERT_TRUE(tap.ok()) << tap.status;
        // The card's ripple plays before the change of screen.
        EXPECT_TRUE(driver.send("wait 1").has("screen menuType"));
    }
    std::filesystem::remove_all(dir);
}

// A first start, with no orientation stored, keeps the landscape window it opens in and
// stores that orientation; a later start in a portrait window then turns it to landscape.
TEST(DriverRun, FirstStartInALandscapeWindowKeepsAndStoresItsShape) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("atlastap-first-start-" + std::to_string(::getpid()));
    // A directory left by an earlier run with the same process id could hold a settings file, and
    // then this would be no first start.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Returns the rectangle by value: the plain auto return type copies it out before the local
    // dump is destroyed.
    auto screenRect = [](DriverProcess& driver) {
        const nlohmann::json dump = driver.dump();
        return dump["nodes"][0]["rect"];
    };
    {
        DriverProcess driver(ATLASTAP_DRIVE_EXE,
                             {"--headless", "--size", "960x540", "--data-dir", dir.string()});
        ASSERT_TRUE(driver.send("frames 3").ok());
        EXPECT_EQ(screenRect(driver), nlohmann::json::array({0.0, 0.0, 960.0, 540.0}));
    }
    engine::ConfigFile file;
    // The first driver has ended, so this proves that the orientation reached the disk and was not
    // just held in memory.
    ASSERT_TRUE(file.load(dir / game::Global::SAVE_PATH, game::settingsPassphrase()));
    ASSERT_NE(file.value("settings", "orientation"), nullptr);
    EXPECT_EQ(*file.value("settings", "orientation"), 0);
    {
        // The window is now portrait, the opposite of the stored 0. The layout must still come out
        // as 960 by 540, which it would not if the window's shape decided.
        DriverProcess driver(ATLASTAP_DRIVE_EXE,
                             {"--headless", "--size", "540x960", "--data-dir", dir.string()});
        ASSERT_TRUE(driver.send("frames 3").ok());
        EXPECT_EQ(screenRect(driver), nlohmann::json::array({0.0, 0.0, 960.0, 540.0}))
            << "the stored orientation holds";
    }
    std::filesystem::remove_all(dir);
}

// Letters typed into a level (the capital screen, which takes typed answers) may be no UTF-8 at
// all: the dump still answers, with each byte it cannot encode shown as U+FFFD, and the level
// goes on.
TEST(DriverRun, DumpAnswersWhateverBytesWereTyped) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("atlastap-driver-typed-" + std::to_string(::getpid()));
    {
        DriverProcess driver(ATLASTAP_DRIVE_EXE,
                             {"--headless", "--size", "540x960", "--data-dir", dir.string()});
        const std::string grid = "resizeCont/layout/mainButtons/centerBox/grid1/";
        const std::string modes = "resizeCont/layout/mainButtons/centrContainer/grid/";
        // Goes from the main menu to Europe, then to the capitalCountry mode and its easy button.
        // The waits let each change play out, because the next tap needs its node to be there.
        for (const std::string& step : std::vector<std::string>{
                 "wait 0.5", "tap-node " + grid + "contEUR/EUR", "wait 1",
              "tap-node " + modes + "capitalCountry/butMain", "wait 0.2",
              "tap-node " + modes + "capitalCountry/difficulty/ButtonEasy", "wait 2"}) {
            ASSERT_TRUE(driver.send(step).ok()) << step;
        }
        // The bytes FF and FE never occur in UTF-8, and nlohmann::json by default throws when it
        // writes out such a string. A hex escape also takes in any hex digits after it, so text
        // added behind \xfe needs a literal of its own.
        ASSERT_TRUE(driver.send("text ab\xff\xfe").ok());
        const auto dump = driver.dump("UI/Scene/typeAhead");
        EXPECT_EQ(dump["screen"], "capitalCountry");
        const auto* typed = DriverProcess::node(dump, "UI/Scene/typeAhead");
        ASSERT_NE(typed, nullptr);
        // EF BF BD is U+FFFD in UTF-8. Each bad byte gets its own mark, so the four typed bytes
        // come back as 2 + 3 + 3 = 8.
        EXPECT_EQ((*typed)["typed"], "ab\xef\xbf\xbd\xef\xbf\xbd");
        EXPECT_TRUE(driver.send("frames 2").ok());
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
