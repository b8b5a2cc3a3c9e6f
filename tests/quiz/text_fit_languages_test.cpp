#include <string>
#include <vector>

#include "engine/io/translation_catalogue.hpp"
#include "tests/support/every_language.hpp"
#include "engine/platform/platform_event.hpp"
#include "engine/ui/label.hpp"
#include "game/quiz/button_small.hpp"
#include "game/quiz/country_name.hpp"
#include "game/quiz/flag_detail_banner2.hpp"
#include "game/quiz/guess_table.hpp"
#include "quiz_fixture.hpp"

namespace game::quiz {
namespace {

using testing::QuizFixture;

class PromptTextTest : public QuizFixture,
                       public ::testing::WithParamInterface<tests_support::LanguageWindow> {};

// Every country name and capital, in every language of the game, fits the name card and the
// hint banner once fitted, and every country name an answer button of the six-countries quiz:
// no line is cut off, and no word is cut between two letters.
TEST_P(PromptTextTest, EveryNameAndCapitalFitsTheCardAndTheBanner) {
    const auto [locale, window] = GetParam();
    runtime_->catalogue().setLocale(locale);
    runtime_->handleEvent(engine::WindowResizedEvent{window});
    QuizScreen& s = open(kCountryByName, "Europe", 3);
    frames(2);
    const auto& data = *s.continentBase().json;
    std::vector<std::string> texts;
    std::vector<std::string> names;
    for (const auto& [key, record] : data.items()) {
        texts.push_back(key);
        names.push_back(key);
        if (record.contains("cap"))
            texts.push_back(record["cap"].get<std::string>());
    }

    auto owned = std::make_unique<FlagDetailBanner2>(runtime_->fonts());
    FlagDetailBanner2* banner = owned.get();
    s.bannerLayer().addChild(std::move(owned), true);
    banner->setPosition({300.0f, 400.0f});
    // The answer panel as the six-countries screen lays it out for this window.
    auto table = std::make_unique<GuessTable>(runtime_->materials(), runtime_->ui(),
                                              runtime_->fonts(), 80.0f);
    GuessTable* panel = table.get();
    s.resizeCont().addChild(std::move(table));
    panel->setLayoutPreset(engine::LayoutPreset::FullRect);
    frames(1);
    panel->_on_GridContainer_resized(static_cast<float>(window.x) / static_cast<float>(window.y));
    ButtonSmall& button = *panel->buttons().front();
    engine::Label& card = s.countryNameLabel()->labName();
    for (const std::string& text : texts) {
        card.setText(text);
        banner->labelCountry().setText(text);
        banner->labelCap().setText(text);
        frames(1);
        s.countryNameLabel()->updateTextSize();
        banner->updateTextSize();
        frames(1);
        for (engine::Label* l : {&card, &banner->labelCountry(), &banner->labelCap()}) {
            EXPECT_EQ(l->visibleLineCount(), l->lineCount())
                << l->name() << " cuts \"" << l->shownText() << "\" in " << locale;
            for (const engine::TextLine& line : l->textLayout().lines()) {
                EXPECT_FALSE(line.cutInWord)
                    << l->name() << " cuts a word of \"" << l->shownText() << "\" in " << locale;
            }
        }
    }
    for (const std::string& name : names) {
        button.lab().setText(name);
        frames(1);
        button.updateTextSize();
        frames(1);
        EXPECT_EQ(button.lab().visibleLineCount(), button.lab().lineCount())
            << "the answer button cuts \"" << button.lab().shownText() << "\" in " << locale;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, PromptTextTest,
                         ::testing::ValuesIn(tests_support::everyLanguageStandingAndLying()),
                         tests_support::LanguageWindowName());

}  // namespace
}  // namespace game::quiz
