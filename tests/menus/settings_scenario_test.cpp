/*
 * Plays whole visits to the settings screen in a driven session of the game, with taps and waits
 * sent as text commands and the results read from dumps of the node tree and from the stored
 * configuration. Each test has a data directory of its own; a second session on the same directory
 * stands for a restart, so what it shows must have come from the file. The helpers expect to start
 * on the main menu, which is where a session begins. Whether something was stored is read from the
 * lines that a single command returns.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "drive_session.hpp"
#include "engine/io/config_file.hpp"
#include "engine/io/translation_catalogue.hpp"
#include "game/map/answer_colours.hpp"
#include "game/map/map_colour.hpp"
#include "game/map/map_country_inst.hpp"
#include "game/state/settings_passphrase.hpp"

namespace {

using menus_test::DriveSession;
using menus_test::kGrid1;

const std::string kCards = "resizeCont/layout/scroll/cards/";
const std::string kLangLabel = kCards + "ButtonLang/row/texts/labelLang";
const std::string kSlider = kCards + "sound/row/texts/track/SoundVal";
const std::string kColourSafe = kCards + "colourSafe/row/colourSafeBut";

// The cast to unsigned char is needed because tolower is undefined for negative values, which the
// bytes of umlauts can be. Such bytes may stay as they are, since both sides of a comparison pass
// through here.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Reads the catalogue from the source tree. If it does not parse, the test is marked as failed and
// gets an empty list, so the caller needs no check of its own.
engine::TranslationCatalogue::Messages messages(const std::string& code) {
    std::ifstream in(ATLASTAP_SOURCE_DIR "/assets/translations/" + code + ".po");
    std::stringstream text;
    text << in.rdbuf();
    std::string why;
    auto parsed = engine::TranslationCatalogue::parsePo(text.str(), why);
    EXPECT_TRUE(parsed) << code << ": " << why;
    return parsed ? parsed->messages : engine::TranslationCatalogue::Messages{};
}

// Looks for a whole line, and only among the lines it is given: a save reported by an earlier
// command is not seen.
bool saved(const std::vector<std::string>& lines) {
    return std::find(lines.begin(), lines.end(), "settings-saved") != lines.end();
}

class SettingsScenario : public ::testing::Test {
protected:
    // The process number and the test name keep tests that run side by side out of each other's
    // directory.
    SettingsScenario()
        : dir_(std::filesystem::temp_directory_path() /
               ("atlastap-settings-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        // Process numbers come round again, so an earlier run may have left a directory of this
        // name. Its settings would spoil the tests that need a first start.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        // Every English menu text that German says otherwise: none of them may be left on
        // screen once German is chosen.
        const auto en = messages("en");
        for (const auto& [key, german] : messages("de")) {
            const auto it = en.find(key);
            // A key without an English translation stands for its own English text.
            const std::string english = it != en.end() && !it->second.empty() ? it->second : key;
            // Texts that are the same in both languages are left out, since seeing one on screen
            // proves nothing. Case is ignored because the menus show some texts in capitals.
            if (!german.empty() && lower(german) != lower(english))
                english_.insert(lower(english));
        }
    }
    // The sessions are locals of the test bodies, so they have ended before their directory is
    // removed.
    ~SettingsScenario() override { std::filesystem::remove_all(dir_); }

    // The shown texts of the screen's visible labels and buttons that are still English.
    std::vector<std::string> englishLeft(DriveSession& drive, int& shown) {
        std::vector<std::string> out;
        shown = 0;
        const auto d = drive.dump();
        for (const auto& n : d["nodes"]) {
            if (!n.value("visible", false) || !n.contains("shown"))
                continue;
            const std::string text = n["shown"].get<std::string>();
            if (text.empty())
                continue;
            ++shown;
            // Whole texts are compared, so a label joined with a number is found only if the
            // catalogue holds that very text.
            if (english_.count(lower(text)))
                out.push_back(n.value("path", std::string()) + ": " + text);
        }
        return out;
    }
    void expectGerman(DriveSession& drive, const char* where) {
        int shown = 0;
        for (const auto& s : englishLeft(drive, shown))
            ADD_FAILURE() << where << " still in English: " << s;
        // Without this a screen that shows no text at all would pass, as nothing English would be
        // found on it.
        EXPECT_GT(shown, 3) << where << " shows hardly a text";
    }
    // Has to run before the session starts. futureSetting is an extra key that serves to show
    // whether the game keeps entries when it writes the file again.
    void writeSettings(const std::string& lang) {
        engine::ConfigFile file;
        file.setValue("settings", "lang", lang);
        file.setValue("settings", "futureSetting", "kept");
        ASSERT_TRUE(file.save(dir_ / "config.cfg", game::settingsPassphrase()));
    }
    // Loads the file anew at each call, so the result is what has been stored by now and not what
    // the running game holds in memory.
    engine::ConfigFile readSettings() {
        engine::ConfigFile file;
        EXPECT_TRUE(file.load(dir_ / "config.cfg", game::settingsPassphrase()));
        return file;
    }
    void openSettings(DriveSession& drive) {
        ASSERT_TRUE(drive.ok("tap-node resizeCont/layout/bottomBar/ButtonSettings"));
        ASSERT_TRUE(drive.waitForScreen("menuSettings"));
    }
    // The first wait covers the 0.1 s until the panel opens, the second the 0.2 s until it closes
    // after the choice.
    void chooseGerman(DriveSession& drive) {
        ASSERT_TRUE(drive.ok("tap-node " + kCards + "ButtonLang"));
        drive.send("wait 0.2");
        ASSERT_TRUE(
            drive.ok("tap-node resizeCont/langagesSet/innerBox/column/scrollCont/butCont/"
                     "Germany/button"));
        drive.send("wait 0.3");
    }

    // The country's colour and its animation, as the last frame drew them.
    struct CountryLook {
        glm::vec4 colour{0.0f};
        std::string animation;
    };
    // Finds the country by type and name and then its animation player by path, which works
    // because a node comes before its children in the dump. A country that is not found gives a
    // zero colour and no animation, so the caller's checks fail on plain values.
    CountryLook look(DriveSession& drive, const std::string& country) {
        CountryLook out;
        std::string path;
        const auto d = drive.dump();
        for (const auto& n : d["nodes"]) {
            if (n.value("type", "") == "MapCountryInst" && n.value("name", "") == country) {
                path = n.value("path", "");
                out.colour = game::map::parseColour(
                                 "#" + n["params"].value("ColorMapMult", std::string("00000000")))
                                 .value_or(glm::vec4(0.0f));
            } else if (!path.empty() && n.value("path", "") == path + "/AnimationPlayer") {
                out.animation = n.value("animation", "");
            }
        }
        return out;
    }
    // A wrong tap and then the right one on the first card of a country-name level of Europe,
    // the default sand under every country: the flash's darkest and lightest moments, seen
    // frame by frame, and the colour the right answer settles on.
    struct Answers {
        std::string flash;
        // Both start at the far end of the scale, so the first sample replaces them.
        float darkest = 100.0f, lightest = 0.0f;
        glm::vec4 right{0.0f};
    };
    Answers answerWrongThenRight(DriveSession& drive) {
        Answers out;
        EXPECT_TRUE(menus_test::openLevel(drive, "countryName", "easy"));
        EXPECT_TRUE(drive.waitForScreen("countryByName"));
        drive.send("frames 2");
        const std::string asked = drive.text(DriveSession::kCardName).value_or("");
        // France is the wrong answer unless it is the one asked for; then Spain is, so the first
        // tap can never be right.
        const std::string wrong = asked == "France" ? "Spain" : "France";
        EXPECT_TRUE(drive.ok("tap-country " + wrong));
        drive.send("frames 1");
        out.flash = look(drive, wrong).animation;
        // The flash swings between two colours, so one look could fall anywhere in between. 32
        // samples, one frame apart, catch its extremes.
        for (int i = 0; i < 32; ++i) {
            const float l = game::map::lightness(look(drive, wrong).colour);
            out.darkest = std::min(out.darkest, l);
            out.lightest = std::max(out.lightest, l);
            drive.send("frames 1");
        }
        EXPECT_TRUE(drive.ok("tap-country " + asked));
        // The colour is read only once it has settled. The one wrong tap before counts too, which
        // is why callers compare with rightAfter(1).
        drive.send("wait 0.6");
        out.right = look(drive, asked).colour;
        return out;
    }

    std::filesystem::path dir_;
    std::set<std::string> english_;
};

TEST_F(SettingsScenario, GermanChosenOnTheSettingsScreenIsEverywhereAndAfterARestart) {
    {
        // The inner block ends this session before the next one starts on the same directory.
        DriveSession drive(dir_);
        openSettings(drive);
        chooseGerman(drive);
        EXPECT_EQ(drive.text(kLangLabel), "Deutsch");
        // A dump of a node that does not exist ends in an error line, which shows that the panel
        // was removed and not just hidden.
        EXPECT_EQ(drive.send("dump resizeCont/langagesSet").back(),
                  "error: dump: no node at resizeCont/langagesSet")
            << "the panel closed after the choice";
        expectGerman(drive, "menuSettings");
        ASSERT_TRUE(drive.ok("tap-node resizeCont/layout/bar/buttonBack/ButtonBack"));
        ASSERT_TRUE(drive.waitForScreen("mainMenu"));
        expectGerman(drive, "mainMenu");
        EXPECT_EQ(drive.text(kGrid1 + "contEUR/name"), "Europa");
        ASSERT_TRUE(drive.ok("tap-node " + kGrid1 + "contEUR/EUR"));
        ASSERT_TRUE(drive.waitForScreen("menuType"));
        expectGerman(drive, "menuType");
    }
    // No language is chosen in this session, so German can only come from the file.
    DriveSession again(dir_);
    EXPECT_EQ(again.text(kGrid1 + "contEUR/name"), "Europa");
    expectGerman(again, "mainMenu after a restart");
}

TEST_F(SettingsScenario, ResetAfterAPlayedLevelClearsTheProgressOnly) {
    writeSettings("de");
    DriveSession drive(dir_);
    ASSERT_TRUE(menus_test::openLevel(drive, "countryName", "easy"));
    ASSERT_GT(drive.playCountryByName(), 1);
    ASSERT_TRUE(drive.waitForScreen("endLevel"));
    ASSERT_TRUE(drive.ok("tap-node resizeCont/layout/body/buttons/ButtonBack"));
    ASSERT_TRUE(drive.waitForScreen("mainMenu"));
    // The card must show some progress first, or the "0 %" after the reset would prove nothing.
    ASSERT_NE(drive.text(kGrid1 + "contEUR/progressBox/progress"), "0 %");

    openSettings(drive);
    // The reset asks first, in the player's language, with the count of what it erases; a
    // press outside the question or its cancel button erases nothing.
    const std::string dialog = "resizeCont/confirmDialog/card/column/";
    // Adds up the levels stored under each continent: two in one and one in another would give 3.
    // The file is kept in a local because value() returns a pointer, which the loop uses until its
    // end.
    const int stored = [&] {
        const engine::ConfigFile file = readSettings();
        int n = 0;
        for (const auto& [continent, levels] : file.value("player", "scoreDict")->items())
            n += static_cast<int>(levels.size());
        return n;
    }();
    ASSERT_GT(stored, 0);
    const std::string cancels[] = {"tap 270 20", "tap-node " + dialog + "buttons/ButtonCancel",
                                   "key Escape"};
    // The question is opened afresh for each way out, and the count must be the same each time,
    // since none of them erases anything.
    for (const std::string& cancel : cancels) {
        ASSERT_TRUE(drive.ok("tap-node " + kCards + "ButtonReset"));
        drive.send("wait 0.3");
        // text() gives the key of the question, which is the same in every language. The line
        // below it is compared as shown, in German.
        EXPECT_EQ(drive.text(dialog + "question"), "erase all results?");
        const auto line = drive.dump(dialog + "line")["nodes"][0];
        EXPECT_EQ(line.value("shown", ""), "Gespeicherte Ergebnisse: " + std::to_string(stored));
        EXPECT_FALSE(saved(drive.send(cancel))) << cancel;
        drive.send("wait 0.1");
        EXPECT_TRUE(drive.dump(dialog)["nodes"].empty()) << cancel << " closes the question";
        // Escape in particular must close only the question and not leave the settings screen
        // behind it.
        EXPECT_EQ(drive.screen(), "menuSettings") << cancel;
    }
    ASSERT_TRUE(drive.ok("tap-node " + kCards + "ButtonReset"));
    drive.send("wait 0.3");
    EXPECT_TRUE(saved(drive.send("tap-node " + dialog + "buttons/ButtonConfirm")));
    const auto done = drive.dump("resizeCont/resetDone/text")["nodes"];
    ASSERT_FALSE(done.empty());
    EXPECT_TRUE(done[0].value("visible", false)) << "the player is told the results are gone";
    EXPECT_EQ(done[0].value("shown", ""), "Alle Ergebnisse gelöscht");
    drive.send("wait 3");
    // The note is hidden after 3 s but stays in the tree. The default of true makes the check fail
    // if the dump does not give its visibility.
    EXPECT_FALSE(drive.dump("resizeCont/resetDone/text")["nodes"][0].value("visible", true));
    ASSERT_TRUE(drive.ok("tap-node resizeCont/layout/bar/buttonBack/ButtonBack"));
    ASSERT_TRUE(drive.waitForScreen("mainMenu"));
    for (const char* c : {"NA", "SA", "AFR", "EUR", "ASIA", "AUS", "WORLD"})
        EXPECT_EQ(drive.text(kGrid1 + "cont" + c + "/progressBox/progress"), "0 %") << c;
    EXPECT_EQ(drive.text(kGrid1 + "contEUR/name"), "Europa");

    const engine::ConfigFile file = readSettings();
    ASSERT_NE(file.value("settings", "lang"), nullptr);
    EXPECT_EQ(*file.value("settings", "lang"), "de");
    ASSERT_NE(file.value("settings", "futureSetting"), nullptr);
    EXPECT_EQ(*file.value("settings", "futureSetting"), "kept");
    ASSERT_NE(file.value("player", "scoreDict"), nullptr);
    // The reset empties the score table but leaves its entry in the file.
    EXPECT_TRUE(file.value("player", "scoreDict")->empty());
}

TEST_F(SettingsScenario, PressOutsideTheLanguagePanelOnlyClosesIt) {
    // The back button, the zoom switch and the orientation lie beneath the panel's backdrop in
    // 540 x 960: the press that closes the panel must press none of them.
    for (const char* point : {"25 40", "505 398", "25 118"}) {
        // Every point gets a new session, and the file is removed at the end of the turn, so each
        // one begins as a first start with the same settings.
        DriveSession drive(dir_);
        openSettings(drive);
        ASSERT_TRUE(drive.ok("tap-node " + kCards + "ButtonLang"));
        drive.send("wait 0.2");
        ASSERT_FALSE(drive.dump("resizeCont/langagesSet")["nodes"].empty()) << point;
        // The first start stored its orientation, and nothing else is stored after it.
        auto stored = [this] {
            std::ifstream in(dir_ / "config.cfg", std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        };
        const std::string before = stored();
        const auto lines = drive.send(std::string("tap ") + point);
        // Gives an effect that comes late, such as a change of screen, time to appear before the
        // checks.
        drive.send("wait 0.3");
        EXPECT_EQ(drive.send("dump resizeCont/langagesSet").back(),
                  "error: dump: no node at resizeCont/langagesSet")
            << point << ": the press closed the panel";
        EXPECT_EQ(drive.screen(), "menuSettings") << point;
        EXPECT_FALSE(saved(lines)) << point << ": the press changed a setting";
        EXPECT_EQ(stored(), before) << point;
        // The next press works as ever.
        if (std::string(point) == "505 398") {
            EXPECT_TRUE(saved(drive.send("tap 505 398")));
        }
        std::filesystem::remove(dir_ / "config.cfg");
    }
}

TEST_F(SettingsScenario, ColourBlindSwitchHoldsAtOnceAndAfterARestart) {
    // The safe colours are worked out from the colour of the land beneath them, so the expected
    // values need the same sand as the map.
    const auto safe = game::map::AnswerColours::colourSafe(*game::map::parseColour("ebd497"));
    const auto usual = game::map::AnswerColours::usual();
    {
        DriveSession drive(dir_);
        // The first session leaves the switch alone and gives the usual look to compare with.
        const Answers before = answerWrongThenRight(drive);
        EXPECT_EQ(before.flash, "red");
        EXPECT_EQ(before.right, usual.rightAfter(1));
    }
    {
        DriveSession drive(dir_);
        openSettings(drive);
        ASSERT_TRUE(drive.ok("tap-node " + kColourSafe));
        // Read while the session is still running: the switch must be stored at the tap and not at
        // the end.
        const engine::ConfigFile file = readSettings();
        ASSERT_NE(file.value("access", "colourSafe"), nullptr);
        EXPECT_EQ(*file.value("access", "colourSafe"), true);
        // The next level is opened from the main menu, so the settings screen has to be left
        // first.
        ASSERT_TRUE(drive.ok("tap-node resizeCont/layout/bar/buttonBack/ButtonBack"));
        ASSERT_TRUE(drive.waitForScreen("mainMenu"));

        const Answers now = answerWrongThenRight(drive);
        EXPECT_EQ(now.flash, game::map::MapCountryInst::kWrongSafe);
        // Samples are taken once a frame and can miss the exact turning point of the flash, hence
        // the margin of 4. The settled colour has no such doubt and is compared exactly.
        EXPECT_NEAR(now.darkest, game::map::lightness(safe.wrongDark), 4.0f);
        EXPECT_NEAR(now.lightest, game::map::lightness(safe.wrongLight), 4.0f);
        EXPECT_EQ(now.right, safe.rightAfter(1));
    }
    // The switch is not touched in this session, so its effect has to come from the file.
    DriveSession again(dir_);
    const Answers restarted = answerWrongThenRight(again);
    EXPECT_EQ(restarted.flash, game::map::MapCountryInst::kWrongSafe);
    EXPECT_EQ(restarted.right, safe.rightAfter(1));
}

TEST_F(SettingsScenario, VolumeAndItsSettingChangeOnlyWhenTheSliderIsLetGo) {
    DriveSession drive(dir_);
    openSettings(drive);
    const auto d = drive.dump(kSlider);
    ASSERT_FALSE(d["nodes"].empty());
    const auto rect = d["nodes"][0]["rect"];
    // The rectangle is given as x, y, width and height, so the middle is the start plus half the
    // size. It is cut to whole units for the command.
    const int y = static_cast<int>(rect[1].get<double>() + rect[3].get<double>() / 2);
    const int x = static_cast<int>(rect[0].get<double>() + rect[2].get<double>() / 2);
    // -20 dB is the volume for the slider at 50. The default of 0.0 cannot pass for it if the dump
    // lacks the value.
    EXPECT_DOUBLE_EQ(d.value("masterVolumeDb", 0.0), -20.0);

    std::vector<std::string> lines =
        drive.send("down " + std::to_string(x) + " " + std::to_string(y));
    // Position 0 is left of the slider, so the value stops at 0. The lines of both commands are
    // joined, because a save during either would be wrong.
    auto more = drive.send("move 0 " + std::to_string(y));
    lines.insert(lines.end(), more.begin(), more.end());
    EXPECT_FALSE(saved(lines)) << "nothing is stored while the finger is down";
    EXPECT_DOUBLE_EQ(drive.dump().value("masterVolumeDb", 0.0), -20.0);
    // The first start stored its orientation; the sound it stored is still the old one.
    ASSERT_NE(readSettings().value("settings", "sound"), nullptr);
    EXPECT_EQ(*readSettings().value("settings", "sound"), 50.0);

    EXPECT_TRUE(saved(drive.send("up 0 " + std::to_string(y))));
    // Zero is not the lower end of an even scale but a step of its own, down to -80 dB.
    EXPECT_DOUBLE_EQ(drive.dump().value("masterVolumeDb", 0.0), -80.0);
    const engine::ConfigFile file = readSettings();
    ASSERT_NE(file.value("settings", "sound"), nullptr);
    EXPECT_EQ(*file.value("settings", "sound"), 0.0);
}

TEST_F(SettingsScenario, PresentLanguageRowFromTheStoredCodeOrTheSystemLocale) {
    struct Case {
        const char* lang;
        const char* locale;
        const char* shown;
        const char* orientation;
    };
    // With nn stored, both the row and the other texts must follow it although the system says
    // en_US. The other two rows take their language from the system locale.
    for (const Case& c :
         {Case{"nn", "en_US", "Norsk", "Ståande"}, Case{"", "pt_BR", "Português", "Vertical"},
          Case{"", "nb_NO", "English", "Vertical"}}) {
        // Written anew in each turn, before the session starts, so nothing that the previous one
        // stored carries over.
        writeSettings(c.lang);
        DriveSession drive(dir_, {"--locale", c.locale});
        openSettings(drive);
        EXPECT_EQ(drive.text(kLangLabel), c.shown) << c.lang << " " << c.locale;
        const auto d = drive.dump(kCards + "ButtonOrientation/row/texts/labelOrientation");
        ASSERT_FALSE(d["nodes"].empty());
        // The text as shown is needed here, as the label itself holds only the key.
        EXPECT_EQ(d["nodes"][0].value("shown", std::string()), c.orientation)
            << "the texts speak " << c.locale;
    }
}

}  // namespace
