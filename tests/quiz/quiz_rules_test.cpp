/*
 * Checks the quiz's scoring rules as plain functions, with no screen or runtime: accuracy in whole
 * percent, the colour and grey of an answer, merging a result into the stored scores, and reading
 * an earlier best. The last two work on the same nested dictionary, continent first and then level
 * name, and must cope with entries of the wrong kind.
 */
#include <gtest/gtest.h>

#include "game/map/answer_colours.hpp"
#include "game/map/map_colour.hpp"
#include "game/quiz/quiz_rules.hpp"

namespace game::quiz::rules {
namespace {

struct AccuracyCase {
    int right;
    int all;
    double expected;
};

TEST(Accuracy, RoundsHalvesAwayFromZeroInTheOrderOfTheRule) {
    // With no taps the formula would be 100 / 0 * 0, which is not a number, so 0 of 0 needs a
    // result of its own.
    const AccuracyCase cases[] = {
        {1, 8, 13.0},                     // 12.5 goes up
        {2, 3, 67.0},                     // 66.67
        {1, 3, 33.0},                     // 33.33
        {1, 2, 50.0},  {145, 232, 62.0},  // (100 / 232) * 145 lies just below 62.5; 100 * 145 / 232
                                          // would be 63
        {3, 8, 38.0},                     // 37.5 goes up
        {7, 7, 100.0}, {0, 5, 0.0},      {0, 0, 0.0},  // no tap yet
    };
    for (const auto& c : cases) {
        EXPECT_EQ(accuracy(c.right, c.all), c.expected) << c.right << " of " << c.all;
    }
}

TEST(AnswerColours, ByWrongTapsAndTheirGreys) {
    struct Case {
        int wrong;
        const char* colour;
        float grey;
    };
    const Case cases[] = {
        {0, "8aba2a", 122.0f / 255.0f},
        {1, "c2d15b", 494.0f / 765.0f},
        {2, "dbe737", 505.0f / 765.0f},
        {5, "dbe737", 505.0f / 765.0f},
    };
    for (const auto& c : cases) {
        const glm::vec4 colour = map::AnswerColours::usual().rightAfter(c.wrong);
        EXPECT_EQ(colour, *map::parseColour(c.colour)) << c.wrong;
        // Grey is the mean of the three channels: 8aba2a is 138, 186 and 42, together 366, a third
        // of which is 122. The cases over 765 are the same sum left undivided, 765 being 3 * 255.
        const glm::vec4 grey = greyOf(colour);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(grey[i], c.grey, 1e-6f) << c.wrong;
        EXPECT_EQ(grey.a, 1.0f);
    }
}

TEST(MergeDictionary, KeepsEveryOtherEntryAndReplacesOnlyTheLevel) {
    engine::Variant target = {{"Europe", {{"countryNameeasy", 50.0}, {"flagCountryhard", 80.0}}},
                              {"Asia", {{"countryNameeasy", 70.0}}}};
    const engine::Variant patch = {{"Europe", {{"countryNameeasy", 62.0}}},
                                   {"Africa", {{"capitalCountryeasy", 13.0}}}};
    engine::Variant& out = mergeDictionary(target, patch);
    // The merge works in place and hands back the target itself, not a copy.
    EXPECT_EQ(&out, &target);
    EXPECT_EQ(target["Europe"]["countryNameeasy"], 62.0);
    EXPECT_EQ(target["Europe"]["flagCountryhard"], 80.0);
    EXPECT_EQ(target["Asia"]["countryNameeasy"], 70.0);
    EXPECT_EQ(target["Africa"]["capitalCountryeasy"], 13.0);

    // A value that is not a dictionary in the target is replaced whole.
    engine::Variant broken = {{"Europe", 5}};
    // Europe holds the number 5, which has no entries to keep, so the patch's dictionary takes its
    // place.
    mergeDictionary(broken, patch);
    EXPECT_EQ(broken["Europe"], engine::Variant({{"countryNameeasy", 62.0}}));
}

TEST(PreviousBest, ZeroWhereTheEntryIsMissingOrNotANumber) {
    // Holds one good number and two wrong kinds: a string where a score belongs and a number where
    // a continent's dictionary belongs. Each reads as 0, just like a missing level or continent.
    const engine::Variant dict = {
        {"Europe", {{"countryNameeasy", 62.0}, {"blastCountryeasy", "x"}}}, {"Asia", 3}};
    EXPECT_EQ(previousBest(dict, "Europe", "countryNameeasy"), 62.0);
    EXPECT_EQ(previousBest(dict, "Europe", "countryNamehard"), 0.0);
    EXPECT_EQ(previousBest(dict, "Europe", "blastCountryeasy"), 0.0);
    EXPECT_EQ(previousBest(dict, "Asia", "countryNameeasy"), 0.0);
    EXPECT_EQ(previousBest(dict, "Africa", "countryNameeasy"), 0.0);
    EXPECT_EQ(previousBest(engine::Variant::array(), "Europe", "countryNameeasy"), 0.0);
}

}  // namespace
}  // namespace game::quiz::rules
