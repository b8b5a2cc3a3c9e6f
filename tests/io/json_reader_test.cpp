/*
 * Holds JsonReader::parse to the results of Variant::parse on real and sample text, key order
 * included. The remaining tests cover repeated keys, very many keys, errors that tell their
 * position, and nesting far deeper than real data.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/io/io.hpp"
#include "engine/io/json_reader.hpp"

namespace engine {
namespace {

TEST(JsonReader, ReadsWhatTheLibraryReads) {
    // The shipped data file and a sample of every kind of value, nested.
    ResourceCache cache(ResourceRoot(ATLASTAP_SOURCE_DIR "/assets"));
    const std::string data = *cache.readText("json/map3d.json");
    const std::string sample =
        R"({"z": [1, -2, 3.5, 1e300, 18446744073709551615, "s\u00e9\n", true, false, null],
            "a": {"y": {}, "x": [[], [{}]], "": "empty key"}, "m": -0.0})";
    for (const std::string& text : {data, sample}) {
        const Variant ours = JsonReader::parse(text);
        const Variant theirs = Variant::parse(text);
        EXPECT_EQ(ours, theirs);
        EXPECT_EQ(ours.dump(), theirs.dump());  // the same order of keys, too
    }
}

TEST(JsonReader, RepeatedKeyTakesItsLastValueInItsFirstPlace) {
    const Variant v = JsonReader::parse(R"({"b": 1, "a": 2, "b": 3})");
    EXPECT_EQ(v.dump(), R"({"b":3,"a":2})");
}

TEST(JsonReader, ManyKeysKeepTheirOrder) {
    std::string text = "{";
    for (int i = 0; i < 200000; ++i)
        text += (i ? ",\"k" : "\"k") + std::to_string(199999 - i) + "\":" + std::to_string(i);
    text += "}";
    const Variant v = JsonReader::parse(text);
    ASSERT_EQ(v.size(), 200000u);
    EXPECT_EQ(v.begin().key(), "k199999");
    EXPECT_EQ(v["k0"], 199999);
}

TEST(JsonReader, MalformedTextSaysWhereAndDeepNestingIsNoCrash) {
    for (const std::string text : {"{\"a\": }", "[1, 2", "", "{\"a\" 1}", "nul"}) {
        try {
            JsonReader::parse(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("at byte"), std::string::npos) << e.what();
        }
    }
    // Builds 100000 arrays inside one another, which a reader that recursed per level could
    // overflow the stack on. The outermost array holds just one element, hence the size of 1.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_EQ(JsonReader::parse(deep).size(), 1u);
}

}  // namespace
}  // namespace engine
