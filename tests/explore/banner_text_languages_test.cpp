#include <algorithm>
#include <string>
#include <vector>

#include "engine/io/translation_catalogue.hpp"
#include "tests/support/every_language.hpp"
#include "engine/platform/platform_event.hpp"
#include "engine/text/text_layout.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "game/explore/country_name_explore.hpp"
#include "game/explore/flag_country_big_size.hpp"
#include "game/explore/flag_detail_banner.hpp"
#include "game/map/tags.hpp"
#include "game/map/text_label.hpp"
#include "game/menus/font_shelf.hpp"
#include "game/state/country_data.hpp"
#include "tests/explore/explore_fixture.hpp"

namespace game::explore {
namespace {

using testing::ExploreFixture;

class BannerTextTest : public ExploreFixture,
                       public ::testing::WithParamInterface<tests_support::LanguageWindow> {
protected:
    // The names widest in the player's language, countries and capitals apart: those are the
    // ones that test a banner.
    std::vector<std::string> widest(bool capitals, std::size_t count) {
        const CountryData data(runtime_->resources());
        const auto font = runtime_->fonts().copy("resize1", 30.0f);
        std::vector<std::pair<float, std::string>> all;
        for (const CountryRecord& r : data.records()) {
            const std::string& key = capitals ? r.cap : r.key;
            all.emplace_back(engine::TextLayout::measureLine(
                                 *font, runtime_->catalogue().translate(key)),
                             key);
        }
        std::sort(all.begin(), all.end(), std::greater<>());
        all.erase(std::unique(all.begin(), all.end()), all.end());
        std::vector<std::string> out;
        for (std::size_t i = 0; i < count && i < all.size(); ++i)
            out.push_back(all[i].second);
        return out;
    }

    // The whole text is shown, and no word is cut between two letters (a hyphenated one is
    // allowed where the language has patterns; Finnish and Turkish have none in Debian).
    static void expectWhole(const engine::Label& l, const std::string& locale) {
        EXPECT_EQ(l.visibleLineCount(), l.lineCount())
            << l.name() << " cuts off \"" << l.shownText() << "\" in " << locale;
        for (const engine::TextLine& line : l.textLayout().lines()) {
            EXPECT_FALSE(line.cutInWord)
                << l.name() << " cuts a word of \"" << l.shownText() << "\" in " << locale;
        }
    }
};

// The longest country names and capitals of every language, on the name banner, the detail
// banner and the big flag panel of the explore screen, and every map label: all of every name
// is shown, standing and lying.
TEST_P(BannerTextTest, TheLongestNamesFitEveryBannerAndLabel) {
    const auto [locale, window] = GetParam();
    runtime_->catalogue().setLocale(locale);
    runtime_->handleEvent(engine::WindowResizedEvent{window});
    ExploreMap3D& s = open("WORLD");
    s.selectCountry("France", "");
    seconds(1.0);
    ASSERT_NE(s.nameBanner(), nullptr);
    tap(s.nameBanner()->buttonDetail());
    seconds(1.0);
    FlagDetailBanner* detail = s.detailBanner();
    ASSERT_NE(detail, nullptr);
    CountryNameExplore& name = *s.nameBanner();

    for (engine::Node* n : tree().nodesWithTag(map::tags::kTextLabel)) {
        auto* label = dynamic_cast<map::TextLabel*>(n);
        ASSERT_NE(label, nullptr);
        expectWhole(label->label(), locale);
        for (const engine::TextLine& line : label->label().textLayout().lines())
            EXPECT_FALSE(line.hyphenated) << "the map label breaks a word of "
                                          << label->label().shownText() << " in " << locale;
    }

    const std::vector<std::string> countries = widest(false, 12);
    const std::vector<std::string> capitals = widest(true, 12);
    auto check = [&](const std::string& text, engine::Label& nameLabel, engine::Label& detailLabel,
                     engine::Panel& plate) {
        nameLabel.setText(text);
        detailLabel.setText(text);
        frames(1);
        name.updateTextSize();
        detail->updateTextSize();
        frames(1);
        expectWhole(nameLabel, locale);
        expectWhole(detailLabel, locale);
        // The plate holds the whole label: a name that needs more room grew it.
        EXPECT_GE(plate.size().y + 0.5f, detailLabel.contentHeight() + 4.0f)
            << plate.name() << " is smaller than \"" << detailLabel.shownText() << "\" in "
            << locale;
    };
    for (const std::string& c : countries)
        check(c, name.labelCountry(), detail->label2(), detail->plate2());
    for (const std::string& c : capitals)
        check(c, name.labelCap(), detail->label1(), detail->plate1());
    // The plates, grown for the longest names, still stack without a gap or an overlap.
    EXPECT_NEAR(detail->plate2().rect().end().y, detail->plate1().rect().position.y, 0.01f);

    for (const std::string& c : countries) {
        s.showBigCountryFlag(c);
        frames(2);
        FlagCountryBigSize* big = s.bigFlag();
        ASSERT_NE(big, nullptr);
        expectWhole(big->labelStateName(), locale);
        big->_on_ButtonClose_pressed();
        frames(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, BannerTextTest,
                         ::testing::ValuesIn(tests_support::everyLanguageStandingAndLying()),
                         tests_support::LanguageWindowName());

}  // namespace
}  // namespace game::explore
