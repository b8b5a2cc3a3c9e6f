#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/config_file.hpp"
#include "game/state/best_times.hpp"
#include "game/state/global.hpp"
#include "game/state/review_book.hpp"
#include "game/state/settings_schema.hpp"
#include "tests/state/test_support.hpp"

using engine::ConfigFile;
using engine::Variant;
using game::BestTimes;
using game::Global;
using game::ReviewBook;

namespace {

// A file of a build from before the review and the times: every key it knew, none at its
// default.
constexpr const char* kBeforeReview =
    "[settings]\n\n"
    "orientation=0\nlang=\"de\"\nsound=35\nzoomBut=true\nshowHint=true\nshadow=false\n"
    "color256=true\nmapStyle=[ \"#d4c27a\", \"#bbcfd7\", \"#6fb0c0\", \"#ffffff\", \"#303030\", 2 "
    "]\nads=false\nbannerResize=true\ncameraTiltSliderValue=40.5\n\n"
    "[player]\n\nscore=12\nscoreDict={\n\"Europe\": { \"countryNameeasy\": 96.0, "
    "\"capitalCountryhard\": 50.0 },\n\"Asia\": { \"guessFoureasy\": 100.0 }\n}\n";

class ProgressRecordsTest : public state_test::SettingsFileTest {};

TEST_F(ProgressRecordsTest, ReviewCountsGrowWithMissesAndDropWithAnswersAtOnce) {
    struct Round {
        const char* asked;
        std::vector<std::string> wrong;
        std::vector<std::string> waitingAfter;  // most missed first, then by key
    };
    const Round rounds[] = {
        // Asked Spain, chose France: both wait.
        {"Spain", {"France"}, {"France", "Spain"}},
        // Right at once: Spain down to 0 and gone, France untouched.
        {"Spain", {}, {"France"}},
        // Two wrong choices, one of them twice: each counts once for the round.
        {"Italy", {"France", "Malta", "France"}, {"France", "Italy", "Malta"}},
        // A country that waits for nothing is asked and known: nothing changes.
        {"Norway", {}, {"France", "Italy", "Malta"}},
        // France, missed twice, needs two answers at once.
        {"France", {}, {"France", "Italy", "Malta"}},
        {"France", {}, {"Italy", "Malta"}},
        {"Italy", {}, {"Malta"}},
        {"Malta", {}, {}},
    };
    Global g(dir.path(), kPass, nullptr);
    ReviewBook book(g);
    book.noteRound("Europe", "capitalCountry", "Chile", {"Peru"});
    for (const Round& r : rounds) {
        SCOPED_TRACE(std::string(r.asked) + " after " + std::to_string(r.wrong.size()));
        book.noteRound("Europe", "countryName", r.asked, r.wrong);
        EXPECT_EQ(book.waiting("Europe", "countryName"), r.waitingAfter);
    }
    // Every mode keeps its own list; the continent's count covers them all.
    EXPECT_EQ(book.waiting("Europe", "capitalCountry"),
              (std::vector<std::string>{"Chile", "Peru"}));
    EXPECT_EQ(book.waitingCount("Europe"), 2);
    EXPECT_EQ(book.waitingCount("Asia"), 0);
    // An emptied mode leaves nothing behind to store.
    EXPECT_FALSE(g.get_setting("review", "missed")["Europe"].contains("countryName"));
}

TEST_F(ProgressRecordsTest, TimesFollowTheBestAccuracyAndTheFastestPerfectRun) {
    struct Run {
        double accuracy;
        bool newBestAccuracy;
        std::int64_t ms;
        bool beaten;
        std::int64_t best;
        std::int64_t perfect;
        std::int64_t shown;
    };
    const Run runs[] = {
        {80.0, true, 50000, false, 50000, 0, 50000},       // the first result has its time
        {70.0, false, 20000, false, 50000, 0, 50000},      // a worse run, however fast, keeps it
        {80.0, false, 40000, false, 50000, 0, 50000},      // an equal one does not replace the best
        {100.0, true, 60000, false, 60000, 60000, 60000},  // the first 100 %: set, not beaten
        {100.0, false, 65000, false, 60000, 60000, 60000},  // slower at 100 %
        {100.0, false, 45000, true, 60000, 45000, 45000},   // faster at 100 %: beaten
        {90.0, false, 10000, false, 60000, 45000, 45000},
    };
    Global g(dir.path(), kPass, nullptr);
    BestTimes times(g);
    for (const Run& r : runs) {
        SCOPED_TRACE(std::to_string(r.accuracy) + " in " + std::to_string(r.ms));
        EXPECT_EQ(times.record("Europe", "countryNameeasy", r.accuracy, r.newBestAccuracy, r.ms),
                  r.beaten);
        const BestTimes::Times t = times.of("Europe", "countryNameeasy");
        EXPECT_EQ(t.best, r.best);
        EXPECT_EQ(t.perfect, r.perfect);
        EXPECT_EQ(times.shown("Europe", "countryNameeasy"), r.shown);
    }
    EXPECT_EQ(times.of("Europe", "countryNamehard").best, 0);
}

TEST_F(ProgressRecordsTest, DamagedReviewAndTimeEntriesAreLeftOutAndTheRestKept) {
    writeFile(std::string(kBeforeReview) +
              "\n[review]\n\nmissed={\n"
              "\"Europe\": { \"countryName\": { \"France\": 2, \"Spain\": 0, \"Italy\": \"x\", "
              "\"Malta\": 1.0, \"Chad\": 1.5 }, \"flagCountry\": [ 1 ] },\n"
              "\"Asia\": 3,\n"
              "\"Africa\": { \"sixCountry\": { \"Chad\": -4 } }\n}\n"
              "\n[records]\n\ntimes={\n"
              "\"Europe\": { \"countryNameeasy\": { \"best\": 65300, \"perfect\": 59000, "
              "\"later\": \"kept\" }, \"countryNamehard\": { \"best\": -5 }, "
              "\"flagCountryeasy\": { \"perfect\": 1e300 }, \"sixCountryeasy\": 12 },\n"
              "\"Asia\": { \"guessFoureasy\": { \"best\": 70000.0 } }\n}\n");
    Global g(dir.path(), kPass, nullptr);
    const Variant missed = {{"Europe", {{"countryName", {{"France", 2}, {"Malta", 1}}}}}};
    EXPECT_EQ(g.get_setting("review", "missed"), missed);
    const Variant times = {
        {"Europe", {{"countryNameeasy", {{"best", 65300}, {"perfect", 59000}, {"later", "kept"}}}}},
        {"Asia", {{"guessFoureasy", {{"best", 70000}}}}}};
    EXPECT_EQ(g.get_setting("records", "times"), times);
    EXPECT_TRUE(
        g.get_setting("records", "times")["Asia"]["guessFoureasy"]["best"].is_number_integer());
    // The progress of before is whole, and the damaged file is kept aside by the next save.
    EXPECT_EQ(g.get_setting("player", "scoreDict")["Europe"]["countryNameeasy"], 96.0);
    ASSERT_TRUE(g.save_settings());
    EXPECT_TRUE(std::filesystem::exists(ConfigFile::damagedPathFor(cfg())));
    // A whole section of the wrong kind keeps the empty default.
    writeFile("[review]\n\nmissed=[ \"France\" ]\n\n[records]\n\ntimes=\"fast\"\n");
    Global again(dir.path(), kPass, nullptr);
    EXPECT_EQ(again.get_setting("review", "missed"), Variant::object());
    EXPECT_EQ(again.get_setting("records", "times"), Variant::object());
}

TEST_F(ProgressRecordsTest, ProgressResetClearsTheReviewAndTheTimesAndKeepsTheSettings) {
    Global g(dir.path(), kPass, nullptr);
    g.set_setting("settings", "lang", "fi");
    ReviewBook(g).noteRound("Europe", "countryName", "Spain", {"France"});
    BestTimes(g).record("Europe", "countryNameeasy", 100.0, true, 61000);
    g.reset_settings();
    // In memory, and in the file the reset wrote.
    Global again(dir.path(), kPass, nullptr);
    for (Global* read : {&g, &again}) {
        EXPECT_EQ(ReviewBook(*read).waitingCount("Europe"), 0);
        EXPECT_EQ(BestTimes(*read).shown("Europe", "countryNameeasy"), 0);
        EXPECT_EQ(read->get_setting("settings", "lang"), "fi");
    }
}

// A file from before these features loads as it was: every value it holds, empty progress of
// the new kinds, nothing taken for damage; a save leaves its sections as they were.
TEST_F(ProgressRecordsTest, FileFromBeforeTheReviewLoadsUnchanged) {
    writeFile(kBeforeReview);
    const ConfigFile before = reread();
    Global g(dir.path(), kPass, nullptr);
    for (const char* section : {"settings", "player"}) {
        for (const auto& [key, value] : before.sections()[section].items()) {
            EXPECT_EQ(g.get_setting(section, key), value) << section << "/" << key;
        }
    }
    EXPECT_EQ(ReviewBook(g).waitingCount("Europe"), 0);
    EXPECT_EQ(BestTimes(g).shown("Europe", "countryNameeasy"), 0);

    ASSERT_TRUE(g.save_settings());
    EXPECT_FALSE(std::filesystem::exists(ConfigFile::damagedPathFor(cfg())));
    const ConfigFile after = reread();
    for (const char* section : {"settings", "player"})
        EXPECT_EQ(after.sections()[section], before.sections()[section]) << section;
}

// A file written now, read as a build without the review and the times reads it: that build
// takes the sections of its own defaults, key by key, through the same checks, and leaves the
// others alone. Every value it knows comes back as written, none refused.
TEST_F(ProgressRecordsTest, FileWrittenNowLoadsInABuildThatIgnoresTheNewSections) {
    {
        writeFile(kBeforeReview);
        Global g(dir.path(), kPass, nullptr);
        ReviewBook(g).noteRound("Europe", "countryName", "Spain", {"France"});
        BestTimes(g).record("Europe", "countryNameeasy", 100.0, true, 61000);
        ASSERT_TRUE(g.save_settings());
    }
    const ConfigFile file = reread();
    ASSERT_TRUE(file.hasSection("review"));
    ASSERT_TRUE(file.hasSection("records"));

    ConfigFile old;
    ASSERT_TRUE(old.parseText(kBeforeReview));
    Variant olderDefaults = Global::settingsOrig();
    for (const char* newer : {"review", "records", "access", "guide"})
        olderDefaults.erase(newer);
    for (const auto& [section, keys] : olderDefaults.items()) {
        for (const auto& [key, fallback] : keys.items()) {
            SCOPED_TRACE(section + "/" + key);
            const Variant* stored = file.value(section, key);
            ASSERT_NE(stored, nullptr);
            const auto checked = game::SettingsSchema::check(section, key, *stored, fallback);
            EXPECT_TRUE(checked.problem.empty()) << checked.problem;
            ASSERT_TRUE(checked.value.has_value());
            EXPECT_EQ(*checked.value, *old.value(section, key));
        }
    }
}

}  // namespace
