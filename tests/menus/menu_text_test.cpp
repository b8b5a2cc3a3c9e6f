/*
 * Checks the text helpers of the menus as plain functions, with tables of input and expected text
 * and no fixture or screen.
 */
#include <gtest/gtest.h>

#include "game/menus/menu_text.hpp"

namespace game::menus::text {
namespace {

TEST(ProgressText, SumOfBestsOverTwelveLevelsToTheNearestTenth) {
    struct Case {
        double sum;
        const char* shown;
    };
    // The sum is divided by twelve and rounded with halves going up: 67 / 12 = 5.583 gives 5.6,
    // and 3 / 12 = 0.25 gives 0.3. A zero tenth is dropped, so 12 gives "1 %".
    const Case cases[] = {
        {0.0, "0 %"},      {67.0, "5.6 %"},    {167.0, "13.9 %"},  {1.0, "0.1 %"},
        {50.0, "4.2 %"},   {1200.0, "100 %"},  {12.0, "1 %"},      {3.0, "0.3 %"},  // 0.25 up
        {9.0, "0.8 %"},                                                             // 0.75 up
        {0.5, "0 %"},                                                               // 0.0417 down
        {598.0, "49.8 %"}, {1199.0, "99.9 %"}, {1194.0, "99.5 %"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(progressText(c.sum), c.shown) << "sum " << c.sum;
}

TEST(Labelled, ChineseAndJapaneseTakeTheFullWidthColonWithoutABlank) {
    struct Case {
        const char* locale;
        const char* shown;
    };
    // Only the language part decides, so ja_JP is treated like ja.
    for (const Case c :
         {Case{"en", "Label: 3"}, Case{"ja", "Label\uFF1A3"}, Case{"ja_JP", "Label\uFF1A3"},
          Case{"zh", "Label\uFF1A3"}, Case{"ko", "Label: 3"}, Case{"", "Label: 3"}}) {
        EXPECT_EQ(labelled("Label", "3", c.locale), c.shown) << c.locale;
    }
}

TEST(CalcTime, MinutesWrapAtAnHourAndEveryPartIsCut) {
    struct Case {
        std::int64_t ms;
        const char* shown;
    };
    // 3661999 ms is 61 min 1.999 s: the minutes wrap to 1 and the tenths are cut to 9, not rounded
    // up. Seconds keep two digits.
    const Case cases[] = {
        {65300, "1:05.3"}, {59999, "0:59.9"}, {600000, "10:00.0"}, {3600000, "0:00.0"},
        {125, "0:00.1"},   {0, "0:00.0"},     {99, "0:00.0"},      {3661999, "1:01.9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(calcTime(c.ms), c.shown) << c.ms << " ms";
}

// Cyrillic letters and umlauts take two bytes in UTF-8, so changing case byte by byte would fail
// here.
TEST(MenuCase, FirstLetterAndUpperCaseKeepOtherLetters) {
    EXPECT_EQ(firstLetterCase("country by name"), "Country by name");
    EXPECT_EQ(firstLetterCase("страна по названию"), "Страна по названию");
    EXPECT_EQ(firstLetterCase("über"), "Über");
    EXPECT_EQ(firstLetterCase(""), "");
    EXPECT_EQ(upperCase("Australien und Ozeanien"), "AUSTRALIEN UND OZEANIEN");
    EXPECT_EQ(upperCase("Европа"), "ЕВРОПА");
}

}  // namespace
}  // namespace game::menus::text
