/*
 * Opens the settings screen inside a widget fixture, works it with pointer events and reads back
 * the labels, the audio bus, the window size and the stored settings. The screen starts from what
 * the global state holds when open() is called, so a test that needs a setting stores it first.
 * Input goes through pointer(), which turns layout positions into window positions and runs a
 * frame; run() then lets timed effects pass. saves_ counts the save callback of the global state,
 * which tells a change seen on screen from one that was stored.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/check_button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/texture_rect.hpp"
#include "game/menus/button_list.hpp"
#include "game/menus/langages_set.hpp"
#include "game/menus/main_menu.hpp"
#include "game/menus/menu_settings.hpp"
#include "game/state/sheet_class.hpp"
#include "menu_fixture.hpp"

namespace game::menus {
namespace {

class MenuSettingsTest : public menus_test::MenuWidgetTest {
protected:
    // mainMenu is the real screen here, since a resize after an orientation change leads to it and
    // its own saves are part of that check.
    MenuSettingsTest() {
        global_->onSaved = [this] { ++saves_; };
        tree_.registerScreen("mainMenu", [this] { return std::make_unique<MainMenu>(context()); });
        tree_.registerScreen("menuSettings",
                             [this] { return std::make_unique<MenuSettings>(context(), audio_); });
    }
    // The screen plays sounds through audio_, which goes before the fixture's own end.
    ~MenuSettingsTest() override { tree_.changeScreenNow("next"); }
    // The reference is good only while this screen is the current one, so a test that calls open()
    // again must take the new reference.
    MenuSettings& open() {
        tree_.changeScreenNow("menuSettings");
        run(0.05);
        auto* s = dynamic_cast<MenuSettings*>(tree_.currentScreen());
        EXPECT_NE(s, nullptr);
        return *s;
    }
    // Positions are given in layout units, as globalRect() gives them, and the UI takes window
    // units. The frame afterwards lets the event take effect before the caller checks anything.
    void pointer(engine::PointerEvent::Kind kind, glm::vec2 layout) {
        engine::PointerEvent e;
        e.kind = kind;
        e.position = ui_.layoutScale().toWindow(layout);
        ui_.pointer(e);
        frame();
    }
    glm::vec2 centre(const engine::Control& c) {
        const engine::Rect2 r = c.globalRect();
        return r.position + r.size * 0.5f;
    }
    // The centre is worked out again for the release, so it follows a control that the frame after
    // the press has moved.
    void tap(const engine::Control& c) {
        pointer(engine::PointerEvent::Kind::Down, centre(c));
        pointer(engine::PointerEvent::Kind::Up, centre(c));
    }
    engine::Button& button(MenuSettings& s, const char* name) {
        return *s.getNodeAs<engine::Button>(std::string("resizeCont/layout/scroll/cards/") + name);
    }
    const engine::Variant& setting(const char* key) {
        return global_->get_setting("settings", key);
    }

    engine::Audio audio_{resources_, engine::Audio::makeBackend(true)};
    int saves_ = 0;
};

TEST(MenuSettingsVolume, SliderValueToMasterDecibels) {
    // From 1 to 100 the values lie on the line -40 + 0.4 * value: 1 gives -39.6, 50 gives -20 and
    // 100 gives 0. Zero leaves that line, which would give -40, and drops to -80 instead.
    for (const auto& [value, db] :
         {std::pair{0.0, -80.0f}, {1.0, -39.6f}, {50.0, -20.0f}, {100.0, 0.0f}}) {
        EXPECT_NEAR(game::Global::volumeDb(value), db, 1e-4) << value;
    }
}

TEST_F(MenuSettingsTest, PresentLanguageFromTheStoredCodeOrTheSystemLocale) {
    struct Case {
        const char* lang;
        const char* locale;
        const char* name;
        const char* flag;
    };
    // nn and zh are paired with an en_US system on purpose: the stored code has to win, or both
    // rows would show English.
    for (const Case& c :
         {Case{"nn", "en_US", "Norsk", "Norway"}, Case{"", "pt_BR", "Português", "Portugal"},
          Case{"", "nb_NO", "English", "UnitedKingdom"}, Case{"d", "de_DE", "Deutsch", "Germany"},
          Case{"zh", "en_US", "中文", "China"}}) {
        global_->set_setting("settings", "lang", c.lang);
        platform_.setSystemLocale(c.locale);
        MenuSettings& s = open();
        EXPECT_EQ(s.labelLang().text(), c.name) << c.lang << " " << c.locale;
        // The flag is recognised by where its picture starts in the sprite sheet. The lookup can
        // come back without a frame, so it is asserted before it is read.
        const auto frame = SheetClass::frame(c.flag);
        ASSERT_TRUE(frame);
        EXPECT_EQ(s.flagIcon().region().position, glm::vec2(frame->x, frame->y)) << c.flag;
    }
}

TEST_F(MenuSettingsTest, SliderChangesVolumeAndSettingOnlyOnRelease) {
    global_->set_setting("settings", "sound", 50);
    MenuSettings& s = open();
    EXPECT_FLOAT_EQ(audio_.busVolumeDb(0), -20.0f);
    // The count is taken after the screen has opened, so the later checks see only the saves that
    // the slider causes.
    const int before = saves_;
    const engine::Rect2 r = s.soundVal().globalRect();
    const float y = r.position.y + r.size.y * 0.5f;
    pointer(engine::PointerEvent::Kind::Down, {r.position.x + r.size.x * 0.5f, y});
    // The drag ends 40 units left of the slider: it must keep following a pointer outside its
    // rectangle and stop at 0 instead of going below.
    pointer(engine::PointerEvent::Kind::Move, {r.position.x - 40.0f, y});
    EXPECT_EQ(s.soundVal().value(), 0.0);
    EXPECT_EQ(s.progressValue(), 0.0) << "the bar follows the slider";
    EXPECT_EQ(s.soundIcon().texturePath(), MenuSettings::kSoundOff);
    EXPECT_FLOAT_EQ(audio_.busVolumeDb(0), -20.0f) << "no change before the release";
    EXPECT_EQ(setting("sound"), 50);
    EXPECT_EQ(saves_, before);

    pointer(engine::PointerEvent::Kind::Up, {r.position.x - 40.0f, y});
    EXPECT_FLOAT_EQ(audio_.busVolumeDb(0), -80.0f);
    EXPECT_EQ(setting("sound"), 0.0);
    EXPECT_EQ(saves_, before + 1);

    // A press 2 units inside the right end already counts as 100. The icon changes on the press,
    // while the volume waits for the release as before.
    pointer(engine::PointerEvent::Kind::Down, {r.end().x - 2.0f, y});
    EXPECT_EQ(s.soundIcon().texturePath(), MenuSettings::kSoundOn);
    pointer(engine::PointerEvent::Kind::Up, {r.end().x - 2.0f, y});
    EXPECT_FLOAT_EQ(audio_.busVolumeDb(0), 0.0f);
    EXPECT_EQ(setting("sound"), 100.0);
}

TEST_F(MenuSettingsTest, OrientationTwiceBeforeTheResizeStillLeavesOnTheNextResize) {
    // Platform and UI each keep a size of their own, so both are set by hand to start from the
    // same upright window.
    platform_.setWindowSize({1080, 1920});
    ui_.setWindowSize({1080.0f, 1920.0f});
    global_->set_setting("settings", "orientation", 1);
    MenuSettings& s = open();
    EXPECT_EQ(s.labelOrientation().text(), "vertical");
    // The fixture delivers no window events: the window turns, the screen does not see it yet.
    tap(button(s, "ButtonOrientation"));
    run(0.3);
    EXPECT_EQ(setting("orientation"), 0);
    EXPECT_EQ(s.labelOrientation().text(), "horizontal");
    EXPECT_EQ(platform_.windowSizePixels(), glm::ivec2(1920, 1080));
    // The UI still has its upright size at this second press. The window turns back to where it
    // began, yet the mark must stay set for the resize that follows.
    tap(button(s, "ButtonOrientation"));
    run(0.3);
    EXPECT_EQ(setting("orientation"), 1);
    EXPECT_EQ(platform_.windowSizePixels(), glm::ivec2(1080, 1920));
    EXPECT_EQ(tree_.currentScreenName(), "menuSettings");
    EXPECT_TRUE(s.orientationMark());

    // The main menu clears the flag again once it has reloaded the banner: look at the saves.
    std::vector<bool> stored;
    // This replaces the counter set by the fixture, so saves_ stands still from here on. The flag
    // is noted at each save because its value at the end would no longer show that it had been
    // set.
    global_->onSaved = [&] { stored.push_back(setting("bannerResize") == true); };
    // The UI has stayed at 1080 x 1920 all along, so the width of 1000 makes this a real change of
    // size.
    ui_.setWindowSize({1000.0f, 1920.0f});
    run(0.05);
    EXPECT_EQ(tree_.currentScreenName(), "mainMenu");
    ASSERT_FALSE(stored.empty());
    EXPECT_TRUE(stored.front());
}

// Counterpart of the test above: the same resize without the mark neither leaves the screen nor
// asks for a new banner.
TEST_F(MenuSettingsTest, AResizeWithoutTheOrientationButtonStays) {
    open();
    ui_.setWindowSize({1000.0f, 1920.0f});
    run(0.05);
    EXPECT_EQ(tree_.currentScreenName(), "menuSettings");
    EXPECT_EQ(setting("bannerResize"), false);
}

TEST_F(MenuSettingsTest, SwitchesAreStoredAtEachToggle) {
    struct Case {
        const char* section;
        const char* key;
        // A pointer to the getter, since the switch exists only once the screen is open; the table
        // is built before that.
        engine::CheckButton& (MenuSettings::*toggle)() const;
    };
    const Case cases[] = {{"settings", "zoomBut", &MenuSettings::zoomBut},
                          {"access", "colourSafe", &MenuSettings::colourSafeBut}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        global_->set_setting(c.section, c.key, true);
        // Reset after the setting is written and before the screen opens, so a save made by either
        // the start or the taps is counted, but not one from the preparation.
        saves_ = 0;
        MenuSettings& s = open();
        engine::CheckButton& toggle = (s.*c.toggle)();
        EXPECT_TRUE(toggle.isPressed());
        EXPECT_EQ(saves_, 0) << "the start stores nothing";
        tap(toggle);
        EXPECT_EQ(global_->get_setting(c.section, c.key), false);
        tap(toggle);
        EXPECT_EQ(global_->get_setting(c.section, c.key), true);
        EXPECT_EQ(saves_, 2);
    }
}

TEST_F(MenuSettingsTest, ChoosingALanguageAppliesItAtOnceAndClosesThePanelAfterAWhile) {
    MenuSettings& s = open();
    tap(button(s, "ButtonLang"));
    EXPECT_EQ(s.langagesSet(), nullptr) << "it opens 0.1 s after the press";
    // 0.15 s passes the opening delay of 0.1 s.
    run(0.15);
    LangagesSet* panel = s.langagesSet();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(s.back2().isVisibleInTree());
    ASSERT_EQ(panel->butCont().children().size(), kLanguages.size());
    // The entries are named after their flag, not after a language code.
    auto* english = panel->butCont().getNodeAs<ButtonList>("UnitedKingdom");
    ASSERT_NE(english, nullptr);
    EXPECT_TRUE(english->hasTag(ButtonList::kPickTag)) << "the language in force is picked";

    auto* german = panel->butCont().getNodeAs<ButtonList>("Germany");
    ASSERT_NE(german, nullptr);
    EXPECT_EQ(german->label().text(), "Deutsch");
    tap(german->button());
    EXPECT_EQ(catalogue_.locale(), "de");
    EXPECT_EQ(setting("lang"), "de");
    EXPECT_EQ(s.labelLang().text(), "Deutsch");
    // text() holds the untranslated key, here "vertical", so only shownText() can prove that the
    // new language has reached the label.
    EXPECT_EQ(s.labelOrientation().shownText(), "Hochformat") << "texts follow at once";
    EXPECT_TRUE(german->hasTag(ButtonList::kPickTag));
    EXPECT_FALSE(english->hasTag(ButtonList::kPickTag));
    // A disabled entry cannot be chosen a second time while the panel waits to close. The entries
    // are children of the panel, so they are checked while it is still open.
    EXPECT_TRUE(german->button().disabled());
    // 0.1 s is short of the closing delay of 0.2 s; with the next 0.15 s the total is 0.25 s and
    // the panel must be gone.
    run(0.1);
    EXPECT_NE(s.langagesSet(), nullptr);
    run(0.15);
    EXPECT_EQ(s.langagesSet(), nullptr) << "closed 0.2 s after the choice";
    EXPECT_FALSE(s.back2().isVisibleInTree());
}

TEST_F(MenuSettingsTest, APressOutsideThePanelClosesItWithoutAChoice) {
    MenuSettings& s = open();
    tap(button(s, "ButtonLang"));
    run(0.15);
    LangagesSet* panel = s.langagesSet();
    ASSERT_NE(panel, nullptr);
    const int before = saves_;
    // Inside, on the title: it stays.
    const engine::Rect2 inner = panel->innerBox().globalRect();
    pointer(engine::PointerEvent::Kind::Down,
            inner.position + glm::vec2(inner.size.x * 0.5f, 8.0f));
    pointer(engine::PointerEvent::Kind::Up, inner.position + glm::vec2(inner.size.x * 0.5f, 8.0f));
    run(0.05);
    ASSERT_EQ(s.langagesSet(), panel);

    // 4 units above the top edge is just outside the box. The panel goes within 0.02 s, without
    // the delay that follows a choice.
    pointer(engine::PointerEvent::Kind::Down, inner.position - glm::vec2(0.0f, 4.0f));
    pointer(engine::PointerEvent::Kind::Up, inner.position - glm::vec2(0.0f, 4.0f));
    run(0.02);
    EXPECT_EQ(s.langagesSet(), nullptr);
    EXPECT_FALSE(s.back2().isVisibleInTree());
    EXPECT_EQ(saves_, before);
    EXPECT_EQ(setting("lang"), "");
}

TEST_F(MenuSettingsTest, ResetLabelShrinksOnlyAsFarAsFourteen) {
    MenuSettings& s = open();
    run(0.05);
    EXPECT_EQ(s.labelReset().font()->size(), 20.0f) << "fits at 20 in English";
    // 40 times 9 characters make 360, far too long for 20, so the size has to stop at its lower
    // bound even though the text may still not fit.
    std::string longText;
    for (int i = 0; i < 40; ++i)
        longText += "progress ";
    s.labelReset().setText(longText);
    s.fitText();
    run(0.05);
    EXPECT_EQ(s.labelReset().font()->size(), 14.0f);
}

}  // namespace
}  // namespace game::menus
