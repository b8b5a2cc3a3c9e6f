/*
 * Drives the quiz screen's drop-down style menu with pointer events and checks what reaches the
 * menu, the stored settings and the map. The fixture opens a quiz, taps the menu button and waits
 * out the opening; a test then taps controls at their centres. Layout positions become window
 * positions on the way into the runtime, and a frame runs after each event. Results are read back
 * through the live screen, from settings, country materials and the back plate, so a choice must
 * have passed through all of them. Tests that write settings do so before the menu opens, because
 * its switches are expected to show the stored values.
 */
#include <optional>
#include <string>

#include "engine/input/pointer_event.hpp"
#include "engine/render/environment.hpp"
#include "engine/ui/check_button.hpp"
#include "engine/ui/grid_container.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/map/button_menu_drop.hpp"
#include "game/map/color_sampl_but.hpp"
#include "game/map/map_colour.hpp"
#include "game/map/menu_drop.hpp"
#include "quiz_fixture.hpp"

namespace game::quiz {
namespace {

using map::MenuDrop;
using testing::QuizFixture;

// The result of parseColour is dereferenced without a check, so h must be a string that parses.
glm::vec4 hex(std::string_view h) {
    return *map::parseColour(h);
}

// A quiz of Europe with the style menu dropped open by a tap on its button, as a player does.
class MenuDropTest : public QuizFixture {
protected:
    QuizScreen& openWithMenu() {
        QuizScreen& s = open(kCountryByName, "Europe", 3);
        frames(2);
        // Hooked up only after the quiz is open, so saves_ counts what the menu causes and not
        // what opening the screen may store.
        global().onSaved = [this] { ++saves_; };
        tapControl(s.buttonMenuDrop());
        // The margin of 0.05 s takes the clock past the end of the opening, so tests meet the menu
        // at full size and its controls at their final places.
        seconds(MenuDrop::kOpenTime + 0.05);
        return s;
    }
    // Looked up afresh on each call and null once the menu is gone, so a test asserts on it before
    // reading through it.
    MenuDrop* menu() { return screen()->buttonMenuDrop().menu(); }

    void press(glm::vec2 layout, engine::PointerEvent::Kind kind) {
        engine::PointerEvent e;
        e.kind = kind;
        // Callers think in layout units, as controls report their rectangles, while the runtime
        // takes window positions; without the conversion a scaled window would put the press
        // elsewhere.
        e.position = runtime_->ui().layoutScale().toWindow(layout);
        runtime_->handleEvent(e);
        frames(1);
    }
    // Down and Up each get a frame of their own. A test that must look between the two calls press
    // directly.
    void tapAt(glm::vec2 layout) {
        press(layout, engine::PointerEvent::Kind::Down);
        press(layout, engine::PointerEvent::Kind::Up);
    }
    void tapControl(const engine::Control& c) {
        const engine::Rect2 r = c.globalRect();
        tapAt(r.position + r.size * 0.5f);
    }
    // The colour a country of the chosen continent is drawn with.
    glm::vec4 europe() { return mult(country(screen()->countryMain())); }
    const engine::Variant& setting(const char* key) {
        return global().get_setting("settings", key);
    }

