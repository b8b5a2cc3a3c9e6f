/*
 * Opens the main menu in the headless fixture and checks its pictures, progress figures, language,
 * ad requests and card grid, then the ways to the mode menu and to the page of other apps.
 * Settings and scores go into Global first, because the menu takes them up when open() builds it.
 * Nodes are then reached by path, with short object names such as EUR where stored scores use
 * names such as Europe. Time passes only through frame() and run(), so short delays can be checked
 * exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/io/config_file_cipher.hpp"
#include "engine/render/draw_list_2d.hpp"
#include "engine/render/material.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/flow_container.hpp"
#include "engine/ui/grid_container.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/scroll_container.hpp"
#include "game/menus/continents.hpp"
#include "game/menus/apps_other.hpp"
#include "game/menus/button_simple.hpp"
#include "game/menus/main_menu.hpp"
#include "game/menus/menu_type.hpp"
#include "menu_fixture.hpp"

namespace game::menus {
namespace {

class MainMenuTest : public menus_test::MenuWidgetTest {
protected:
    MainMenuTest() {
        tree_.registerScreen("mainMenu", [this] { return std::make_unique<MainMenu>(context()); });
        tree_.registerScreen("menuType", [this] { return std::make_unique<MenuType>(context()); });
    }
    // Builds a new menu at each call and runs two frames, so that what follows from the first
    // layout is done as well. The reference is good until the next screen change.
    MainMenu& open() {
        tree_.changeScreenNow("mainMenu");
        frame();
        frame();
        return *dynamic_cast<MainMenu*>(tree_.currentScreen());
    }
    // A missing label gives "(none)", so that a wrong path fails with a readable text instead of a
    // null access.
    std::string progress(const char* objectName) {
        auto* l = screen().getNodeAs<engine::Label>(
            std::string("resizeCont/layout/mainButtons/centerBox/grid1/cont") + objectName +
            "/progressBox/progress");
        return l ? l->text() : "(none)";
    }
    engine::Button& continentButton(const char* objectName) {
        return *screen().getNodeAs<engine::Button>(
            std::string("resizeCont/layout/mainButtons/centerBox/grid1/cont") + objectName + "/" +
            objectName);
    }
    // Changes the settings in memory only, creating the continent's entry if there is none. Call
    // it before open(), which reads the scores.
    void store(const char* continent, const char* level, double best) {
        global_->get_setting("player", "scoreDict")[continent][level] = best;
    }
};

// The start loads the main menu's pictures ahead by this list: a picture drawn but missing from
// it would be loaded by the first frame itself, which the window's start then waits for.
TEST_F(MainMenuTest, ItsPictureListHoldsEveryPictureItsFirstFrameDraws) {
    std::set<std::string> drawn;
    // The lookup notes each path asked for and answers with a 64 by 64 texture, so no picture has
    // to be loaded.
    ui_.setTextureLookup([&drawn](const std::string& path) {
        drawn.insert(path);
        return engine::UiTexture{1, {64.0f, 64.0f}};
    });
    open();
    engine::DrawList2D canvas;
    ui_.draw(canvas);
    ASSERT_FALSE(drawn.empty());
    const auto listed = MainMenu::pictures();
    // The check runs one way: a listed picture that this frame does not draw is no failure.
    for (const std::string& path : drawn)
        EXPECT_NE(std::find(listed.begin(), listed.end(), path), listed.end()) << path;
}

TEST_F(MainMenuTest, ProgressIsTheSumOfBestsOverTwelveLevelsPerContinent) {
    store("Europe", "countryNameeasy", 67);
    store("Europe", "blastCountryhard", 100);
    store("South America", "flagCountryeasy", 67);
    store("Africa", "capitalCountryhard", 1);
    store("WORLD", "countryNamehard", 50);
    for (const char* mode : {"countryName", "blastCountry", "capitalCountry", "flagCountry",
                             "sixCountry", "guessFour"}) {
        for (const char* d : {"easy", "hard"})
            store("Oceania", (std::string(mode) + d).c_str(), 100);
    }
    open();
    EXPECT_EQ(progress("EUR"), "13.9 %");
    EXPECT_EQ(progress("SA"), "5.6 %");
    EXPECT_EQ(progress("AFR"), "0.1 %");
    EXPECT_EQ(progress("WORLD"), "4.2 %");
    EXPECT_EQ(progress("AUS"), "100 %");
    EXPECT_EQ(progress("ASIA"), "0 %");
    EXPECT_EQ(progress("NA"), "0 %");
}

// The string under capitalCountryeasy is passed over and the 60 beside it still counts: 60 / 12 =
// 5. Asia's whole entry is a string where levels are expected, which must give 0 and not throw.
TEST_F(MainMenuTest, AStoredEntryThatIsNoNumberCountsAsNothing) {
    store("Europe", "countryNameeasy", 60);
    global_->get_setting("player", "scoreDict")["Europe"]["capitalCountryeasy"] = "lots";
    global_->get_setting("player", "scoreDict")["Asia"] = "broken";
    open();
    EXPECT_EQ(progress("EUR"), "5 %");
    EXPECT_EQ(progress("ASIA"), "0 %");
}

// Keys the mode menu has no level for (a later build's, a hand's) never count: a continent
// shows 100 % at most.
TEST_F(MainMenuTest, OnlyTheTwelveLevelsCountInAStoredFile) {
    std::ifstream in(ATLASTAP_TEST_FIXTURES "/state/progress/extra_level_keys.txt", std::ios::binary);
    const std::string plain{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(plain.empty());
    // The text is encoded with the password the fixture gave Global, so that load_settings() can
    // decode it. The unnamed stream closes at the end of the statement, so the file is complete
    // before it is loaded.
    std::ofstream(global_->savePath(), std::ios::binary)
        << engine::ConfigFileCipher::encode(plain, kSettingsPass);
    ASSERT_EQ(global_->load_settings(), Global::LOAD_SUCCESS);
    open();
    EXPECT_EQ(progress("EUR"), "100 %");
    EXPECT_EQ(progress("ASIA"), "5 %");
}

// A set language such as de wins over the system. An empty setting or the single letter d falls
// back to the system locale, which goes into localWiki whole, as fr_FR. Europe is spelled alike in
// French and English, so in those two cases only localWiki tells them apart.
TEST_F(MainMenuTest, LanguageFromTheSettingOrElseTheSystem) {
    struct Case {
        const char* lang;
        const char* expectedWiki;
        const char* europe;
        const char* windowTitle;
    };
    platform_.setSystemLocale("fr_FR");
    for (const Case c : {Case{"de", "de", "Europa", "Atlas Tap"},
                         Case{"", "fr_FR", "Europe", "Atlas Tap"},
                         Case{"d", "fr_FR", "Europe", "Atlas Tap"},
                         Case{"ru", "ru", "Европа", "Атлас Тап"}}) {
        global_->set_setting("settings", "lang", c.lang);
        open();
        EXPECT_EQ(global_->localWiki, c.expectedWiki) << "lang \"" << c.lang << "\"";
        auto* name = screen().getNodeAs<engine::Label>(
            "resizeCont/layout/mainButtons/centerBox/grid1/contEUR/name");
        EXPECT_EQ(name->text(), c.europe) << "lang \"" << c.lang << "\"";
        EXPECT_EQ(platform_.windowTitle(), c.windowTitle) << "lang \"" << c.lang << "\"";
    }
}

TEST_F(MainMenuTest, WithAdsOffNothingIsAskedOrLoadedAndTheBannerReloadWaits) {
    global_->set_setting("settings", "ads", false);
    global_->set_setting("settings", "bannerResize", true);
    // The network is made ready first, so that the zero counts below come from the ads setting and
    // not from an initialization still under way.
    ads_->attachInitialization();
    fake_->finishInitialization("ready");
    open();
    frame();
    EXPECT_EQ(fake_->count("requestConsent"), 0);
    EXPECT_EQ(fake_->count("loadBanner"), 0);
    EXPECT_EQ(fake_->count("loadInterstitial"), 0);
    // The flag must stay set: the reload it asks for has not happened and would be lost if the
    // menu cleared it.
    EXPECT_TRUE(global_->get_setting("settings", "bannerResize").get<bool>());
}

TEST_F(MainMenuTest, AfterATurnTheFirstLayoutReloadsBannerAndInterstitialOnce) {
    global_->set_setting("settings", "bannerResize", true);
    open();
    frame();
    frame();
    EXPECT_EQ(fake_->count("requestConsent"), 1);
    // One of each from the start, and one more of each for the new screen shape.
    EXPECT_EQ(fake_->count("loadBanner"), 2);
    EXPECT_EQ(fake_->count("loadInterstitial"), 2);
    EXPECT_FALSE(global_->get_setting("settings", "bannerResize").get<bool>());
    EXPECT_TRUE(std::filesystem::exists(global_->savePath())) << "the cleared flag is saved";
    // The menu is already open and the flag is cleared, so this change of shape alone requests
    // nothing more.
    ui_.setWindowSize({2340.0f, 1080.0f});
    frame();
    frame();
    EXPECT_EQ(fake_->count("loadBanner"), 2);
}

TEST_F(MainMenuTest, EveryContinentCardIsInViewWithoutScrollingStandingOrLying) {
    EXPECT_EQ(MainMenu::gridColumnsFor(801.0f), 3);
    EXPECT_EQ(MainMenu::gridColumnsFor(800.0f), 2);
    struct Case {
        glm::ivec2 window;
        int columns;
    };
    // The width rule holds where the cards fit; a lying screen takes more columns instead of a
    // list that runs below its edge.
    for (const Case& c : std::vector<Case>{{{540, 960}, 2},
                                           {{1080, 2340}, 2},
                                           {{960, 540}, 4},
                                           {{1920, 1080}, 4},
                                           {{720, 540}, 4},
                                           {{1280, 1080}, 3}}) {
        SCOPED_TRACE(std::to_string(c.window.x) + "x" + std::to_string(c.window.y));
        platform_.setWindowSize(c.window);
        ui_.setWindowSize(glm::vec2(c.window));
        MainMenu& menu = open();
        frame();
        EXPECT_EQ(menu.grid1().columns(), c.columns);
        auto* scroll = screen().getNodeAs<engine::ScrollContainer>("resizeCont/layout/mainButtons");
        ASSERT_NE(scroll, nullptr);
        EXPECT_FLOAT_EQ(scroll->maxScroll().y, 0.0f);
        const engine::Rect2 view = scroll->globalRect();
        for (const auto& cont : kContinentButtons) {
            // data() is used as a C string, so the names in kContinentButtons must end in a null
            // character.
            const engine::Rect2 card = continentButton(cont.objectName.data()).globalRect();
            EXPECT_GE(card.position.y, view.position.y - 0.5f) << cont.objectName;
            EXPECT_LE(card.end().y, view.end().y + 0.5f) << cont.objectName;
            EXPECT_GE(card.position.x, view.position.x - 0.5f) << cont.objectName;
            EXPECT_LE(card.end().x, view.end().x + 0.5f) << cont.objectName;
            // Cards may not be made to fit by squashing them below the least height.
            EXPECT_GE(card.size.y, MainMenu::kMinCardHeight - 0.5f) << cont.objectName;
        }
    }
}

TEST_F(MainMenuTest, AContinentOpensItsModeMenuATenthOfASecondAfterThePress) {
    store("Europe", "countryNameeasy", 67);
    open();
    engine::Button& europe = continentButton("EUR");
    europe.pressed.emit();
    // The button is disabled within the press itself, before a frame has run, so a second press
    // during the wait cannot start another change.
    EXPECT_TRUE(europe.disabled());
    EXPECT_NE(dynamic_cast<engine::Control*>(europe.parent())->material(), nullptr);
    // After 0.08 s the change at 0.1 s is still ahead; the 0.04 s run below takes the total to
    // 0.12 s and past it.
    run(0.08);
    EXPECT_EQ(tree_.currentScreenName(), "mainMenu");
    run(0.04);
    EXPECT_EQ(tree_.currentScreenName(), "menuType");
    EXPECT_EQ(global_->ContinentSelect, "Europe");
    EXPECT_EQ(global_->txtSlesh, "5.6 %");
}

TEST_F(MainMenuTest, OtherAppsOpensAPageOverTheMenuThatItsBackButtonCloses) {
    open();
    auto* simple = dynamic_cast<ButtonSimple*>(tree_.nodesWithTag("buttonSimpleMainMenu").at(0));
    ASSERT_NE(simple, nullptr);
    EXPECT_EQ(simple->name(), "other apps");
    EXPECT_EQ(simple->title().text(), "other apps");
    simple->butMain().pressed.emit();
    EXPECT_TRUE(simple->butMain().disabled());
    run(0.12);
    auto* page = screen().getNodeAs<AppsOther>("appsOther");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(tree_.currentScreenName(), "mainMenu");
    // Together with the 0.12 s before, 0.52 s have passed since the press, which is beyond the
    // 0.45 s.
    run(0.4);
    EXPECT_FALSE(simple->butMain().disabled()) << "enabled again at 0.45 s";
    page->_on_ButtonBack_pressed();
    // The page is gone after this frame, so its pointer must not be used again.
    frame();
    EXPECT_EQ(screen().getNode("appsOther"), nullptr);
    EXPECT_NE(screen().getNode("resizeCont"), nullptr) << "the menu stays as it was";
}

TEST_F(MainMenuTest, OtherAppsCardsAreTranslatedAndCentredStandingOrLying) {
    global_->set_setting("settings", "lang", "de");
    for (const glm::ivec2 window : {glm::ivec2(540, 960), glm::ivec2(960, 540)}) {
        SCOPED_TRACE(window.x);
        platform_.setWindowSize(window);
        ui_.setWindowSize(glm::vec2(window));
        open();
        auto* page = screen().addChild(std::make_unique<AppsOther>(context()));
        frame();
        frame();
        auto& apps = *dynamic_cast<AppsOther*>(page);
        EXPECT_EQ(apps.fourthBox().visible(), window.x < window.y);
        auto* title = apps.flow().getNodeAs<engine::Label>("boxButtonLink/title");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->shownText(), "Hauptstädte-Quiz");
        // The cards of the first row leave as much room on the left as on the right.
        float left = 1e9f, right = -1e9f;
        for (const char* card : {"boxButtonLink", "boxButtonLinkQuiz", "boxButtonLinkMap"}) {
            const engine::Rect2 r = apps.flow().getNodeAs<engine::Control>(card)->globalRect();
            // A card whose top lies more than 1 below the flow's top has wrapped to a later row
            // and has no part in the first row's margins.
            if (r.position.y > apps.flow().globalRect().position.y + 1.0f)
                continue;
            left = std::min(left, r.position.x);
            right = std::max(right, r.end().x);
        }
        const engine::Rect2 flow = apps.flow().globalRect();
        EXPECT_NEAR(left - flow.position.x, flow.end().x - right, 1.0f);
        // Equal margins alone would also fit a row that fills the width; more than 4 shows that
        // there was room to share out.
        EXPECT_GT(left - flow.position.x, 4.0f);
        page->queueFree();
        frame();
    }
}

// The limit of 700 still shows the box. storePage() does not double the slash a base ends with,
// and it answers with an empty string for an id with a further parameter, for an http base and for
// an empty id.
TEST(AppsOther, FourthBoxOnlyUpToSevenHundredAndStorePagesOfPlainIds) {
    EXPECT_TRUE(AppsOther::showsFourthBox(700.0f));
    EXPECT_FALSE(AppsOther::showsFourthBox(701.0f));
    EXPECT_EQ(AppsOther::storePage("https://play.google.com/", "com.maker.app"),
              "https://play.google.com/store/apps/details?id=com.maker.app");
    EXPECT_EQ(AppsOther::storePage("https://play.google.com", "com.maker.app&hl=x"), "");
    EXPECT_EQ(AppsOther::storePage("http://play.google.com", "com.maker.app"), "");
    EXPECT_EQ(AppsOther::storePage("https://play.google.com", ""), "");
}

}  // namespace
}  // namespace game::menus
