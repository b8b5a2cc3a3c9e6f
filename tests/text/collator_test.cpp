/*
 * Checks the collator on country names in six locales through the index list from order(), then
 * region-tagged locale names and ties through less() and order().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/collator.hpp"

namespace engine {
namespace {

// Country names in the order each language sorts them; the bytes' order differs in each.
TEST(Collator, SortsAsEachLanguageDoes) {
    struct Case {
        const char* locale;
        std::vector<std::string> sorted;
    };
    const Case cases[] = {
        {"de", {"Oman", "Österreich", "Pakistan", "Zypern"}},
        {"sv", {"Oman", "Zypern", "Åland", "Österrike"}},
        {"tr",
         {"Bulgaristan", "Cezayir", "Çad", "Danimarka", "Hırvatistan", "Hindistan", "Irak", "İran",
          "Kıbrıs"}},
        {"ru", {"Австралия", "Австрия", "Андорра", "Ёмен", "Япония"}},
        {"ja", {"アイスランド", "イタリア", "オーストラリア", "カナダ", "ドイツ", "日本"}},
        {"en", {"Åland Islands", "Albania", "Oman", "Österreich"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        const Collator collator(c.locale);
        // Reversed, so an order() that returned its input's order unchanged would fail every case.
        std::vector<std::string> shuffled(c.sorted.rbegin(), c.sorted.rend());
        std::vector<std::string> got;
        // order() gives positions in its input, not texts: for "sv" the expected result is 3, 2,
        // 1, 0.
        for (std::size_t i : collator.order(shuffled))
            got.push_back(shuffled[i]);
        EXPECT_EQ(got, c.sorted);
    }
}

TEST(Collator, RegionsAndSeparatorsAreTakenAndEqualTextsKeepTheirOrder) {
    const Collator brazil("pt-BR");
    // In UTF-8 "Á" starts with byte 0xC3, above "B" (0x42), so a plain byte comparison would fail
    // here.
    EXPECT_TRUE(brazil.less("Áustria", "Bélgica"));
    const Collator sweden("sv_SE");
    EXPECT_TRUE(sweden.less("Zypern", "Åland"));
    // Both "a" (1, 3) precede both "b" (0, 2), the earlier position first in each pair.
    EXPECT_EQ(sweden.order({"b", "a", "b", "a"}), (std::vector<std::size_t>{1, 3, 0, 2}));
}

}  // namespace
}  // namespace engine
