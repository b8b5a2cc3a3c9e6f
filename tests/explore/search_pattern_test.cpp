#include <gtest/gtest.h>

#include <string>

#include "game/explore/search_pattern.hpp"

namespace game::explore {
namespace {

struct Case {
    const char* typed;
    const char* name;
    bool kept;
};

// The typed text is a prefix, without regard to case, with "*" and "?" (never a full stop).
TEST(SearchPattern, KeepsNamesThatBeginWithTheTypedTextInAnyCase) {
    const Case cases[] = {
        {"fr", "France", true},
        {"FR", "France", true},
        {"fR", "Frankrijk", true},
        {"fr", "Africa", false},  // inside the name is not the beginning
        {"", "Anything", true},
        {"France", "France", true},
        {"Francex", "France", false},
        // "?" is any one character but a full stop.
        {"a?b", "Albania", true},
        {"a?b", "Arabia", false},
        {"a?b", "A.b", false},
        {"a?b", "Ab", false},
        {"s?o", "São Tomé", true},  // one character even when it takes two bytes
        // "*" is any run, the empty one too.
        {"*an", "Germany", true},
        {"*an", "Andorra", true},
        {"*zz", "France", false},
        {"g*y", "Germany", true},
        {"u*k*", "United Kingdom", true},
        // Accented Latin, Cyrillic and Greek fold like ASCII.
        {"é", "Égypte", true},
        {"ÉG", "égypte", true},
        {"e", "Égypte", false},  // folding keeps accents
        {"öst", "Österreich", true},
        {"да", "Дания", true},
        {"ДА", "дания", true},
        {"ро", "Россия", true},
        {"ελ", "Ελλάδα", true},
        {"ΕΛΛ", "ελλάδα", true},
        {"σ", "Σουηδία", true},
        // Full case folding: ß is ss, and a composed letter equals its decomposed spelling.
        {"strass", "Straße", true},
        {"e\xcc\x81g", "Égypte", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SearchPattern(c.typed).matches(std::string(c.name)), c.kept)
            << '"' << c.typed << "\" on \"" << c.name << '"';
    }
}

TEST(SearchPattern, TextThatIsNotUtf8IsComparedByteByByte) {
    const std::string broken = "\xff\xfe";
    EXPECT_TRUE(SearchPattern(broken).matches(broken + "tail"));
    EXPECT_FALSE(SearchPattern(broken).matches(std::string("France")));
}

// Typed answers compare without accents: a player types the letters their keyboard has.
TEST(SearchPattern, FoldingWithoutMarksDropsAccentsButKeepsLetters) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const Case cases[] = {
        {"Côte d'Ivoire", "cote d'ivoire", true},
        {"ÅLAND", "aland", true},
        {"Österreich", "osterreich", true},
        {"Straße", "STRASSE", true},
        {"Ελλάδα", "ελλαδα", true},
        {"Türkiye", "turkiye", true},
        {"Łódź", "lodz", false},  // Ł is a letter of its own, not L with a mark
        {"Chad", "Chád", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SearchPattern::fold(c.a, true) == SearchPattern::fold(c.b, true), c.same)
            << c.a << " / " << c.b;
    }
    EXPECT_NE(SearchPattern::fold("é"), SearchPattern::fold("e")) << "the search keeps accents";
}

TEST(SearchPattern, OnlyTheEmptyTextKeepsEverythingWithoutLooking) {
    EXPECT_TRUE(SearchPattern("").matchesAll());
    EXPECT_FALSE(SearchPattern("*").matchesAll());
    EXPECT_TRUE(SearchPattern("*").matches(std::string("")));
    EXPECT_FALSE(SearchPattern("?").matches(std::string("")));
}

}  // namespace
}  // namespace game::explore
