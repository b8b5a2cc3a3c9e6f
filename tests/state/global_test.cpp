/*
 * Exercises Global, the store of a game's settings and progress, against real files in a temporary
 * directory. Most cases follow one path: put text or raw bytes at the config path, construct a
 * Global, which loads the file and sends a volume to the sink, change values through get_setting
 * or set_setting, save, and read the file again through reread() or a second Global.
 * Global::settingsOrig() holds the shared defaults and is the yardstick throughout, so several
 * cases also check that edits to the working settings never leak into it. Later cases place
 * damaged content or odd file types at the path and check what is kept, what is dropped and what
 * is moved aside. The last case stands apart and checks the pass phrase built into the game.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/io/config_file.hpp"
#include "game/state/first_lines.hpp"
#include "game/state/global.hpp"
#include "tests/state/test_support.hpp"

using engine::ConfigFile;
using engine::Variant;
using game::Global;
using state_test::TempDir;

namespace {


// Records what Global sends to the audio side, in order. The sink captures this object by address,
// so a Volume must stay in place and outlive the Global that was given its sink.
struct Volume {
    std::vector<std::pair<int, float>> calls;
    Global::VolumeSink sink() {
        return [this](int bus, float db) { calls.emplace_back(bus, db); };
    }
};

class GlobalTest : public state_test::SettingsFileTest {
protected:
    // As a fixture member it is built afresh for each test and outlives the Global objects local
    // to the test body.
    Volume volume;
};

TEST_F(GlobalTest, FirstStartHasTheDefaultsAndWritesNothing) {
    Global g(dir.path(), kPass, volume.sink());
    EXPECT_EQ(g.settings(), Global::settingsOrig());
    EXPECT_EQ(g.get_setting("settings", "mapStyle"),
              Variant::array({"#ebd497", "#bbcfd7", "#80c2d2", "#ffffff", "#464646", 1}));
    EXPECT_EQ(g.get_setting("settings", "lang"), "");
    EXPECT_EQ(g.get_setting("settings", "orientation"), 1);
    EXPECT_EQ(g.get_setting("player", "scoreDict"), Variant::object());
    EXPECT_FALSE(std::filesystem::exists(cfg()));
    EXPECT_EQ(g.load_settings(), Global::LOAD_ERROR_COULDNT_OPEN);
    // Counted after the failed load_settings() above, so the single call is the one made by the
    // constructor: a load that finds no file must not set the volume again.
    ASSERT_EQ(volume.calls.size(), 1u);
    EXPECT_EQ(volume.calls[0], std::make_pair(0, -20.0f));

    EXPECT_EQ(g.sceneAdLoad, "mainMenu");
    EXPECT_TRUE(g.ContinentSelect.empty() && g.continentArray.empty() && !g.submitScore);
    EXPECT_EQ(g.levelDiff, 0);
    EXPECT_EQ(g.levelTime, 0);

    // Saving has to come after the check that no file exists. It also turns the outcome of
    // load_settings() from "couldn't open" into success for the next Global, which is built with
    // no sink at all.
    EXPECT_TRUE(g.save_settings());
    EXPECT_EQ(Global(dir.path(), kPass, nullptr).load_settings(), Global::LOAD_SUCCESS);
}

TEST_F(GlobalTest, SoundAtStartSetsTheMasterBus) {
    // A stored 0 is the mute of the settings slider: silent, as the slider had it.
    const std::pair<const char*, float> cases[] = {
        {"0", -80.0f}, {"100", 0.0f}, {"50", -20.0f}, {"25.0", -30.0f}, {"1", -39.6f}};
    // For a stored value above 0 the expected level is 0.4 * sound - 40: 100 gives 0 dB, 50 gives
    // -20, 25 gives -30 and 1 gives -39.6. Zero leaves that line, which would end at -40, and goes
    // to -80 instead. The entry "25.0" shows that a stored float is accepted as well as an
    // integer.
    for (const auto& [sound, db] : cases) {
        writeFile(std::string("[settings]\n\nsound=") + sound + "\n");
        // A new recorder for each case, so that the count of one below covers this start alone.
        Volume v;
        Global g(dir.path(), kPass, v.sink());
        ASSERT_EQ(v.calls.size(), 1u);
        EXPECT_EQ(v.calls[0].first, Global::kMasterBus);
        EXPECT_NEAR(v.calls[0].second, db, 1e-4) << sound;
    }
}

TEST_F(GlobalTest, StoredValuesComeBackAndMissingKeysKeepDefaults) {
    // An older build knew neither the tilt slider nor the hint switch.
    writeFile(
        "[settings]\n\norientation=0\nlang=\"de\"\nsound=80\nshadow=false\n"
        "mapStyle=[ \"#112233\", \"#445566\", \"#778899\", \"#aabbcc\", \"#ddeeff\", 2 ]\n\n"
        "[player]\n\nscore=0\nscoreDict={\n\"Europe\": {\n\"countryNameeasy\": 83.0\n}\n}\n");
    Global g(dir.path(), kPass, volume.sink());
    EXPECT_EQ(g.get_setting("settings", "orientation"), 0);
    EXPECT_EQ(g.get_setting("settings", "lang"), "de");
    EXPECT_EQ(g.get_setting("settings", "shadow"), false);
    EXPECT_EQ(g.get_setting("settings", "mapStyle")[5], 2);
    // This key and showHint are absent from the stored text, so both values come from the defaults
    // although their section was loaded.
    EXPECT_EQ(g.get_setting("settings", "cameraTiltSliderValue"), 65);
    EXPECT_EQ(g.get_setting("settings", "showHint"), false);
    const Variant& best = g.get_setting("player", "scoreDict")["Europe"]["countryNameeasy"];
    // The number type is checked apart from the value, because a whole percentage such as 83.0
    // must not come back as an integer.
    EXPECT_TRUE(best.is_number_float());
    EXPECT_EQ(best, 83.0);
    // 0.4 * 80 - 40 = -8: the stored sound is what reaches the sink, not the default.
    EXPECT_NEAR(volume.calls.at(0).second, -8.0f, 1e-4);
}

TEST_F(GlobalTest, ValueOfTheWrongTypeKeepsThePresentValue) {
    // The stored text is pasted unchanged after "key=", so a string value has to bring its own
    // quotes.
    struct Case {
        const char* section;
        const char* key;
        const char* stored;
    };
    // Each entry breaks one rule of its key: wrong type, out of range (sound 250, orientation 7)
    // or wrong shape. A mapStyle must be five colours of "#" and six digits followed by an
    // integer, so the bad ones are a bare string, a list of three, a number in a colour's place, a
    // string in the last place and "#46464", which is a digit short. Numbers and strings are not
    // converted to booleans, nor is "1" taken for 1.
    const Case cases[] = {
        {"settings", "sound", "\"loud\""},
        {"settings", "sound", "250"},
        {"settings", "orientation", "7"},
        {"settings", "orientation", "\"1\""},
        {"settings", "lang", "3"},
        {"settings", "lang", "\"de/../../x?y=1\""},
        {"settings", "zoomBut", "1"},
        {"settings", "mapStyle", "\"#ebd497\""},
        {"settings", "mapStyle", "[ \"#ebd497\", \"#bbcfd7\", 1 ]"},
        {"settings", "mapStyle", "[ \"#ebd497\", \"#bbcfd7\", \"#80c2d2\", \"#ffffff\", 4, 1 ]"},
        {"settings", "mapStyle",
         "[ \"#ebd497\", \"#bbcfd7\", \"#80c2d2\", \"#ffffff\", \"#464646\", \"1\" ]"},
        {"settings", "mapStyle",
         "[ \"#ebd497\", \"#bbcfd7\", \"#80c2d2\", \"#ffffff\", \"#46464\", 1 ]"},
        {"settings", "cameraTiltSliderValue", "null"},
        {"player", "score", "[ 1 ]"},
        {"player", "scoreDict", "[ 83.0 ]"},
        {"player", "scoreDict", "\"Europe\""},
        {"access", "colourSafe", "1"},
        {"access", "colourSafe", "\"true\""},
        {"guide", "firstLinesShown", "\"capitalCountry\""},
        {"guide", "firstLinesShown", "[ \"capitalCountry\", 3 ]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.stored);
        writeFile(std::string("[") + c.section + "]\n\n" + c.key + "=" + c.stored + "\n");
        std::vector<std::string> warnings;
        // Must be in place before the Global below is constructed, since the warnings are issued
        // while it loads.
        engine::LogCapture capture(
            [&](engine::LogLevel level, std::string_view, std::string_view m) {
                if (level == engine::LogLevel::Warn)
                    warnings.emplace_back(m);
            });
        Global g(dir.path(), kPass, volume.sink());
        EXPECT_EQ(g.get_setting(c.section, c.key), Global::settingsOrig()[c.section][c.key]);
        // Exactly one warning for one bad value. The assertion also guards warnings[0] below; if
        // it fails, the whole test ends, not just this case.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.key), std::string::npos) << warnings[0];

        // The bad value does not spread into the next save.
        g.save_settings();
        EXPECT_EQ(*reread().value(c.section, c.key), Global::settingsOrig()[c.section][c.key]);
    }
}

TEST_F(GlobalTest, DamagedScoreEntriesAreLeftOutAndTheRestKept) {
    writeFile(
        "[player]\n\nscoreDict={\n"
        "\"Europe\": { \"countryNameeasy\": 83.0, \"flagCountryhard\": \"x\", \"sixCountryeasy\": "
        "40 },\n"
        "\"Asia\": 12,\n"
        "\"Africa\": { \"guessFourhard\": 101.0 }\n}\n");
    Global g(dir.path(), kPass, volume.sink());
    // "flagCountryhard" goes because it is not a number, "Asia" because it is not an object.
    // Africa's only result, 101.0, lies above 100, and a continent left with no results is dropped
    // too. The integer 40 is kept, but as the float 40.0.
    const Variant expected = {{"Europe", {{"countryNameeasy", 83.0}, {"sixCountryeasy", 40.0}}}};
    EXPECT_EQ(g.get_setting("player", "scoreDict"), expected);
    EXPECT_TRUE(g.get_setting("player", "scoreDict")["Europe"]["sixCountryeasy"].is_number_float());
}

TEST_F(GlobalTest, ResultMergedInPlaceReachesTheFileAndKeepsOtherResults) {
    writeFile(
        "[player]\n\nscoreDict={\n\"Europe\": { \"countryNameeasy\": 83.0 },\n"
        "\"Asia\": { \"flagCountryhard\": 50.0 }\n}\n");
    Global g(dir.path(), kPass, volume.sink());
    // The reference points into the working settings, so the edits below need no set_setting call
    // to be part of the next save. Naming a new continent or level creates it.
    Variant& dict = g.get_setting("player", "scoreDict");
    dict["Europe"]["capitalCountryhard"] = 66.0;
    dict["Oceania"]["guessFoureasy"] = 100.0;
    g.save_settings();

    Global again(dir.path(), kPass, nullptr);
    const Variant expected = {{"Europe", {{"countryNameeasy", 83.0}, {"capitalCountryhard", 66.0}}},
                              {"Asia", {{"flagCountryhard", 50.0}}},
                              {"Oceania", {{"guessFoureasy", 100.0}}}};
    EXPECT_EQ(again.get_setting("player", "scoreDict"), expected);
    // The edits above must have landed in a copy. If the working settings shared storage with the
    // defaults, the new results would show up here.
    EXPECT_EQ(Global::settingsOrig()["player"]["scoreDict"], Variant::object());
}

TEST_F(GlobalTest, ResetTwiceEmptiesProgressAndKeepsSettings) {
    Global g(dir.path(), kPass, volume.sink());
    g.set_setting("settings", "lang", "fi");
    g.set_setting("settings", "sound", 30);
    g.set_setting("settings", "orientation", 0);
    g.set_setting("settings", "cameraTiltSliderValue", 20.5);
    g.get_setting("settings", "mapStyle")[0] = "#000000";
    g.get_setting("player", "scoreDict")["Europe"]["countryNameeasy"] = 83.0;
    g.set_setting("player", "score", 5);
    g.set_setting("access", "colourSafe", true);
    // The mark is stored through g, not in the temporary FirstLines object, which is why another
    // temporary can find it after the reset.
    game::FirstLines(g).markShown("capitalCountry");
    // A copy, not a reference, so that it still holds the old values when the reset has run.
    const Variant settingsBefore = g.settings()["settings"];

    // The second round is the one that can catch aliasing: the Africa result added at the end of
    // the first would by then sit in the defaults, and in the reset scores, if a reset handed out
    // the defaults themselves instead of a copy.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        g.reset_settings();
        EXPECT_EQ(g.get_setting("player", "scoreDict"), Variant::object());
        EXPECT_EQ(g.get_setting("player", "score"), 0);
        EXPECT_EQ(g.settings()["settings"], settingsBefore);
        EXPECT_EQ(g.get_setting("access", "colourSafe"), true) << "a setting, not progress";
        // Nothing in this test calls save_settings(), so what is read here was written by
        // reset_settings() itself.
        EXPECT_EQ(*reread().value("access", "colourSafe"), true);
        EXPECT_TRUE(game::FirstLines(g).shown("capitalCountry")) << "no newcomer after a reset";
        EXPECT_EQ(Global::settingsOrig()["player"]["scoreDict"], Variant::object());
        EXPECT_EQ(*reread().value("player", "scoreDict"), Variant::object());
        // A new best after the reset must not reach the defaults.
        g.get_setting("player", "scoreDict")["Africa"]["blastCountryhard"] = 90.0;
    }
    // The first map colour was changed in place before the resets; the defaults must still hold
    // the old one.
    EXPECT_EQ(Global::settingsOrig()["settings"]["mapStyle"][0], "#ebd497");
    EXPECT_EQ(g.settings().size(), Global::settingsOrig().size());
}

TEST_F(GlobalTest, EntriesThisBuildDoesNotKnowSurviveASave) {
    writeFile(
        "[settings]\n\nlang=\"it\"\nfutureSwitch=true\n\n"
        "[player]\n\nscore=0\ntrophies=[ \"gold\", 2 ]\n\n"
        "[cloud]\n\nuser=\"abc\"\n");
    Global g(dir.path(), kPass, volume.sink());
    g.set_setting("settings", "lang", "sv");
    // The unknown entries are not part of settings(), as the end of the test shows, so a save that
    // wrote that object alone would lose them.
    g.save_settings();

    ConfigFile file = reread();
    EXPECT_EQ(*file.value("settings", "lang"), "sv");
    EXPECT_EQ(*file.value("settings", "futureSwitch"), true);
    EXPECT_EQ(*file.value("player", "trophies"), Variant::array({"gold", 2}));
    EXPECT_EQ(*file.value("cloud", "user"), "abc");
    // And the unknown keys are not taken into the working settings.
    EXPECT_EQ(g.settings(), [&] {
        Variant s = Global::settingsOrig();
        s["settings"]["lang"] = "sv";
        return s;
    }());
}

// An older build reads only the sections it knows: the colour-safe switch stays out of them,
// and a file without it (from before it existed) loads with it off.
TEST_F(GlobalTest, ColourSafeSwitchLivesInASectionOfItsOwn) {
    writeFile("[settings]\n\nlang=\"it\"\n");
    {
        Global g(dir.path(), kPass, volume.sink());
        EXPECT_EQ(g.get_setting("access", "colourSafe"), false);
        g.set_setting("access", "colourSafe", true);
        g.save_settings();
    }
    ConfigFile file = reread();
    EXPECT_EQ(*file.value("access", "colourSafe"), true);
    // A null pointer means the key is absent, so the switch was not written to "settings" as well.
    EXPECT_EQ(file.value("settings", "colourSafe"), nullptr);
    EXPECT_EQ(*file.value("settings", "lang"), "it");
    Global again(dir.path(), kPass, volume.sink());
    EXPECT_EQ(again.get_setting("access", "colourSafe"), true);
}

TEST_F(GlobalTest, DamagedFileKeepsDefaults) {
    // The namespace-level writeFile puts these raw bytes at the path, while the fixture's own
    // writeFile takes settings text and produces a file that kPass can open.
    state_test::writeFile(cfg(), std::string(64, '\x01'));
    Global g(dir.path(), kPass, volume.sink());
    EXPECT_EQ(g.settings(), Global::settingsOrig());
    // An unreadable file gives the same error code as a missing one, so a caller cannot tell the
    // two apart by it.
    EXPECT_EQ(g.load_settings(), Global::LOAD_ERROR_COULDNT_OPEN);
    // Another pass phrase cannot read a good file either.
    writeFile("[settings]\n\nlang=\"de\"\n");
    Global other(dir.path(), "another-phrase!!", nullptr);
    EXPECT_EQ(other.get_setting("settings", "lang"), "");
}

TEST_F(GlobalTest, UnknownSettingIsAProgrammingError) {
    Global g(dir.path(), kPass, nullptr);
    // Both the section and the key must exist in the defaults. Here the section is known and the
    // key is not, next the section itself is unknown, and last "lang" is a real key asked for in
    // the wrong section; set_setting must throw rather than create it.
    EXPECT_THROW(g.get_setting("settings", "volume"), std::out_of_range);
    EXPECT_THROW(g.get_setting("audio", "sound"), std::out_of_range);
    EXPECT_THROW(g.set_setting("player", "lang", "de"), std::out_of_range);
}

TEST(GlobalCamera, ContinentPositions) {
    const auto europe = Global::camContinentPosFor("Europe");
    // The result may be empty, as it is for the unknown name at the end, so it has to be tested
    // before it is dereferenced.
    ASSERT_TRUE(europe);
    EXPECT_EQ(europe->x, 29.0f);
    EXPECT_EQ(europe->z, -135.0f);
    const auto world = Global::camContinentPosFor("WORLD");
    ASSERT_TRUE(world);
    EXPECT_EQ(world->x, 100.0f);
    EXPECT_EQ(world->z, 0.0f);
    EXPECT_FALSE(Global::camContinentPosFor("Antarctica"));
}

// What a player's phone can leave at config.cfg besides a good file. Each must let the game start
// with the defaults at once, and the first save must keep what was there as config.cfg.damaged.
TEST_F(GlobalTest, AnythingAtThePathThatIsNotAGoodFileIsKeptAsideByTheFirstSave) {
    // make creates the obstacle at the given path. keptAs is the type expected at the damaged path
    // after the save, taken without following links, so a link must be kept as a link and not as
    // what it points to.
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        std::filesystem::file_type keptAs;
    };
    const std::string garbage(64, '\x01');
    // Two of these would hang a loader that simply opened and read the path: a blocking open of a
    // fifo waits for a writer, and /dev/zero never reaches an end.
    const Case cases[] = {
        {"directory", [](const auto& p) { std::filesystem::create_directories(p / "inside"); },
         std::filesystem::file_type::directory},
        {"fifo", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         std::filesystem::file_type::fifo},
        {"link to /dev/zero",
         [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); },
         std::filesystem::file_type::symlink},
        {"over the size limit",
         [](const auto& p) {
             state_test::writeFile(p, "x");
             // One byte past the limit, the smallest size that must be refused. The file is
             // created first because resize_file needs an existing one.
             std::filesystem::resize_file(p, ConfigFile::kMaxBytes + 1);
         },
         std::filesystem::file_type::regular},
        {"damaged header", [&](const auto& p) { state_test::writeFile(p, garbage); },
         std::filesystem::file_type::regular},
        {"unreadable",
         [](const auto& p) {
             state_test::writeFile(p, "GDEC stored by a build of long ago");
             // With no read permission the content cannot be copied, so keeping it aside has to
             // work by moving the file, which depends on the rights of the directory.
             std::filesystem::permissions(p, std::filesystem::perms::none);
         },
         std::filesystem::file_type::regular},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string_view(c.name) == "unreadable" && ::geteuid() == 0)
            continue;  // root reads a file of mode 000
        // Each case gets its own directory, so that a damaged copy left by one cannot stand in the
        // way of the next.
        TempDir here;
        const auto path = here / "config.cfg";
        c.make(path);
        std::vector<std::string> warnings;
        engine::LogCapture capture(
            [&](engine::LogLevel level, std::string_view, std::string_view m) {
                if (level != engine::LogLevel::Info)
                    warnings.emplace_back(m);
            });
        Global g(here.path(), kPass, nullptr);
        EXPECT_EQ(g.settings(), Global::settingsOrig());
        ASSERT_FALSE(warnings.empty());

        g.set_setting("settings", "lang", "de");
        ASSERT_TRUE(g.save_settings());
        const auto damaged = ConfigFile::damagedPathFor(path);
        EXPECT_EQ(std::filesystem::symlink_status(damaged).type(), c.keptAs);
        // Had the save written through the fifo or the link, the path would still have its old
        // type.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
        EXPECT_EQ(Global(here.path(), kPass, nullptr).get_setting("settings", "lang"), "de");
    }
}

TEST_F(GlobalTest, DamagedCopyIsMadeOnceAndHoldsTheOldBytes) {
    writeFile("[player]\n\nscoreDict={\n\"Europe\": {\n\"countryNameeasy\": 83.0\n}\n}\n");
    std::string old = state_test::readFile(cfg());
    old[old.size() - 1] ^= 0x55;  // the checksum no longer matches
    state_test::writeFile(cfg(), old);
    // A copy from earlier damage is already there; the next save has to replace it with the bytes
    // that are damaged now.
    state_test::writeFile(ConfigFile::damagedPathFor(cfg()), "an older copy");

    Global g(dir.path(), kPass, nullptr);
    ASSERT_TRUE(g.save_settings());
    EXPECT_EQ(state_test::readFile(ConfigFile::damagedPathFor(cfg())), old);
    g.set_setting("settings", "sound", 10);
    ASSERT_TRUE(g.save_settings());
    // Later saves of the run replace a file that loaded, and leave the copy alone.
    EXPECT_EQ(state_test::readFile(ConfigFile::damagedPathFor(cfg())), old);

    // A clean start never makes a copy.
    std::filesystem::remove(ConfigFile::damagedPathFor(cfg()));
    // The file now at the path was written by the last save and loads, so this Global has nothing
    // to put aside.
    Global clean(dir.path(), kPass, nullptr);
    ASSERT_TRUE(clean.save_settings());
    EXPECT_FALSE(std::filesystem::exists(ConfigFile::damagedPathFor(cfg())));
}

// One spoilt value inside "scoreDict" costs that value only, and the next save keeps the rest.
TEST_F(GlobalTest, DamageInsideTheResultsCostsOnlyTheDamagedEntry) {
    const std::string before =
        "[player]\n\nscoreDict={\n\"Europe\": {\n\"countryNameeasy\": 83.0,\n";
    const std::string after =
        "\"capitalCountryhard\": 50.0\n},\n\"Asia\": {\n\"guessFoureasy\": 100.0\n}\n}\n\n"
        "[settings]\n\nlang=\"fi\"\n";
    // Each line is placed between two whole entries of Europe. The first literal is split after
    // \xff because a hex escape takes in all hex digits that follow, and the C of "Country" is
    // one. The 5000 unclosed brackets would run a parser that recurses without a limit out of
    // stack.
    const std::pair<const char*, std::string> damage[] = {
        {"byte 0xff in a level key",
         "\"flag\xff"
         "Countryeasy\": 70.0,\n"},
        {"missing opening quote", "flagCountryeasy\": 70.0,\n"},
        {"missing closing quote", "\"flagCountryeasy: 70.0,\n"},
        {"5000 brackets", "\"flagCountryeasy\": " + std::string(5000, '[') + "\n"},
        {"a bracket too many", "\"flagCountryeasy\": [70.0,\n"},
        // The entry itself is whole: only the comma after it is lost.
        {"missing comma", "\"flagCountryeasy\": 70.0\n"},
    };
    for (const auto& [name, line] : damage) {
        SCOPED_TRACE(name);
        Variant expected = {{"Europe", {{"countryNameeasy", 83.0}}}};
        if (std::string_view(name) == "missing comma")
            expected["Europe"]["flagCountryeasy"] = 70.0;
        // This entry follows the damaged line directly, so it is only found if reading picks up
        // again at the next line; Asia and the settings section show the same for what comes
        // after.
        expected["Europe"]["capitalCountryhard"] = 50.0;
        expected["Asia"]["guessFoureasy"] = 100.0;
        ConfigFile file;
        file.parseText(before + line + after);
        ASSERT_TRUE(file.save(cfg(), kPass));
        Global g(dir.path(), kPass, nullptr);
        EXPECT_EQ(g.get_setting("player", "scoreDict"), expected);
        EXPECT_EQ(g.get_setting("settings", "lang"), "fi");
        ASSERT_TRUE(g.save_settings());
        // Read again from disk: the save must neither lose the rescued entries nor bring the
        // damaged one back.
        EXPECT_EQ(Global(dir.path(), kPass, nullptr).get_setting("player", "scoreDict"), expected);
    }
}

// Damage to a continent's own line costs that continent's results, never the next continents'.
TEST_F(GlobalTest, DamagedContinentLineCostsOnlyThatContinent) {
    const std::string asia = "\"Asia\": {\n\"guessFoureasy\": 100.0,\n\"sixCountryhard\": 40.0\n}";
    // In each case Europe's opening line is broken while its results below are well formed, and
    // these must not surface as continents of their own. The last case nests an empty object, so
    // the first closing brace is not the end of Europe.
    const std::pair<const char*, std::string> damage[] = {
        {"missing closing quote", "\"Europe: {\n\"countryNameeasy\": 83.0\n},\n"},
        {"missing opening quote", "Europe\": {\n\"countryNameeasy\": 83.0\n},\n"},
        {"missing colon", "\"Europe\" {\n\"countryNameeasy\": 83.0,\n\"x\": {\n}\n},\n"},
    };
    for (const auto& [name, europe] : damage) {
        SCOPED_TRACE(name);
        ConfigFile file;
        file.parseText("[player]\n\nscoreDict={\n" + europe + asia +
                       "\n}\n\n[settings]\n\nlang=\"fi\"\n");
        ASSERT_TRUE(file.save(cfg(), kPass));
        Global g(dir.path(), kPass, nullptr);
        // The expected value stands in extra parentheses because the preprocessor would otherwise
        // split the macro arguments at the commas inside the braces.
        EXPECT_EQ(g.get_setting("player", "scoreDict"),
                  (Variant{{"Asia", {{"guessFoureasy", 100.0}, {"sixCountryhard", 40.0}}}}));
        EXPECT_EQ(g.get_setting("settings", "lang"), "fi");
    }
}

TEST_F(GlobalTest, ByteOrderMarkBeforeTheFirstSectionIsSkipped) {
    ConfigFile file;
    // EF BB BF is the byte order mark in UTF-8. Unlike the damaged texts above, this one must
    // parse successfully: the mark is not damage.
    ASSERT_TRUE(file.parseText("\xEF\xBB\xBF[settings]\n\nlang=\"it\"\n"));
    ASSERT_TRUE(file.save(cfg(), kPass));
    Global g(dir.path(), kPass, nullptr);
    EXPECT_EQ(g.get_setting("settings", "lang"), "it");
    ASSERT_TRUE(g.save_settings());
    EXPECT_FALSE(reread().hasSection(""));
}

TEST_F(GlobalTest, LinkLeftAtTheTemporaryPathIsNotFollowed) {
    const auto target = dir / "elsewhere";
    state_test::writeFile(target, "not to be touched");
    // A save that opened the temporary path and followed the link would overwrite the target, so
    // both the target's content and the type of the final file are checked below.
    std::filesystem::create_symlink(target, ConfigFile::temporaryPathFor(cfg()));
    Global g(dir.path(), kPass, nullptr);
    g.set_setting("settings", "lang", "nl");
    ASSERT_TRUE(g.save_settings());
    EXPECT_EQ(state_test::readFile(target), "not to be touched");
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(cfg())));
    // symlink_status looks at the link itself, so even a dangling link would count as left behind.
    EXPECT_FALSE(std::filesystem::exists(
        std::filesystem::symlink_status(ConfigFile::temporaryPathFor(cfg()))));
    EXPECT_EQ(Global(dir.path(), kPass, nullptr).get_setting("settings", "lang"), "nl");
}

}  // namespace

#include "game/state/settings_passphrase.hpp"

namespace {

TEST(SettingsPassphrase, BuildSettingArrivesWhole) {
    // Quoting slips in the build would add quotes or backslashes, or cut the phrase short.
    const std::string_view pass = game::settingsPassphrase();
    EXPECT_EQ(pass.size(), 16u);
    for (char c : pass) {
        // Allows the visible ASCII characters 33 to 126 except the quote and the backslash. Bytes
        // above 127 fail whether char is signed or not: they are either negative or too large.
        // EXPECT_TRUE prints only the expression, so a failure does not show the character.
        EXPECT_TRUE(c > ' ' && c < 127 && c != '"' && c != '\\') << "unexpected character";
    }
}

}  // namespace
