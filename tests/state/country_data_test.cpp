/*
 * Tests the country table and the flag atlas that its records must match. CountryData reads a JSON
 * document through a ResourceCache, or is handed one directly, and keeps its records in file
 * order; faulty input must end in a ResourceError that names the file. SheetClass turns a key into
 * a frame on a regular grid, and CountryData refuses a record whose fName has no frame there.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/io/resource_cache.hpp"
#include "engine/io/resource_error.hpp"
#include "engine/io/resource_root.hpp"
#include "game/state/country_data.hpp"
#include "game/state/sheet_class.hpp"
#include "tests/state/test_support.hpp"

using game::CountryData;
using game::SheetClass;

namespace {

// The path is joined by the compiler, so the macro has to be a string literal. Each caller gets a
// new cache and shares no parsed data with other tests.
engine::ResourceCache fixtureCache() {
    return engine::ResourceCache(engine::ResourceRoot(ATLASTAP_TEST_FIXTURES "/state"));
}

TEST(CountryData, KeepsTheFileOrderAndReadsEveryField) {
    auto cache = fixtureCache();
    const CountryData data(cache, "map3d_small.json");
    std::vector<std::string> keys;
    for (const auto& r : data.records())
        keys.push_back(r.key);
    // Not alphabetical, so sorting anywhere on the way would show.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"Vatican", "Antarctica", "Monaco", "Brazil", "Andorra"}));
    EXPECT_EQ(data.json().begin().key(), "Vatican");

    const auto* brazil = data.find("Brazil");
    ASSERT_NE(brazil, nullptr);
    EXPECT_EQ(brazil->cont, "South America");
    EXPECT_EQ(brazil->fName, "Brazil");
    EXPECT_EQ(brazil->uvs, 1);  // 1.9 in the file, cut towards zero
    EXPECT_EQ(brazil->ctrx, -140.0);
    EXPECT_EQ(brazil->ctry, 30.0);
    EXPECT_EQ(brazil->capPx, -128.5);
    EXPECT_EQ(brazil->capPy, 22.0);
    EXPECT_EQ(brazil->per, 310.0);
    EXPECT_EQ(brazil->area, 8515767.0);
    EXPECT_EQ(data.find("Monaco")->area, 0.0) << "a record without an area ranks last";
    EXPECT_EQ(brazil->cap, "Bras\xc3\xadlia");
    EXPECT_EQ(brazil->w, "Q155");
    EXPECT_EQ(data.find("Monaco")->uvs, 2);
    EXPECT_EQ(data.find("Monaco")->per, 1.01);
    EXPECT_EQ(data.find("Vatican")->per, 1.0);
    EXPECT_EQ(data.find("France"), nullptr);

    // Each continent is listed once, in the order it first turns up: Vatican brings Europe, and
    // Monaco and Andorra add nothing new.
    EXPECT_EQ(data.continentValues(),
              (std::vector<std::string>{"Europe", "Antarctica", "South America"}));
    EXPECT_EQ(data.countIn("Europe"), 3u);
    EXPECT_EQ(data.countIn("WORLD"), 5u);  // Antarctica counts for the world only
    EXPECT_EQ(data.countIn("Antarctica"), 1u);
    // A continent without records counts as zero and is not an error.
    EXPECT_EQ(data.countIn("Asia"), 0u);
}

TEST(CountryData, ParsedOncePerRunAndSharedByEveryScreen) {
    auto cache = fixtureCache();
    const CountryData mapTable(cache, "map3d_small.json");
    const CountryData listTable(cache, "map3d_small.json");
    // Comparing addresses shows that both tables use the same parsed document, not two equal
    // copies.
    EXPECT_EQ(&mapTable.json(), &listTable.json());
}

TEST(CountryData, BadDataStopsWithOneMessageNamingTheFile) {
    // A complete record without its braces. Cases append a field to it, and where the name
    // repeats, the parser keeps the later value, so one field goes bad while the others stay
    // valid.
    const std::string good =
        R"("cont": "Europe", "fName": "Monaco", "uvs": 2, "ctrx": 1, "ctry": 2, "capPx": 3,
           "capPy": 4, "per": 0.5, "cap": "Monaco", "w": "Q235")";
    struct Case {
        std::string json;
        std::string message;
    };
    // The two extreme uvs values do not fit in an int, so the range has to be checked before the
    // number is converted; converting such a double first would be undefined.
    const Case cases[] = {
        {"[1, 2]", "one object"},
        {"{}", "no country records"},
        {R"({"Monaco": 3})", "record \"Monaco\" must be an object"},
        {R"({"Monaco": {"cont": "Europe"}})", "field \"fName\" is missing"},
        {"{\"Monaco\": {" + good + ", \"per\": \"small\"}}", "field \"per\" must be a number"},
        {"{\"Monaco\": {" + good + ", \"per\": 0}}", "field \"per\" must be positive"},
        {"{\"Monaco\": {" + good + ", \"area\": -2}}", "field \"area\" must be positive"},
        {"{\"Monaco\": {" + good + ", \"area\": \"2\"}}", "field \"area\" must be a number"},
        {"{\"Monaco\": {" + good + ", \"uvs\": 5}}", "field \"uvs\""},
        {"{\"Monaco\": {" + good + ", \"uvs\": 1999999999999999}}", "field \"uvs\""},
        {"{\"Monaco\": {" + good + ", \"uvs\": -1e300}}", "field \"uvs\""},
        {"{\"Monaco\": {" + good + ", \"cont\": \"Atlantis\"}}", "\"Atlantis\" is no continent"},
        {"{\"Monaco\": {" + good + ", \"fName\": \"Monako\"}}", "no frame in the flag atlas"},
        {"{\"Monaco\": {" + good + ", \"cap\": null}}", "field \"cap\" must be a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Handing over the document directly avoids the cache and the disk; the second argument is
        // just the name the messages must begin with.
        auto doc = std::make_shared<const engine::Variant>(engine::Variant::parse(c.json));
        try {
            CountryData data(doc, "json/map3d.json");
            ADD_FAILURE() << "accepted";
        } catch (const engine::ResourceError& e) {
            const std::string what = e.what();
            // rfind with position 0 can match only at the start, so this tests for a prefix.
            EXPECT_EQ(what.rfind("json/map3d.json: ", 0), 0u) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
}

TEST(CountryData, MissingOrUnparsableFileNamesTheFile) {
    state_test::TempDir dir;
    std::filesystem::create_directories(dir / "json");
    engine::ResourceCache cache{engine::ResourceRoot(dir.path())};
    // Braces matter here: CountryData(cache) as a statement would declare a new variable called
    // cache. With no file name given, json/map3d.json is the one looked for.
    EXPECT_THROW(CountryData{cache}, engine::ResourceError);
    state_test::writeFile(dir / "json" / "map3d.json", "{\"Monaco\": {\"cont\": ");
    try {
        CountryData data(cache);
        ADD_FAILURE() << "accepted a cut-off file";
    } catch (const engine::ResourceError& e) {
        EXPECT_NE(std::string(e.what()).find("map3d.json"), std::string::npos) << e.what();
    }
}

TEST(SheetClass, FramesFollowTheGrid) {
    struct Case {
        const char* key;
        SheetClass::Frame frame;
    };
    // Cells are 143 apart across and 99 down, 14 to a row, starting at 1. Zimbabwe is in row 18,
    // column 1: x = 1 + 143 = 144, y = 1 + 18 * 99 = 1783. WORLD at column 8 of that row is cell
    // 18 * 14 + 8 = 260, the last of 261.
    const Case cases[] = {
        {"Afghanistan", {1, 1, 141, 97}},        {"AlandIslands", {144, 1, 141, 97}},
        {"Australia", {1, 100, 141, 97}},        {"Zimbabwe", {144, 1783, 141, 97}},
        {"Africa", {287, 1783, 141, 97}},        {"WORLD", {1145, 1783, 141, 97}},
        {"North America", {859, 1783, 141, 97}},
    };
    for (const Case& c : cases) {
        const auto f = SheetClass::frame(c.key);
        ASSERT_TRUE(f) << c.key;
        EXPECT_EQ(*f, c.frame) << c.key;
    }
    EXPECT_FALSE(SheetClass::frame("Atlantis"));

    // Every frame inside the 2001 x 1880 image, each in a cell of its own.
    const auto& frames = SheetClass::sheetJson()["frames"];
    EXPECT_EQ(frames.size(), 261u);
    std::set<std::pair<int, int>> corners;
    for (const auto& [key, entry] : frames.items()) {
        const auto& f = entry["frame"];
        EXPECT_EQ(f["w"], 141) << key;
        EXPECT_EQ(f["h"], 97) << key;
        // The last column ends exactly on the edge, 1 + 13 * 143 + 141 = 2001, and so does the
        // last row, 1783 + 97 = 1880.
        EXPECT_LE(f["x"].get<int>() + 141, 2001) << key;
        EXPECT_LE(f["y"].get<int>() + 97, 1880) << key;
        corners.emplace(f["x"].get<int>(), f["y"].get<int>());
    }
    // A set drops repeats, so a full count means that no two keys share a corner.
    EXPECT_EQ(corners.size(), 261u);
}

TEST(SheetClass, FlagKeysInOrderOfCharacterCodes) {
    // Turns a frame back into its cell number, counted along the rows from 0. EuropeanUnion at 73
    // is row 5, column 3, as 5 * 14 + 3 = 73.
    const auto cellOf = [](std::string_view key) {
        const auto f = SheetClass::frame(key);
        return f ? (f->y - 1) / 99 * 14 + (f->x - 1) / 143 : -1;
    };
    // Capitals sort before small letters, so the K in NorthKorea precedes the e in
    // NorthernIreland, and the S in USVirginIslands the g in Uganda. An order that ignored case
    // would swap both pairs.
    EXPECT_LT(cellOf("NorthKorea"), cellOf("NorthernIreland"));
    EXPECT_LT(cellOf("USVirginIslands"), cellOf("Uganda"));
    EXPECT_EQ(cellOf("EuropeanUnion"), 73);
    for (const char* lang :
         {"UnitedKingdom", "Germany", "France",   "Italy",       "Spain",   "SouthKorea",
          "Poland",        "Ukraine", "Portugal", "China",       "Japan",   "Turkey",
          "Norway",        "Sweden",  "Hungary",  "Netherlands", "Denmark", "Finland",
          "Czech",         "Russia",  "Indonesia"}) {
        EXPECT_TRUE(SheetClass::isFlagKey(lang)) << lang;
    }
}

}  // namespace
