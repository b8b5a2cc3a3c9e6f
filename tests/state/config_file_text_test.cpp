/*
 * Pins down the plain text inside a settings file: how format writes sections, how parse reads
 * them, and how single values go through formatValue and parseValue. A shared sample holding many
 * kinds of value feeds the exact-output test, the round trip and the random damage test. Malformed
 * single values must be refused with a reason, whereas a damaged file loses only the bad entries
 * and lists them in problems. Order of keys and the difference between integers and reals are
 * checked throughout, because plain JSON equality does not tell 83 from 83.0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/config_file_text.hpp"

using engine::ConfigFileText;
using engine::Variant;
using engine::VariantKind;

namespace {

// Indexing a missing key creates it, so the order of these lines is the order expected in the
// output. The sample includes an empty array, an empty dictionary, null, and a string with a
// quote, a backslash, a line break and a tab.
Variant sampleSections() {
    Variant s = Variant::object();
    s["settings"]["orientation"] = 1;
    s["settings"]["lang"] = "de";
    s["settings"]["sound"] = 50.5;
    s["settings"]["mapStyle"] = Variant::array({"#ebd497", 1});
    s["settings"]["nothing"] = nullptr;
    s["settings"]["flags"] = Variant::array();
    s["player"]["score"] = 0;
    s["player"]["scoreDict"]["Europe"]["countryNameeasy"] = 83.0;
    s["player"]["scoreDict"]["Europe"]["sixCountryhard"] = 100.0;
    s["player"]["scoreDict"]["Asia"] = Variant::object();
    s["player"]["note"] = "say \"hi\"\\\n\tok";
    s["player"]["zoom"] = false;
    return s;
}

TEST(ConfigFileText, WritesSectionsKeysAndEveryKindOfValue) {
    // Arrays stay on one line, a dictionary with entries puts each on its own line, and empty ones
    // shrink to [] or {}. Line breaks inside strings are written as escapes, though the parser
    // also takes raw ones. A blank line separates sections, but none follows the last.
    const std::string expected =
        "[settings]\n"
        "\n"
        "orientation=1\n"
        "lang=\"de\"\n"
        "sound=50.5\n"
        "mapStyle=[ \"#ebd497\", 1 ]\n"
        "nothing=null\n"
        "flags=[]\n"
        "\n"
        "[player]\n"
        "\n"
        "score=0\n"
        "scoreDict={\n"
        "\"Europe\": {\n"
        "\"countryNameeasy\": 83.0,\n"
        "\"sixCountryhard\": 100.0\n"
        "},\n"
        "\"Asia\": {}\n"
        "}\n"
        "note=\"say \\\"hi\\\"\\\\\\n\\tok\"\n"
        "zoom=false\n";
    EXPECT_EQ(ConfigFileText::format(sampleSections()), expected);
}

TEST(ConfigFileText, RoundTripKeepsOrderAndTellsIntegersFromReals) {
    const Variant original = sampleSections();
    const auto parsed = ConfigFileText::parse(ConfigFileText::format(original));
    EXPECT_TRUE(parsed.problems.empty());
    EXPECT_EQ(parsed.sections, original);
    // Equality of JSON values treats 83 and 83.0 alike; the kind must survive too.
    const Variant& best = parsed.sections["player"]["scoreDict"]["Europe"]["countryNameeasy"];
    EXPECT_EQ(engine::variantKind(best), VariantKind::Real);
    EXPECT_EQ(engine::variantKind(parsed.sections["settings"]["orientation"]), VariantKind::Int);
    EXPECT_EQ(parsed.sections.begin().key(), "settings");
    EXPECT_EQ(parsed.sections["settings"].begin().key(), "orientation");
}

TEST(ConfigFileText, RealsAlwaysReadBackAsReals) {
    // Whole values such as 83.0 and 1e21 are the risky ones, since printed without a point or
    // exponent they would come back as integers. The comparison of values cannot see the sign of
    // -0.0, because -0.0 == 0.0.
    for (double d : {0.0, -0.0, 1.0, 83.0, 0.1, -2.5e-9, 1e300, 123456789012.0, 1e21}) {
        const std::string text = ConfigFileText::formatValue(Variant(d));
        std::string why;
        const auto back = ConfigFileText::parseValue(text, why);
        ASSERT_TRUE(back) << text << ": " << why;
        EXPECT_EQ(engine::variantKind(*back), VariantKind::Real) << text;
        EXPECT_EQ(back->get<double>(), d) << text;
    }
}

struct ValueCase {
    const char* text;
    Variant expected;
    // Checked apart from the value because 1000 and 1000.0 compare equal.
    VariantKind kind;
};

TEST(ConfigFileText, ReadsValuesWrittenInAnyLayout) {
    const ValueCase cases[] = {
        {"42", 42, VariantKind::Int},
        {"-7", -7, VariantKind::Int},
        {"+3", 3, VariantKind::Int},
        {"1e3", 1000.0, VariantKind::Real},
        {"83.", 83.0, VariantKind::Real},
        {"-.5", -0.5, VariantKind::Real},
        {"99999999999999999999", 1e20, VariantKind::Real},
        {"true", true, VariantKind::Bool},
        {"null", nullptr, VariantKind::Null},
        {"\"caf\\u00e9 \\ud83c\\udf0d\"", "caf\xc3\xa9 \xf0\x9f\x8c\x8d", VariantKind::String},
        {"\"two\nlines\"", "two\nlines", VariantKind::String},
        {"\"a\\/b\\q\"", "a/bq", VariantKind::String},
        {"[1,2 ,\n 3,]", Variant::array({1, 2, 3}), VariantKind::Array},
        {"[  ]", Variant::array(), VariantKind::Array},
        {"{\n}", Variant::object(), VariantKind::Dictionary},
        {"{ \"b\" : 1,\n\n  \"a\":{\"x\":[true]} }",
         Variant{{"b", 1}, {"a", {{"x", Variant::array({true})}}}}, VariantKind::Dictionary},
    };
    for (const ValueCase& c : cases) {
        std::string why;
        const auto v = ConfigFileText::parseValue(c.text, why);
        ASSERT_TRUE(v) << c.text << ": " << why;
        EXPECT_EQ(*v, c.expected) << c.text;
        EXPECT_EQ(engine::variantKind(*v), c.kind) << c.text;
    }
    std::string why;
    // "z" comes before "a" here, so a container that sorts its keys would fail.
    const auto order = ConfigFileText::parseValue("{\"z\": 1, \"a\": 2}", why);
    ASSERT_TRUE(order);
    EXPECT_EQ(order->begin().key(), "z");
    const auto inf = ConfigFileText::parseValue("-inf", why);
    ASSERT_TRUE(inf);
    // isinf is true for both infinities, so the sign needs its own test.
    EXPECT_TRUE(std::isinf(inf->get<double>()) && inf->get<double>() < 0);
}

TEST(ConfigFileText, RefusesMalformedValues) {
    // The brackets balance, so the nesting depth of 200 is the only thing that can be refused.
    std::string deep(200, '[');
    deep += std::string(200, ']');
    // Among these are an unquoted key, a missing colon or comma, half of a surrogate pair, a byte
    // that can never occur in UTF-8, and an empty text.
    const std::vector<std::string> bad = {
        "[1, 2", "{1: 2}",      "{\"a\" 2}",         "\"open",          "tru", "1.2.3",
        "[1 2]", "\"\\ud800\"", "\"bad \xff byte\"", "Vector2( 1, 2 )", ""};
    for (const std::string& text : bad) {
        std::string why;
        EXPECT_FALSE(ConfigFileText::parseValue(text, why)) << text;
        EXPECT_FALSE(why.empty()) << text;
    }
    std::string why;
    EXPECT_FALSE(ConfigFileText::parseValue(deep, why));
}

TEST(ConfigFileText, DamagedEntrySkippedAndTheRestRead) {
    const std::string text =
        "; written by hand\n"
        "[settings]\n"
        "\n"
        "lang = \"fr\"\n"
        "sound=loud\n"
        "mapStyle={\n"
        "\"a\": [1,\n"
        "\"b\": 2\n"
        "}\n"
        "shadow=true   ; trailing comment\n"
        "\"odd key\"=1\n"
        "this line is junk\n"
        "[player]\n"
        "score=12\n"
        "[settings]\n"
        "zoomBut=true\n";
    const auto parsed = ConfigFileText::parse(text);
    // The three are the unquoted word after sound, the array under "a" that never closes, and the
    // junk line. The comments, the quoted key and the second [settings] header are all valid, and
    // the latter adds to the first section.
    EXPECT_EQ(parsed.problems.size(), 3u);
    // Inside a dictionary only the damaged entry "a" is lost.
    const Variant expected = {{"settings",
                               {{"lang", "fr"},
                                {"mapStyle", {{"b", 2}}},
                                {"shadow", true},
                                {"odd key", 1},
                                {"zoomBut", true}}},
                              {"player", {{"score", 12}}}};
    EXPECT_EQ(parsed.sections, expected);
    ASSERT_FALSE(parsed.problems.empty());
    EXPECT_NE(parsed.problems[0].find("line 5"), std::string::npos) << parsed.problems[0];
    EXPECT_NE(parsed.problems[0].find("sound"), std::string::npos) << parsed.problems[0];
}

TEST(ConfigFileText, KeysThatAreNotPlainAreQuoted) {
    // Starts as null and turns into an object at the first index by key.
    Variant s;
    s["s"]["with space"] = 1;
    s["s"]["a=b"] = 2;
    const std::string text = ConfigFileText::format(s);
    // Without quotes "a=b"=2 would be split at the first equals sign and read back as key a.
    EXPECT_EQ(text, "[s]\n\n\"with space\"=1\n\"a=b\"=2\n");
    EXPECT_EQ(ConfigFileText::parse(text).sections, s);
}

TEST(ConfigFileText, DamagedTextNeverThrowsAndWhatIsReadWritesBackTheSame) {
    // Bytes changed, cut and repeated at random: whatever survives must be stable under a
    // second write and read, or a damaged file would keep changing with every save.
    const std::string base = ConfigFileText::format(sampleSections());
    // A fixed seed gives the same sequence of numbers in each run, so a failure can be repeated.
    std::uint32_t seed = 12345;
    const auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        // The low bits of a generator of this type repeat after very few steps, so they are
        // dropped before the remainders are taken.
        return seed >> 8;
    };
    // Mostly characters with a meaning in the format, plus two bytes that break UTF-8. The array
    // also holds the closing zero, hence the minus one where it is used.
    const char alphabet[] = "[]{}\",:=\n\\ ae1.-#;\xc3\xff";
    for (int round = 0; round < 3000; ++round) {
        std::string text = base;
        const int edits = 1 + static_cast<int>(next() % 4);
        // An erase can empty the text, and the remainder by its size would then divide by zero.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const std::size_t at = next() % text.size();
            switch (next() % 3) {
                case 0:
                    text[at] = alphabet[next() % (sizeof alphabet - 1)];
                    break;
                case 1:
                    text.erase(at, 1 + next() % 8);
                    break;
                default:
                    // substr makes a copy first, so inserting a piece of the text into itself is
                    // well defined.
                    text.insert(at, text.substr(next() % text.size(), next() % 12));
                    break;
            }
        }
        SCOPED_TRACE(text);
        ConfigFileText::Parsed first;
        ASSERT_NO_THROW(first = ConfigFileText::parse(text));
        const auto second = ConfigFileText::parse(ConfigFileText::format(first.sections));
        ASSERT_TRUE(second.problems.empty()) << second.problems.front();
        // Compared as text because equal values could still hide an integer that had turned into a
        // real.
        ASSERT_EQ(ConfigFileText::format(second.sections), ConfigFileText::format(first.sections));
    }
}

}  // namespace

namespace {

// Files far bigger than the game writes still read whole and in order; a reader that searched
// each section for every new key needed most of a minute for the first of these.
TEST(ConfigFileText, ManyKeysAndManySectionsReadWholeAndInOrder) {
    // The keys count down while the values count up, k199999=0 to k0=199999, so sorted keys would
    // not pass for file order.
    std::string keys = "[big]\n";
    for (int i = 0; i < 200000; ++i)
        keys += "k" + std::to_string(199999 - i) + "=" + std::to_string(i) + "\n";
    const auto oneSection = ConfigFileText::parse(keys);
    EXPECT_TRUE(oneSection.problems.empty());
    ASSERT_EQ(oneSection.sections["big"].size(), 200000u);
    EXPECT_EQ(oneSection.sections["big"].begin().key(), "k199999");
    EXPECT_EQ(oneSection.sections["big"]["k0"], 199999);

    std::string sections;
    for (int i = 0; i < 100000; ++i)
        sections += "[s" + std::to_string(i) + "]\nv=" + std::to_string(i) + "\n";
    sections += "[s5]\nw=1\n";  // a section named again goes on where it left off
    const auto many = ConfigFileText::parse(sections);
    // The repeated [s5] adds a key but no section, so the count stays at 100000.
    ASSERT_EQ(many.sections.size(), 100000u);
    EXPECT_EQ(many.sections.begin().key(), "s0");
    // The inner parentheses are needed because the preprocessor would split the macro's arguments
    // at commas inside braces.
    EXPECT_EQ(many.sections["s5"], (Variant{{"v", 5}, {"w", 1}}));
}

}  // namespace
