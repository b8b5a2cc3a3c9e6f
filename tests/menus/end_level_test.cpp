#include <gtest/gtest.h>

#include "engine/core/animation_player.hpp"
#include "engine/platform/random_source.hpp"
#include "engine/render/material.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "game/menus/apps_other.hpp"
#include "game/menus/button_type_flat_expl.hpp"
#include "game/menus/end_level.hpp"
#include "game/menus/menu_type.hpp"
#include "game/menus/score_points.hpp"
#include "game/menus/show_inter_ad.hpp"
#include "menu_fixture.hpp"

namespace game::menus {
namespace {

class EndLevelTest : public menus_test::MenuWidgetTest {
protected:
    EndLevelTest() {
        tree_.registerScreen("endLevel", [this] { return std::make_unique<EndLevel>(context()); });
        for (const char* name : {"mainMenu", "capitalCountry", "exploreMap3D"}) {
            tree_.registerScreen(name, [name] { return std::make_unique<engine::Node>(name); });
        }
        tree_.registerScreen("menuType", [this] { return std::make_unique<MenuType>(context()); });
    }
    EndLevel& open() {
        tree_.changeScreenNow("endLevel");
        frame();
        frame();
        return *dynamic_cast<EndLevel*>(tree_.currentScreen());
    }
    engine::Button& button(const char* name) {
        return *screen().getNodeAs<engine::Button>(std::string("resizeCont/layout/body/buttons/") +
                                                   name);
    }
};

TEST_F(EndLevelTest, ShowsTheModeTheAccuracyTheTimeAndANewBestOnlyWhenStored) {
    struct Case {
        bool submit;
        double score;
        std::int64_t ms;
        const char* lang;
        const char* mode;
        const char* title;
        const char* scoreText;
        const char* timeText;
    };
    for (const Case c :
         {Case{true, 67.0, 65300, "", "capital", "Capital", "67 %", "time  1:05.3"},
          Case{false, 67.0, 59999, "", "capital", "Capital", "67 %", "time  0:59.9"},
          Case{false, 0.0, 125, "", "flag", "Flag", "0 %", "time  0:00.1"},
          Case{true, 100.0, 600000, "de", "capital", "Hauptstadt", "100 %", "Zeit  10:00.0"}}) {
        if (*c.lang) {
            catalogue_.setLocale(c.lang);
            engine::TranslationCatalogue& cat = catalogue_;
            ui_.setTranslator([&cat](const std::string& t) { return cat.translate(t); });
        }
        global_->submitScore = c.submit;
        global_->levelScore = c.score;
        global_->levelTime = c.ms;
        global_->levelNameStr = c.mode;
        EndLevel& end = open();
        EXPECT_EQ(end.scorePoints().labNewHighScore().visible(), c.submit) << c.scoreText;
        EXPECT_EQ(end.scorePoints().scoreLabel().text(), c.scoreText);
        EXPECT_EQ(end.scorePoints().tameLabel().text(), c.timeText);
        EXPECT_EQ(end.mainTitle().shownText(), c.title);
        EXPECT_EQ(end.scorePoints().animation().currentAnimation(), "score");
    }
}

TEST_F(EndLevelTest, TryAgainGoesToTheScreenPlayedAndBackToTheMainMenu) {
    struct Case {
        const char* button;
        const char* screen;
    };
    for (const Case c :
         {Case{"ButtonTryAgain", "capitalCountry"}, Case{"ButtonBack", "mainMenu"}}) {
        global_->sceneAdLoad = "capitalCountry";
        open();
        engine::Button& b = button(c.button);
        b.pressed.emit();
        auto* picture = dynamic_cast<engine::Control*>(b.child(0));
        EXPECT_NE(picture->material(), nullptr) << "the ripple is on the button's picture";
        EXPECT_EQ(picture->material()->getColor("Color2"), engine::colorFromHex("f5f5f5"));
        EXPECT_FALSE(b.disabled()) << "the buttons stay enabled";
        run(0.08);
        EXPECT_EQ(tree_.currentScreenName(), "endLevel");
        run(0.05);
        EXPECT_EQ(tree_.currentScreenName(), c.screen) << c.button;
    }
}

TEST_F(EndLevelTest, TheTryAgainLabelStaysReadableWhileTheRippleCoversItsButton) {
    EndLevel& end = open();
    auto* label = button("ButtonTryAgain").getNodeAs<engine::Label>("text");
    auto* backLabel = button("ButtonBack").getNodeAs<engine::Label>("text");
    const glm::vec4 white = engine::colorFromHex("ffffff");
    const glm::vec4 backColour = backLabel->fontColor();
    ASSERT_EQ(label->fontColor(), white);
    end.pressButShader(button("ButtonTryAgain"));
    // Against the near-white fill the label needs a dark colour, from the press to 0.25 s.
    for (const double step : {0.0, 0.1, 0.15}) {
        run(step);
        EXPECT_LT(glm::length(glm::vec3(label->fontColor())), 1.0f) << step;
    }
    run(0.08);
    EXPECT_EQ(label->fontColor(), white) << "the fill is gone by 0.31 s";
    end.pressButShader(button("ButtonBack"));
    run(0.1);
    EXPECT_EQ(backLabel->fontColor(), backColour) << "a dark label keeps its colour";
}

TEST_F(EndLevelTest, ALoadedInterstitialHoldsTheScreenUntilItIsClosed) {
    fake_->loadInterstitial();
    fake_->finishInterstitialLoad();
    global_->sceneAdLoad = "capitalCountry";
    EndLevel& end = open();
    // The step's own draw decides whether the ad shows; a fixed draw above 0.2 makes it show.
    end.showInterAd().showAdWith(0.5);
    EXPECT_TRUE(end.showInterAd().adBack().visible());
    run(0.5);
    EXPECT_EQ(tree_.currentScreenName(), "endLevel");
    fake_->closeInterstitial();
    frame();
    frame();
    EXPECT_EQ(tree_.currentScreenName(), "capitalCountry");
}

TEST_F(EndLevelTest, ExploreCardShowsTheLoadingNoteAndOpensExploreAfterItsRipple) {
    global_->ContinentSelect = "Asia";
    tree_.changeScreenNow("menuType");
    frame();
    frame();
    auto& menu = *dynamic_cast<MenuType*>(tree_.currentScreen());
    ASSERT_FALSE(menu.exploreBut().isComingSoon());
    EXPECT_EQ(menu.exploreBut().contLabel().text(), "ASIA");
    EXPECT_EQ(menu.exploreBut().title().text(), "Explore");
    menu.exploreBut().button().pressed.emit();
    EXPECT_EQ(menu.exploreBut().contLabel().text(), "loading\u2026");
    EXPECT_TRUE(menu.exploreBut().button().disabled());
    run(0.3);
    EXPECT_EQ(tree_.currentScreenName(), "menuType");
    run(0.1);
    EXPECT_EQ(tree_.currentScreenName(), "exploreMap3D");
}

TEST_F(EndLevelTest, OtherAppsLinksOpenTheirStorePagesInTheBrowser) {
    tree_.changeScreenNow("mainMenu");
    auto* page = screen().addChild(std::make_unique<AppsOther>(context()));
    frame();
    auto* apps = dynamic_cast<AppsOther*>(page);
    apps->_on_ButtonLink_pressed();
    apps->_on_ButtonLinkQuiz_pressed();
    apps->_on_ButtonLinkMap_pressed();
    ASSERT_EQ(platform_.openedUrls().size(), 3u);
    for (const std::string& url : platform_.openedUrls()) {
        EXPECT_TRUE(url.find("/store/apps/details?id=") != std::string::npos) << url;
    }
    EXPECT_NE(platform_.openedUrls()[0], platform_.openedUrls()[1]);
}

}  // namespace
}  // namespace game::menus
