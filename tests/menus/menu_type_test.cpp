#include <gtest/gtest.h>

#include "engine/ui/button.hpp"
#include "engine/ui/grid_container.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "game/menus/button_type_flat.hpp"
#include "game/menus/button_type_flat_expl.hpp"
#include "game/menus/menu_type.hpp"
#include "game/state/country_data.hpp"
#include "menu_fixture.hpp"

namespace game::menus {
namespace {

class MenuTypeTest : public menus_test::MenuWidgetTest {
protected:
    MenuTypeTest() {
        tree_.registerScreen("menuType", [this] { return std::make_unique<MenuType>(context()); });
        tree_.registerScreen("mainMenu", [] { return std::make_unique<engine::Node>("mainMenu"); });
    }
    // Every quiz screen present, as stand-ins that only carry the name.
    void registerQuizScreens() {
        for (const auto& m : MenuType::kModes) {
            const std::string name(m.screen);
            // The name is copied into the factory, which is called long after this turn of the
            // loop has ended.
            tree_.registerScreen(name, [name] { return std::make_unique<engine::Node>(name); });
        }
    }
    MenuType& open(const std::string& continent) {
        global_->ContinentSelect = continent;
        global_->txtSlesh = "5.6 %";
        tree_.changeScreenNow("menuType");
        frame();
        frame();
        return *dynamic_cast<MenuType*>(tree_.currentScreen());
    }
    // Cards are found by their stem, which can differ from the name of the screen they open:
    // guessFour opens fourGuessCountry.
    ButtonTypeFlat& mode(std::string_view stem) {
        return *screen().getNodeAs<ButtonTypeFlat>(
            "resizeCont/layout/mainButtons/centrContainer/grid/" + std::string(stem));
    }
    // Writes through the reference that get_setting returns, so the score is in the global state
    // without a call to set_setting. The level key is the stem followed by the difficulty, as in
    // "countryNameeasy".
    void store(const char* continent, const std::string& level, double best) {
        global_->get_setting("player", "scoreDict")[continent][level] = best;
    }
};

TEST_F(MenuTypeTest, LevelSizesAreHalfTheCountriesCutAndAllOfThem) {
    // Half of 13 is 6.5, which is cut to 6.
    EXPECT_EQ(MenuType::levelSize(13, true), 6);
    EXPECT_EQ(MenuType::levelSize(13, false), 13);
    EXPECT_EQ(MenuType::levelSize(54, true), 27);
    EXPECT_EQ(MenuType::levelSize(54, false), 54);

    MenuType& menu = open("WORLD");
    const CountryData data(resources_);
    EXPECT_EQ(menu.countryCount("WORLD"), static_cast<int>(data.size()))
        << "the world counts every entry, Antarctica and the open ocean included";
    int continents = 0;
    for (const char* c :
         {"North America", "South America", "Africa", "Europe", "Asia", "Oceania"}) {
        continents += menu.countryCount(c);
    }
    // Strictly less: entries that belong to none of the six continents are counted for the world
    // alone.
    EXPECT_LT(continents, menu.countryCount("WORLD"));
}

TEST_F(MenuTypeTest, ResultsShowEachDifficultyTheirAverageAndTheHighlight) {
    store("Europe", "countryNameeasy", 67);
    store("Europe", "capitalCountryeasy", 100);
    store("Europe", "capitalCountryhard", 99);
    // A score of another continent, which must not show up in the results for Europe.
    store("Asia", "blastCountryeasy", 80);
    open("Europe");
    const glm::vec4 green = engine::colorFromHex(MenuType::kHighlight);
    struct Case {
        const char* stem;
        const char* easy;
        const char* hard;
        const char* average;
        bool highlight;
    };
    // The average is cut, not rounded: (67 + 0) / 2 = 33.5 gives 33 and (100 + 99) / 2 = 99.5
    // gives 99. One result above zero is enough for the highlight, and the last row checks that it
    // is absent without any.
    for (const Case c : {Case{"countryName", "easy 67%", "hard 0%", "33%", true},
                         Case{"capitalCountry", "easy 100%", "hard 99%", "99%", true},
                         Case{"blastCountry", "easy 0%", "hard 0%", "0%", false}}) {
        ButtonTypeFlat& b = mode(c.stem);
        EXPECT_EQ(b.easyLabel().text(), c.easy) << c.stem;
        EXPECT_EQ(b.hardLabel().text(), c.hard) << c.stem;
        EXPECT_EQ(b.percentLabel().text(), c.average) << c.stem;
        EXPECT_EQ(b.textureBox().selfModulate() == green, c.highlight) << c.stem;
    }
    EXPECT_EQ(
        screen().getNodeAs<engine::Label>("resizeCont/layout/topBar/heading/textSlesh")->text(),
        "5.6 %");
}

TEST_F(MenuTypeTest, ButtonsFollowTheModeTableAfterTheExploreCard) {
    MenuType& menu = open("Oceania");
    // The explore card takes the first place, so mode i of the table is child i + 1. Adding a mode
    // changes the number expected here.
    ASSERT_EQ(menu.grid().childCount(), 7u);
    EXPECT_EQ(menu.grid().child(0), &menu.exploreBut());
    for (std::size_t i = 0; i < MenuType::kModes.size(); ++i) {
        auto* b = dynamic_cast<ButtonTypeFlat*>(menu.grid().child(i + 1));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->levelName, MenuType::kModes[i].stem);
        EXPECT_EQ(b->levelNameStr, MenuType::kModes[i].nameKey);
    }
    EXPECT_EQ(mode("countryName").title().text(), "Country by name")
        << "the heading names the continent, the card its mode alone";
    // The heading is not the stored name in capitals: "Oceania" is shown under a longer name.
    EXPECT_EQ(menu.titleCont().text(), "AUSTRALIA AND OCEANIA");
}

TEST_F(MenuTypeTest, OpeningASecondModeClosesTheFirst) {
    registerQuizScreens();
    MenuType& menu = open("Europe");
    ButtonTypeFlat& first = mode("countryName");
    ButtonTypeFlat& second = mode("flagCountry");
    EXPECT_TRUE(first.butEasy().disabled()) << "closed until pressed";
    menu._on_ButtonType_pressed(&first);
    EXPECT_TRUE(first.isOpen());
    EXPECT_FALSE(first.butEasy().disabled());
    // Opening a card swaps its buttons: the main one is locked while the two difficulties are
    // free. Closing it has to undo both, as checked further down.
    EXPECT_TRUE(first.butMain().disabled());
    EXPECT_TRUE(first.hasTag(MenuType::kButtonTypePressed));
    menu._on_ButtonType_pressed(&second);
    EXPECT_FALSE(first.isOpen());
    EXPECT_TRUE(first.butEasy().disabled());
    EXPECT_TRUE(first.butHard().disabled());
    EXPECT_FALSE(first.butMain().disabled());
    EXPECT_FALSE(first.hasTag(MenuType::kButtonTypePressed));
    EXPECT_TRUE(second.isOpen());
    // The tag marks the open card, so exactly one node may carry it after the switch.
    EXPECT_EQ(tree_.nodesWithTag(MenuType::kButtonTypePressed).size(), 1u);
}

TEST_F(MenuTypeTest, ADifficultySetsTheLevelAndOpensItsScreenAfterTheRipple) {
    registerQuizScreens();
    struct Case {
        const char* stem;
        const char* difficulty;
        const char* levelName;
        const char* screen;
        bool easy;
    };
    // The second row keeps the stem and the screen name apart: the level is named after guessFour
    // although its screen is fourGuessCountry.
    for (const Case c :
         {Case{"capitalCountry", "easy", "capitalCountryeasy", "capitalCountry", true},
          Case{"guessFour", "hard", "guessFourhard", "fourGuessCountry", false}}) {
        MenuType& menu = open("Europe");
        ButtonTypeFlat& b = mode(c.stem);
        ASSERT_FALSE(b.isComingSoon()) << c.stem;
        // The card has to be opened first, since its difficulty buttons are locked until then.
        menu._on_ButtonType_pressed(&b);
        engine::Button& diff = c.easy ? b.butEasy() : b.butHard();
        menu._on_ButtonDiff_pressed(&b, c.difficulty, &diff);
        const int count = menu.countryCount("Europe");
        EXPECT_EQ(global_->levelDiff, c.easy ? count / 2 : count) << c.stem;
        // Both are locked before the ripple has ended, so a second press during the wait cannot
        // start another level.
        EXPECT_TRUE(b.butEasy().disabled() && b.butHard().disabled()) << "chosen only once";
        EXPECT_TRUE((c.easy ? b.pressView() : b.pressPlay()).visible());
        run(0.3);
        EXPECT_EQ(tree_.currentScreenName(), "menuType") << "the ripple runs 0.35 s";
        // At 0.3 s of the 0.35 s the loading picture must be nearly opaque already, so its fade
        // may not be spread evenly over the whole ripple, which would give about 0.86.
        EXPECT_GT((c.easy ? b.viewLoad() : b.playLoad()).opacity(), 0.9f);
        // The total is now 0.4 s, past the end of the ripple.
        run(0.1);
        EXPECT_EQ(tree_.currentScreenName(), c.screen);
        EXPECT_EQ(global_->levelName, c.levelName);
    }
}

TEST_F(MenuTypeTest, ModesAndExploreWithoutTheirScreenAreComingSoon) {
    // Only the screen of countryName exists, so that card is the control for the ones that must be
    // locked.
    tree_.registerScreen("countryByName", [] { return std::make_unique<engine::Node>("q"); });
    MenuType& menu = open("Africa");
    EXPECT_FALSE(mode("countryName").isComingSoon());
    for (const char* stem : {"sixCountry", "guessFour"}) {
        ButtonTypeFlat& b = mode(stem);
        EXPECT_TRUE(b.isComingSoon()) << stem;
        EXPECT_TRUE(b.butMain().disabled()) << stem;
        EXPECT_TRUE(b.butEasy().disabled()) << stem;
    }
    EXPECT_TRUE(menu.exploreBut().isComingSoon());
    EXPECT_TRUE(menu.exploreBut().button().disabled());
}

}  // namespace
}  // namespace game::menus