    int saves_ = 0;
};

TEST_F(MenuDropTest, OpeningShowsTheStoredSwitchesAndStoresNothing) {
    // The two switches get opposite values, so a menu that mixed them up would fail.
    global().set_setting("settings", "shadow", false);
    global().set_setting("settings", "showHint", true);
    openWithMenu();
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(menu()->enableClose, 1);
    EXPECT_EQ(menu()->scale(), glm::vec2(1.0f)) << "fully open after its 0.12 s";
    EXPECT_FALSE(menu()->shadowBut().isPressed());
    EXPECT_TRUE(menu()->hintBut().isPressed());
    EXPECT_TRUE(menu()->hintPanel().isVisibleInTree());
    EXPECT_EQ(menu()->gridCol().children().size(), MenuDrop::colVar.size());
    EXPECT_EQ(menu()->labelStyle().text(), "flat style");
    EXPECT_EQ(menu()->labelHint().text(), "show hint");
    EXPECT_EQ(saves_, 0);
}

// On a first start the style in force, the default sand, is marked, and only it; the caption
// over the mosaic and the textured pictures names both.
TEST_F(MenuDropTest, TheFirstStartsStyleIsMarked) {
    // The loop below expects sample 0 to be marked, which holds only while the stored style is
    // still the default one.
    ASSERT_EQ(setting("mapStyle"), Global::settingsOrig()["settings"]["mapStyle"]);
    openWithMenu();
    ASSERT_NE(menu(), nullptr);
    for (std::size_t i = 0; i < MenuDrop::colVar.size(); ++i)
        EXPECT_EQ(menu()->sample(i).current(), i == 0) << MenuDrop::colVar[i].key;
    EXPECT_FALSE(menu()->colButt256().current());
    EXPECT_EQ(menu()->getNodeAs<engine::Label>("layout/labelTextured")->text(),
              "mosaic and textured styles");
}

TEST_F(MenuDropTest, FlatStyleRecoloursTheMapAndIsStoredForTheNextRun) {
    openWithMenu();
    const MenuDrop::Style& orange = MenuDrop::colVar[4];
    tapControl(menu()->sample(4).button());
    // Entry 0 of a style's colours is the land and entry 2 the plate behind the map; both must
    // change with the one tap.
    EXPECT_EQ(europe(), hex(orange.colours[0]));
    EXPECT_EQ(screen()->continentBase().backPlate().materialOverride()->getColor("albedo"),
              hex(orange.colours[2]));
    EXPECT_TRUE(menu()->sample(4).current());
    EXPECT_FALSE(menu()->sample(0).current());
    EXPECT_GE(saves_, 1);

    // The next start of the game reads it back and every new map shows it.
    restart(std::nullopt);
    open(kCountryByName, "Europe", 3);
    frames(2);
    // No menu was opened in this run, so the colour can only have come from the stored setting.
    EXPECT_EQ(europe(), hex(orange.colours[0]));
    EXPECT_EQ(setting("mapStyle")[2], orange.colours[2]);
}

TEST_F(MenuDropTest, FlatStyleChosenUnderThe256ColoursTurnsThemOff) {
    openWithMenu();
    tapControl(menu()->colButt256().button());
    EXPECT_EQ(setting("color256"), true);
    const glm::vec4 dealt = europe();
    // The dealt colour must differ from the land colour of style 1, or the equality after the next
    // tap would prove nothing.
    EXPECT_NE(dealt, hex(MenuDrop::colVar[1].colours[0]));
    EXPECT_TRUE(menu()->colButt256().current());

    tapControl(menu()->sample(1).button());
    EXPECT_EQ(setting("color256"), false);
    EXPECT_EQ(europe(), hex(MenuDrop::colVar[1].colours[0]));
    EXPECT_FALSE(menu()->colButt256().current());
}

TEST_F(MenuDropTest, TexturedStylesKeepTheBackgroundOfTheStyleBefore) {
    openWithMenu();
    tapControl(menu()->sample(7).button());
    const std::string_view sea = MenuDrop::colVar[7].colours[2];
    // The second round starts from a textured style, so the background of sample 7 has to survive
    // two changes in a row.
    for (const auto& [button, texture] :
         {std::pair{&menu()->colButt3(), MenuDrop::kSecondTexture},
          std::pair{&menu()->colButt2(), MenuDrop::kFirstTexture}}) {
        tapControl(button->button());
        const auto& style = setting("mapStyle");
        ASSERT_TRUE(style.is_array());
        // Only entry 2 is carried over from the style before. Entry 0 is white, which is the
        // colour expected on the country below, and the last entry is the number of the texture.
        EXPECT_EQ(style, engine::Variant::array({"#ffffff", "#bbcfd7", std::string(sea), "#8f5913",
                                                 "#ffffff", texture}));
        EXPECT_EQ(setting("color256"), false);
        EXPECT_EQ(europe(), map::kWhite);
        const std::string path = country(screen()->countryMain())
                                     ->material()
                                     ->getTexture(map::MapCountryInst::kTextureCol)
                                     .path;
        // The dot closes the number: for texture 1 the search is for "mapc1.", which a name such
        // as "mapc12.png" does not contain.
        EXPECT_NE(path.find("mapc" + std::to_string(texture) + "."), std::string::npos) << path;
        EXPECT_EQ(screen()->continentBase().backPlate().materialOverride()->getColor("albedo"),
                  hex(sea));
        EXPECT_TRUE(button->current());
    }
}

TEST_F(MenuDropTest, DroppedMenuClosesOnAPressOutsideOnlyAndShrinksAway) {
    openWithMenu();
    MenuDrop* m = menu();
    ASSERT_NE(m, nullptr);
    const engine::Rect2 r = m->globalRect();
    // Inside, on the card between its controls.
    tapAt(r.position + glm::vec2(4.0f, r.size.y * 0.5f));
    seconds(0.3);
    // An assertion that stops the test, because m is read next and would dangle if the menu had
    // been removed.
    ASSERT_EQ(menu(), m);
    EXPECT_FALSE(m->closing());

    // Only the press is sent, 40 units left of the menu and 40 below it, to show that closing
    // starts on Down and does not wait for the release.
    press({r.position.x - 40.0f, r.end().y + 40.0f}, engine::PointerEvent::Kind::Down);
    EXPECT_TRUE(m->closing());
    press({r.position.x - 40.0f, r.end().y + 40.0f}, engine::PointerEvent::Kind::Up);
    seconds(MenuDrop::kCloseTime + 0.05);
    EXPECT_EQ(menu(), nullptr) << "removed once it has shrunk";

    // A tap on the map while the menu is open closes it and answers nothing.
    tapControl(screen()->buttonMenuDrop());
    seconds(MenuDrop::kOpenTime + 0.05);
    ASSERT_NE(menu(), nullptr);
    // A country in sight and away from the menu and the other controls.
    std::optional<glm::vec2> spot;
    std::string target;
    const engine::Rect2 open = menu()->globalRect();
    for (map::MapCountryInst* c : screen()->continentBase().countries()) {
        // The point is in window units and may be absent. Only countries still unanswered and not
        // the one asked for qualify, so the later tap counts as an answer.
        const auto p = screen()->continentBase().tapPoint(c->name());
        // A lone country: a tap among crowded ones would offer them apart first.
        if (!p || !c->hasTag(map::tags::kFirstMap) || c->name() == screen()->countryMain() ||
            screen()->continentBase().crowdAt(*p).size() > 1)
            continue;
        const glm::vec2 at = runtime_->ui().layoutScale().toLayout(*p);
        const engine::Control* under = runtime_->ui().controlAt(at);
        // While the menu is open its catcher may lie over the map, so a catcher under the point is
        // accepted; another control there would take the second tap instead of the country.
        if (!open.contains(at) && (!under || under->name().starts_with("menuDropCatcher"))) {
            spot = at;
            target = c->name();
            break;
        }
    }
    ASSERT_TRUE(spot) << "no country to tap beside the menu";
    tapAt(*spot);
    // The tap takes two frames, so the menu may be gone already or still shrinking; both are
    // right.
    EXPECT_TRUE(menu() == nullptr || menu()->closing());
    seconds(0.5);
    EXPECT_EQ(screen()->countClickAll(), 0);
    // The camera may have moved on meanwhile: the country's point as it is now.
    const auto now = screen()->continentBase().tapPoint(target);
    ASSERT_TRUE(now);
    tapAt(runtime_->ui().layoutScale().toLayout(*now));
    seconds(0.5);
    EXPECT_EQ(screen()->countClickAll(), 1) << "with the menu closed, the map takes taps again";

    // A menu that a screen embeds stays.
    auto owned = std::make_unique<MenuDrop>(runtime_->menuContext());
    // Taken before the move, which leaves owned empty; from then on the tree owns the menu.
    MenuDrop* embedded = owned.get();
    screen()->resizeCont().addChild(std::move(owned), true);
    embedded->setOffsets(0.0f, 0.0f, 300.0f, 500.0f);
    frames(2);
    // Aimed beyond the 300 by 500 offsets given above, a press that would close a dropped menu.
    tapAt({500.0f, 700.0f});
    seconds(0.3);
    EXPECT_FALSE(embedded->closing());
}

TEST_F(MenuDropTest, ClosedByItsButtonTheChoicesStay) {
    openWithMenu();
    tapControl(menu()->sample(6).button());
    tapControl(menu()->buttonClose());
    seconds(MenuDrop::kCloseTime + 0.05);
    EXPECT_EQ(menu(), nullptr);
    // Read from the map, since the menu is gone: a style applies when its sample is tapped, and
    // closing does not undo it.
    EXPECT_EQ(europe(), hex(MenuDrop::colVar[6].colours[0]));
}

TEST_F(MenuDropTest, SwitchesAreStoredAndTheHintSwitchBringsBanners) {
    global().set_setting("settings", "showHint", false);
    QuizScreen& s = openWithMenu();
    tapControl(menu()->shadowBut());
    // The test never sets shadow itself, so false after a single tap relies on the switch starting
    // on.
    EXPECT_EQ(setting("shadow"), false);
    EXPECT_EQ(saves_, 1);

    s.checkAnswer(wrongCountry());
    frames(1);
    EXPECT_EQ(countTagged(QuizScreen::kHintFlagTag), 0);
    tapControl(menu()->hintBut());
    EXPECT_EQ(setting("showHint"), true);
    EXPECT_EQ(saves_, 2);
    s.checkAnswer(wrongCountry());
    frames(1);
    // Exactly one: the wrong answer given while hints were off does not get its banner late.
    EXPECT_EQ(countTagged(QuizScreen::kHintFlagTag), 1);
}

TEST_F(MenuDropTest, ButtonGivesItsHintPanelChoiceToEveryMenu) {
    QuizScreen& s = open(kCountryByName, "Europe", 3);
    frames(2);
    // Must be set before the tap, since the menu comes into being with it; openWithMenu leaves no
    // room for that, so the steps are spelled out here.
    s.buttonMenuDrop().hideHintPanel = true;
    tapControl(s.buttonMenuDrop());
    frames(1);
    ASSERT_NE(menu(), nullptr);
    EXPECT_FALSE(menu()->hintPanel().isVisibleInTree());
}

}  // namespace
}  // namespace game::quiz
