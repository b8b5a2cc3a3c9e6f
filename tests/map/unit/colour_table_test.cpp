/*
 * Holds the 256-colour table to two sets of rules. The first test takes the entries without regard
 * to order: a few fixed colours, the channel range, the brightness and no duplicates. The second
 * reads the table as a sequence, finds where the greys begin, and uses hueOf to check that the
 * colours before them fall in hue.
 */
#include "game/map/colour_table.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include <gtest/gtest.h>

namespace game::map {
namespace {

// Needs a colour with unequal channels: a grey makes d zero, so the hue loop stops before the
// first grey.
float hueOf(Rgb8 c) {
    const float r = c.r, g = c.g, b = c.b;
    const float mx = std::max({r, g, b}), mn = std::min({r, g, b});
    const float d = mx - mn;
    float h;
    if (mx == r) {
        // Adding 6 keeps reds that lean to blue positive: with (g - b) / d at -0.5 this gives 5.5,
        // so 330 degrees instead of -30.
        h = std::fmod((g - b) / d + 6.0f, 6.0f);
    } else if (mx == g) {
        h = (b - r) / d + 2.0f;
    } else {
        h = (r - g) / d + 4.0f;
    }
    return h * 60.0f;
}

TEST(Color256Table, KeepsTheFixedEndsAndIsDistinctLightAndInRange) {
    const auto& t = color256Table();
    EXPECT_EQ(t[0], Rgb8(209, 177, 184));
    EXPECT_EQ(t[4], Rgb8(235, 147, 176));
    EXPECT_EQ(t[251], Rgb8(248, 248, 248));
    EXPECT_EQ(t[255], Rgb8(168, 168, 168));

    std::set<std::tuple<int, int, int>> seen;
    for (const auto& c : t) {
        seen.insert({c.r, c.g, c.b});
        for (int k = 0; k < 3; ++k) {
            EXPECT_GE(c[k], 48);
            EXPECT_LE(c[k], 248);
        }
        // Light enough for the dark label text on every colour.
        EXPECT_GE(0.299 * c.r + 0.587 * c.g + 0.114 * c.b, 130.0);
    }
    EXPECT_EQ(seen.size(), 256u);
}

TEST(Color256Table, RunsFromPinkThroughTheHuesToRedWithGreysLast) {
    const auto& t = color256Table();
    std::size_t firstGrey = 0;
    while (firstGrey < t.size() &&
           !(t[firstGrey].r == t[firstGrey].g && t[firstGrey].g == t[firstGrey].b))
        ++firstGrey;
    ASSERT_GT(firstGrey, 200u);
    for (std::size_t i = firstGrey; i < t.size(); ++i) {
        EXPECT_TRUE(t[i].r == t[i].g && t[i].g == t[i].b) << "colour after the greys at " << i;
    }
    // Hue falls from pink (~340) to red (~0), with a small allowance for 8-bit rounding.
    for (std::size_t i = 6; i < firstGrey; ++i) {
        EXPECT_LE(hueOf(t[i]), hueOf(t[i - 1]) + 3.0f) << "at " << i;
    }
    EXPECT_GT(hueOf(t[5]), 300.0f);
    EXPECT_LT(hueOf(t[firstGrey - 1]), 15.0f);
}

}  // namespace
}  // namespace game::map
