/*
 * Checks the pieces the menus are built from: safe-area container, press ripple, interstitial
 * step, ad loading and the fitting of label text. Some tests call plain functions with numbers
 * that can be worked out by hand; the others put controls on the fixture's screen and let time
 * pass with frame() or run() before they look. Ads come from a fake provider, whose loads and
 * closes the test finishes itself. Order matters: a frame passes between placing a control and
 * relying on its size.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/ads/fake_ads_provider.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/tween.hpp"
#include "engine/io/resource_cache.hpp"
#include "engine/io/resource_root.hpp"
#include "engine/platform/headless/headless_platform.hpp"
#include "engine/render/material.hpp"
#include "engine/render/material_library.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/menus/ads_global.hpp"
#include "game/menus/font_shelf.hpp"
#include "game/menus/menu_text.hpp"
#include "game/menus/press_ripple.hpp"
#include "game/menus/resize_safe_ad.hpp"
#include "game/menus/show_inter_ad.hpp"
#include "game/menus/text_fit.hpp"
#include "game/state/global.hpp"
#include "menu_fixture.hpp"

namespace game::menus {
namespace {

using menus_test::MenuWidgetTest;

using engine::PixelRect;

// The window is 1080 pixels wide for 540 units, so a pixel is half a unit: 80 becomes 40, 2260
// becomes 1130, and a banner of 150 becomes 75.
TEST(SafeArea, TallPhoneWithNotchAndBanner) {
    const auto fit = ResizeSafeAd::fitSafeArea(PixelRect{{0, 80}, {1080, 2260}}, {1080, 2340},
                                               {540.0f, 1170.0f});
    EXPECT_EQ(fit.position, glm::ivec2(0, 40));
    EXPECT_EQ(fit.size, glm::ivec2(540, 1130));
    EXPECT_EQ(ResizeSafeAd::bannerUnits(150, 2340, 1170.0f), 75);
}

// A pixel is 0.54 units here. Rounding would also turn 53.46 into 53; it is 2.7 becoming 2 that
// tells cutting from rounding.
TEST(SafeArea, LargerThanTheWindowIsCutToItAndFractionsAreCutTowardZero) {
    const auto fit =
        ResizeSafeAd::fitSafeArea(PixelRect{{3, 5}, {5000, 5000}}, {1000, 2000}, {540.0f, 1080.0f});
    EXPECT_EQ(fit.position, glm::ivec2(1, 2));  // 1.62 and 2.7
    EXPECT_EQ(fit.size, glm::ivec2(540, 1080));
    EXPECT_EQ(ResizeSafeAd::bannerUnits(0, 2000, 1080.0f), 0);
    EXPECT_EQ(ResizeSafeAd::bannerUnits(99, 2000, 1080.0f), 53);  // 53.46
}

TEST_F(MenuWidgetTest, SafeAreaWidgetFitsTheContainerAndShrinksItWhenABannerArrives) {
    platform_.setSafeArea({{0, 80}, {1080, 2260}});
    auto* cont = screen().emplaceChild<engine::Control>("resizeCont");
    auto* safe = screen().emplaceChild<ResizeSafeAd>(platform_, *fake_, ui_);
    frame();
    safe->setResizeCont(cont);
    safe->connectSignalAd();
    safe->connectSignalAd();  // a second call must not double the handler
    safe->safeAreaDisplay();
    frame();
    EXPECT_EQ(cont->position(), glm::vec2(0.0f, 40.0f));
    EXPECT_EQ(cont->size(), glm::vec2(540.0f, 1110.0f)) << "20 units above the safe bottom";

    // The 150 pixels are 75 units, so the height of 1110 drops to 1035. The load is finished by
    // hand, as the widget reacts to the loaded banner, not to the request.
    fake_->setBannerSize({320, 150});
    fake_->loadBanner();
    ASSERT_TRUE(fake_->finishBannerLoad());
    frame();
    EXPECT_EQ(cont->size().y, 1035.0f);
    // The handlers are counted because a doubled one could set the same height twice and leave the
    // size check passing.
    EXPECT_EQ(fake_->bannerLoaded.connectionCount(), 1u);
}

TEST_F(MenuWidgetTest, SafeAreaWidgetLaysOutAgainWhenTheDeviceTurns) {
    auto* cont = screen().emplaceChild<engine::Control>("resizeCont");
    auto* safe = screen().emplaceChild<ResizeSafeAd>(platform_, *fake_, ui_);
    frame();
    safe->setResizeCont(cont);
    safe->safeAreaDisplay();
    // Both are told of the turn: the safe area is in the platform's pixels, the layout in the UI's
    // units. 2340 by 1080 pixels are 1170 by 540 units, and the margin of 20 leaves 520.
    platform_.setWindowSize({2340, 1080});
    ui_.setWindowSize({2340.0f, 1080.0f});
    frame();
    frame();
    EXPECT_EQ(cont->size(), glm::vec2(1170.0f, 520.0f));
}

// The end radius is the width plus 50, so even a width of zero gives 50. The ease is 1 - (1 -
// t)^3: at half time 1 - 0.125 = 7/8, here 306.25.
TEST(Ripple, RadiusGrowsWithCubicEaseOutToTheWidthAndFifty) {
    EXPECT_FLOAT_EQ(ripple::radiusAt(300.0f, 1.0), 350.0f);
    EXPECT_FLOAT_EQ(ripple::radiusAt(300.0f, 0.0), 0.0f);
    EXPECT_FLOAT_EQ(ripple::radiusAt(300.0f, 0.5), 350.0f * 7.0f / 8.0f);
    EXPECT_FLOAT_EQ(ripple::radiusAt(0.0f, 1.0), 50.0f);
}

TEST_F(MenuWidgetTest, RippleStartsAtThePressPointAndEndsOnTheCarriersWidth) {
    auto* carrier = screen().emplaceChild<engine::Control>("carrier");
    carrier->setOffsets(100.0f, 200.0f, 400.0f, 260.0f);  // 300 wide, 60 high
    auto* tween = screen().emplaceChild<engine::Tween>("tween");
    frame();
    auto material = materials_.get(ripple::kMaterialPath);
    // The press is given in screen coordinates, the material's centre relative to the carrier:
    // (100, 200) minus the carrier's corner at (100, 200) is (0, 0).
    const float end = ripple::start(*tween, *carrier, material, {100.0f, 200.0f}, 0.25,
                                    glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(end, 350.0f);
    EXPECT_EQ(carrier->material(), material);
    EXPECT_EQ(material->getVec2("centr"), glm::vec2(0.0f, 0.0f)) << "the top-left corner";
    EXPECT_EQ(material->getColor("Color2"), glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    // The tolerance of 6 leaves room for the tween standing slightly off 0.125 s.
    run(0.125);
    EXPECT_NEAR(material->getFloat("radius"), 350.0f * 7.0f / 8.0f, 6.0f) << "halfway";
    run(0.2);
    EXPECT_FLOAT_EQ(material->getFloat("radius"), 350.0f);
}

TEST_F(MenuWidgetTest, EndOfLevelRippleStaysFullThenGoesAndLeavesTheButton) {
    auto* carrier = screen().emplaceChild<engine::Control>("carrier");
    carrier->setOffsets(0.0f, 0.0f, 200.0f, 60.0f);
    auto* tween = screen().emplaceChild<engine::Tween>("tween");
    frame();
    auto material = materials_.get(ripple::kMaterialPath);
    // The end radius, 200 + 50 = 250, is handed on to the shrink. Both calls use one tween before
    // time passes, so the shrink has to wait for the growth: 0.25 s growing, full until 0.3 s,
    // zero by 0.31 s.
    const float end = ripple::start(*tween, *carrier, material, {20.0f, 30.0f}, 0.25);
    ripple::shrinkAndRemove(*tween, *carrier, material, end);
    EXPECT_EQ(material->getVec2("centr"), glm::vec2(20.0f, 30.0f));
    run(0.26);
    EXPECT_FLOAT_EQ(material->getFloat("radius"), 250.0f);
    run(0.035);  // 0.295 s
    EXPECT_FLOAT_EQ(material->getFloat("radius"), 250.0f) << "full until 0.3 s";
    run(0.02);  // 0.315 s
    EXPECT_FLOAT_EQ(material->getFloat("radius"), 0.0f) << "gone by 0.31 s";
    // The material goes in a later step than the radius: still set at 0.315 s, gone at 0.335 s.
    EXPECT_EQ(carrier->material(), material);
    run(0.02);  // 0.335 s
    EXPECT_EQ(carrier->material(), nullptr);
}

TEST_F(MenuWidgetTest, TwoCarriersOfTheSharedMaterialShowTheLastPress) {
    auto* a = screen().emplaceChild<engine::Control>("a");
    a->setOffsets(0.0f, 0.0f, 100.0f, 50.0f);
    auto* b = screen().emplaceChild<engine::Control>("b");
    b->setOffsets(0.0f, 100.0f, 100.0f, 150.0f);
    auto* tween = screen().emplaceChild<engine::Tween>("tween");
    frame();
    auto material = materials_.get(ripple::kMaterialPath);
    ripple::start(*tween, *a, material, {10.0f, 10.0f}, 0.25, glm::vec4(0.5f, 1.0f, 0.5f, 1.0f));
    run(0.1);
    // The first ripple is still growing, at 0.1 of 0.25 s. Both carriers hold one material object,
    // so this start overwrites the first one's colour.
    ripple::start(*tween, *b, material, {10.0f, 110.0f}, 0.25, glm::vec4(1.0f, 0.7f, 0.75f, 1.0f));
    EXPECT_EQ(a->material(), b->material());
    EXPECT_EQ(a->material()->getColor("Color2"), glm::vec4(1.0f, 0.7f, 0.75f, 1.0f));
}

TEST_F(MenuWidgetTest, InterstitialShowsOnlyAboveTwoTenths) {
    struct Case {
        double r;
        bool shown;
    };
    for (const Case c : {Case{0.0, false}, Case{0.2, false}, Case{0.21, true}, Case{0.99, true}}) {
        EXPECT_EQ(ShowInterAd::showsInterstitial(c.r), c.shown) << c.r;
    }
}

TEST_F(MenuWidgetTest, InterstitialStepWaitsForTheCloseThenOpensTheChosenScreen) {
    auto* step = screen().emplaceChild<ShowInterAd>(*ads_, platform_.random());
    fake_->loadInterstitial();
    ASSERT_TRUE(fake_->finishInterstitialLoad());
    frame();
    global_->sceneAdLoad = "next";

    // The draw is passed in, so the outcome does not hang on the random source; 0.21 lies just
    // above the limit.
    step->showAdWith(0.21);
    EXPECT_TRUE(step->adBack().visible());
    EXPECT_TRUE(fake_->interstitialShowing());
    frame();
    frame();
    EXPECT_EQ(tree_.currentScreenName(), "screen") << "the screen stays while the ad is up";
    ASSERT_TRUE(fake_->closeInterstitial());
    frame();
    frame();
    EXPECT_EQ(tree_.currentScreenName(), "next");
}

TEST_F(MenuWidgetTest, InterstitialStepGoesOnAtOnceAtTwoTenthsWithAdsOffOrNothingLoaded) {
    struct Case {
        const char* what;
        bool adsOn;
        bool loaded;
        double r;
    };
    // Each case breaks one condition and keeps the other two. The one with nothing loaded comes
    // first, because an ad loaded for a later case is not shown and may stay in the fake.
    for (const Case c : {Case{"nothing loaded", true, false, 0.9}, Case{"0.2", true, true, 0.2},
                         Case{"ads off", false, true, 0.9}}) {
        // The case before ended on "next"; without this return the last check would pass before
        // the step did anything.
        tree_.changeScreenNow("screen");
        global_->set_setting("settings", "ads", c.adsOn);
        auto* step = screen().emplaceChild<ShowInterAd>(*ads_, platform_.random());
        if (c.loaded && !fake_->isInterstitialLoaded()) {
            fake_->loadInterstitial();
            fake_->finishInterstitialLoad();
        }
        frame();
        global_->sceneAdLoad = "next";
        step->showAdWith(c.r);
        EXPECT_FALSE(step->adBack().visible()) << c.what;
        EXPECT_FALSE(fake_->interstitialShowing()) << c.what;
        frame();
        frame();
        EXPECT_EQ(tree_.currentScreenName(), "next") << c.what;
    }
}

TEST_F(MenuWidgetTest, AdsLoadOnlyWhenOnAndOnlyWhatIsMissing) {
    ads_->attachInitialization();
    ads_->attachInitialization();
    fake_->finishInitialization("ready");
    frame();
    EXPECT_EQ(fake_->count("loadBanner"), 1);
    EXPECT_EQ(fake_->count("loadInterstitial"), 1);
    // The banner finishes and the interstitial does not, so loadAds() asks again for the
    // interstitial alone: its count goes to 2.
    fake_->finishBannerLoad();
    ads_->loadAds();
    EXPECT_EQ(fake_->count("loadBanner"), 1) << "a loaded banner is not loaded again";
    EXPECT_EQ(fake_->count("loadInterstitial"), 2);

    global_->set_setting("settings", "ads", false);
    ads_->loadAds();
    EXPECT_EQ(fake_->count("loadInterstitial"), 2);
}

TEST_F(MenuWidgetTest, AnInitializationThatIsNotReadyLoadsNothing) {
    ads_->attachInitialization();
    fake_->finishInitialization("failed");
    frame();
    EXPECT_EQ(fake_->count("loadBanner"), 0);
}

// Text fitting, on labels in a layout of 540 units.
class TextFitTest : public MenuWidgetTest {
protected:
    // Gives the label its own font copy at 40, so that resizing it leaves other labels alone. The
    // frame at the end applies the width, on which the line count depends. The screen owns the
    // label.
    engine::Label& label(float width, float height, const std::string& text) {
        auto* l = screen().emplaceChild<engine::Label>("label" + std::to_string(n_++), text);
        l->setAutowrap(true);
        l->setFont(fonts_.copy("resize1", 40.0f));
        l->setOffsets(0.0f, 0.0f, width, height);
        frame();
        return *l;
    }
    int n_ = 0;
};

TEST_F(TextFitTest, NameCardTakesFortyTwentyFourOrTwentyByItsLines) {
    struct Case {
        const char* name;
        std::size_t lines;
        float size;
        float spacing;
    };
    // The size follows the line count at 40: one line keeps 40, two give 24, three give 20. The
    // spacing does not fall in step: -12 for two lines, but -6 for three.
    const Case cases[] = {
        {"Chad", 1, 40.0f, 0.0f},
        {"Saint Vincent and the Grenadines", 2, 24.0f, -12.0f},
        {"South Georgia and the South Sandwich Islands of the far south", 3, 20.0f, -6.0f},
    };
    for (const Case& c : cases) {
        engine::Label& l = label(500.0f, 200.0f, c.name);
        // The label starts smaller than the base size: the count is taken at 40.
        l.setFont(fonts_.copy("resize1", 10.0f));
        // The count returned is the one taken at the base size, not the one after shrinking.
        EXPECT_EQ(textfit::fit(l, textfit::kCountryName, fonts_), c.lines) << c.name;
        EXPECT_EQ(l.font()->size(), c.size) << c.name;
        EXPECT_EQ(l.lineSpacing(), c.spacing) << c.name;
    }
}

// The characters the menus add to catalogue texts are drawn by the game's font, not by the
// missing-glyph box: the full-width colon of Chinese and Japanese and the ellipsis.
TEST_F(MenuWidgetTest, TheSeparatorsTheMenusComposeHaveAGlyph) {
    const auto& faces = fonts_.shared("resize1")->faces();
    for (const char32_t c : {U'\uFF1A', U'\u2026', U':'}) {
        bool drawn = false;
        // One face with the character is enough; glyph index 0 stands for the missing glyph.
        for (const auto& face : faces)
            drawn = drawn || face->glyphFor(c) != 0;
        EXPECT_TRUE(drawn) << "U+" << std::hex << static_cast<std::uint32_t>(c);
    }
    // Ties the check above to the texts themselves: these are the characters the menus really put
    // in.
    EXPECT_NE(text::labelled("a", "1", "ja").find("\uFF1A"), std::string::npos);
    EXPECT_NE(text::ongoing("a").find("\u2026"), std::string::npos);
}

// Labels side by side take one size, that of the one that needs the most lines: alone, the
// three below would show 30, 22 and 16.
TEST_F(TextFitTest, ARowOfLabelsTakesTheSizeOfItsLongestText) {
    struct Case {
        std::vector<const char*> names;
        float size;
        float spacing;
    };
    // The second row has its longest name first, so a result taken from the last label would show.
    const Case cases[] = {
        {{"Chad", "Saint Vincent and the Grenadines",
          "South Georgia and the South Sandwich Islands of the far south"},
         16.0f,
         -2.0f},
        {{"Saint Vincent and the Grenadines", "Chad"}, 22.0f, -6.0f},
        {{"Chad", "Peru"}, 30.0f, 0.0f},
    };
    for (const Case& c : cases) {
        std::vector<engine::Label*> row;
        for (const char* name : c.names) {
            row.push_back(&label(300.0f, 200.0f, name));
            // Shrunk by an earlier card: the base size comes back first.
            row.back()->setFont(fonts_.copy("resize1", 12.0f));
            row.back()->setLineSpacing(-6.0f);
        }
        // Counted at the incoming size of 12, the lines could come out too few, and the row of
        // "Chad" and "Peru" must climb back to 30.
        textfit::fitAll(row, textfit::kButtonSmall, fonts_);
        for (engine::Label* l : row) {
            EXPECT_EQ(l->font()->size(), c.size) << l->text();
            EXPECT_EQ(l->lineSpacing(), c.spacing) << l->text();
        }
    }
}

TEST_F(TextFitTest, BaseSizeUndoesAnEarlierShrinkButOtherwiseTheSmallerFontStays) {
    engine::Label& card = label(500.0f, 200.0f, "Saint Vincent and the Grenadines");
    textfit::fit(card, textfit::kCountryName, fonts_);
    // The shrink must have happened, or the return to 40 below would prove nothing.
    ASSERT_EQ(card.font()->size(), 24.0f);
    card.setText("Chad");
    textfit::fit(card, textfit::kCountryName, fonts_);
    EXPECT_EQ(card.font()->size(), 40.0f);

    // This style has no return to a base size, so the shorter text keeps the shrunk font.
    engine::Label& banner = label(200.0f, 200.0f, "Bosnia and Herzegovina");
    textfit::fit(banner, textfit::kGuessCountry, fonts_);
    const float shrunk = banner.font()->size();
    ASSERT_LT(shrunk, 40.0f);
    EXPECT_LT(banner.font()->extraBottomSpacing(), 0.0f);
    banner.setText("Chad");
    textfit::fit(banner, textfit::kGuessCountry, fonts_);
    EXPECT_EQ(banner.font()->size(), shrunk);
}

TEST_F(TextFitTest, AFittedLabelHasItsOwnFontCopy) {
    engine::Label& a = label(300.0f, 200.0f, "Saint Vincent and the Grenadines");
    engine::Label& b = label(300.0f, 200.0f, "Chad");
    // This label holds the shared font while the other is fitted; a resize of the shared one would
    // reach it too.
    b.setFont(fonts_.shared("resize1"));
    textfit::fit(a, textfit::kModeTitle, fonts_);
    EXPECT_NE(a.font(), fonts_.shared("resize1"));
    EXPECT_EQ(fonts_.shared("resize1")->size(), FontShelf::kStoredSize);
}

TEST_F(TextFitTest, ShrinkingLoopStopsAtFourteenAndNeverAppliesTwelve) {
    // The reset label has a fixed box: clipped, it does not grow to its lines.
    engine::Label& fits = label(400.0f, 60.0f, "reset");
    fits.setClipText(true);
    frame();
    // label() gave it 40, yet a text that fits ends at 20, so the loop does not keep a larger
    // size.
    EXPECT_EQ(textfit::shrinkToFit(fits, fonts_), 20.0f);
    EXPECT_EQ(fits.font()->size(), 20.0f);

    // This text is far too long for 60 by 20, so the loop runs to its lower end and leaves the
    // text overflowing at 14.
    engine::Label& overflow =
        label(60.0f, 20.0f, "reset the progress of every continent and every mode now");
    overflow.setClipText(true);
    frame();
    EXPECT_EQ(textfit::shrinkToFit(overflow, fonts_), 14.0f);
    EXPECT_EQ(overflow.font()->size(), 14.0f);

    engine::Label& middle = label(300.0f, 40.0f, "reset the progress of every level");
    middle.setClipText(true);
    frame();
    // The exact size depends on the font's widths, so the rule is checked instead: no wrapped line
    // is hidden, and the size is not below 14.
    const float size = textfit::shrinkToFit(middle, fonts_);
    EXPECT_LE(middle.lineCount(), middle.visibleLineCount());
    EXPECT_GE(size, 14.0f);
}

}  // namespace
}  // namespace game::menus
