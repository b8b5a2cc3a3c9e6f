/*
 * Checks that translated texts fit their places, once for each pairing of language and window that
 * the suite is instantiated with. Both tests set the locale and send the window size before
 * opening a screen, so the layout is made for that pairing. The first puts country names and
 * capitals through the name card, the hint banner and the answer buttons; the second compares the
 * card titles of the mode menu. Text is set, frames are run, and only then are line counts and
 * font sizes read.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/io/translation_catalogue.hpp"
#include "tests/support/every_language.hpp"
#include "engine/platform/platform_event.hpp"
#include "engine/ui/label.hpp"
#include "game/menus/button_type_flat.hpp"
#include "game/menus/button_type_flat_expl.hpp"
#include "game/menus/menu_type.hpp"
#include "game/quiz/button_small.hpp"
#include "game/quiz/country_name.hpp"
#include "game/quiz/flag_detail_banner2.hpp"
#include "game/quiz/guess_table.hpp"
#include "quiz_fixture.hpp"

namespace game::quiz {
namespace {

using testing::QuizFixture;

// The parameter carries a locale and a window size, which the tests unpack with a structured
// binding.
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
    // The keys of this object are the country names, and the records may hold a capital under
    // "cap".
    const auto& data = *s.continentBase().json;
    std::vector<std::string> texts;
    // Kept apart from `texts` because the answer buttons are tried with country names only, while
    // card and banner also get the capitals.
    std::vector<std::string> names;
    for (const auto& [key, record] : data.items()) {
        texts.push_back(key);
        names.push_back(key);
        // A record without a capital still takes part with its name.
        if (record.contains("cap"))
            texts.push_back(record["cap"].get<std::string>());
    }

    auto owned = std::make_unique<FlagDetailBanner2>(runtime_->fonts());
    // The raw pointer is taken before the move: the layer owns the banner from the next line on,
    // and the test goes on using it through this pointer.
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
    // Called by hand with the window's width divided by its height. Without the casts this would
    // be an integer division: 540 by 960 would give 0 instead of 0.5625.
    panel->_on_GridContainer_resized(static_cast<float>(window.x) / static_cast<float>(window.y));
    // One button stands for the others in the single-name check; the whole panel is tried further
    // down.
    ButtonSmall& button = *panel->buttons().front();
    engine::Label& card = s.countryNameLabel()->labName();
    for (const std::string& text : texts) {
        card.setText(text);
        banner->labelCountry().setText(text);
        banner->labelCap().setText(text);
        // The order matters: this frame takes in the new text, the fitting then picks a size for
        // it, and the second frame lays the lines out at that size before they are counted.
        frames(1);
        s.countryNameLabel()->updateTextSize();
        banner->updateTextSize();
        frames(1);
        for (engine::Label* l : {&card, &banner->labelCountry(), &banner->labelCap()}) {
            // Fewer visible lines than laid-out lines means that the end of the text is cut off.
            EXPECT_EQ(l->visibleLineCount(), l->lineCount())
                << l->name() << " cuts \"" << l->shownText() << "\" in " << locale;
            // A text can show all its lines and still be broken inside a word, so the lines are
            // checked one by one as well.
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

    // Six names at a time, as a card shows them: one size for all six, the smallest that one
    // of them needs alone, and still no name cut.
    const std::vector<ButtonSmall*>& six = panel->buttons();
    // Advances by one card of names at a time. With no names the loop is not entered, so the
    // modulo below never divides by zero.
    for (std::size_t first = 0; first < names.size(); first += six.size()) {
        // Only a starting value for the minimum; it has to lie above the font sizes the buttons
        // can get.
        float smallest = 1000.0f;
        for (std::size_t i = 0; i < six.size(); ++i) {
            // The modulo fills up the last card from the start of the list: with 50 names and six
            // buttons, the card at 48 shows names 48 and 49, then 0 to 3.
            six[i]->lab().setText(names[(first + i) % names.size()]);
        }
        frames(1);
        for (ButtonSmall* b : six) {
            // Each button is first fitted alone to find the size its own name needs. This must
            // come before the panel's fitting, which replaces these sizes with the shared one.
            b->updateTextSize();
            smallest = std::min(smallest, b->lab().ownFont()->size());
        }
        panel->updateTextSize();
        frames(1);
        for (ButtonSmall* b : six) {
            const engine::Label& l = b->lab();
            // Exact comparison of floats works here because the shared size is expected to be one
            // of the sizes just measured, not a newly computed one.
            EXPECT_EQ(l.ownFont()->size(), smallest)
                << "\"" << l.shownText() << "\" stands at another size than its card's smallest in "
                << locale;
            EXPECT_EQ(l.visibleLineCount(), l.lineCount())
                << "the answer button cuts \"" << l.shownText() << "\" in " << locale;
        }
    }
}

// The titles of the mode menu's cards, for every continent: one size on the screen, none cut,
// and none repeating the continent that the heading names.
TEST_P(PromptTextTest, ModeCardTitlesShareOneSizeAndLeaveTheContinentToTheHeading) {
    const auto [locale, window] = GetParam();
    runtime_->catalogue().setLocale(locale);
    runtime_->handleEvent(engine::WindowResizedEvent{window});
    for (const char* continent :
         {"North America", "South America", "Africa", "Europe", "Asia", "Oceania", "WORLD"}) {
        // Set before the screen change, so that the menu opens for this continent.
        global().ContinentSelect = continent;
        tree().changeScreenNow("menuType");
        frames(3);
        auto* menu = dynamic_cast<menus::MenuType*>(tree().currentScreen());
        ASSERT_NE(menu, nullptr);
        // Translated in the same locale as the cards, so the search below compares texts of one
        // language.
        const std::string heading =
            runtime_->catalogue().translate(std::string(menus::MenuType::titleKey(continent)));
        std::vector<const engine::Label*> titles{&menu->exploreBut().title()};
        for (engine::Node* n : tree().nodesWithTag(menus::MenuType::kButtonType))
            titles.push_back(&dynamic_cast<menus::ButtonTypeFlat*>(n)->title());
        // The explore button plus six tagged mode buttons. The fixed count keeps a missing card
        // from passing unnoticed.
        ASSERT_EQ(titles.size(), 7u);
        for (const engine::Label* t : titles) {
            // The first title is the yardstick: if the others match its size and line spacing,
            // they also match one another.
            EXPECT_EQ(t->font()->size(), titles.front()->font()->size())
                << "\"" << t->shownText() << "\" in " << locale << ", " << continent;
            EXPECT_EQ(t->lineSpacing(), titles.front()->lineSpacing()) << t->shownText();
            EXPECT_EQ(t->visibleLineCount(), t->lineCount())
                << "the card cuts \"" << t->shownText() << "\" in " << locale;
            // An exact, case-sensitive search for the whole heading anywhere in the title.
            EXPECT_EQ(t->shownText().find(heading), std::string::npos)
                << "\"" << t->shownText() << "\" repeats the heading in " << locale;
        }
    }
}

// Runs both tests for each entry of the list; the last argument builds the test names from the
// parameter, so a failure can be told apart by its entry.
INSTANTIATE_TEST_SUITE_P(Languages, PromptTextTest,
                         ::testing::ValuesIn(tests_support::everyLanguageStandingAndLying()),
                         tests_support::LanguageWindowName());

}  // namespace
}  // namespace game::quiz
