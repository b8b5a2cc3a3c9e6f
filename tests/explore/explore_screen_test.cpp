/*
 * Drives the explore map screen through taps, drags, typed text and simulated time, then checks
 * what the player would see: list rows, the floating flag, country colours, banners and camera
 * position. A test opens the screen on a continent, acts on it, and lets frames or seconds run so
 * that slides, fades and pauses finish before it looks. Expected rows and capitals are read from
 * the country data instead of being written out here. Waits are part of the checks: a new
 * selection is refused for 0.3 s after the last one, so a test either stays inside that pause on
 * purpose or waits past it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/net/fake_http_transport.hpp"
#include "engine/render/material.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/check_button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/panel.hpp"
#include "game/explore/buttons_options.hpp"
#include "game/explore/country_name_explore.hpp"
#include "game/explore/flag_country_big_size.hpp"
#include "game/explore/flag_detail_banner.hpp"
#include "game/explore/flag_node_2d.hpp"
#include "game/explore/list_flag_control.hpp"
#include "game/map/continent_base.hpp"
#include "game/map/map_colour.hpp"
#include "game/map/map_country_inst.hpp"
#include "game/map/menu_drop.hpp"
#include "game/map/tags.hpp"
#include "game/map/text_label.hpp"
#include "game/state/country_data.hpp"
#include "tests/explore/explore_fixture.hpp"

namespace game::explore::testing {
namespace {

// Reads the colour the map material multiplies a country by, which is how the tests tell a
// selected country from one in its own colour.
glm::vec4 mult(const map::MapCountryInst* c) {
    return c->material()->getColor(map::MapCountryInst::kColorMapMult);
}

// Compares the first three components and leaves the fourth out. The tolerance of 0.01 absorbs
// rounding and the tail of a colour fade.
void expectColour(glm::vec4 got, glm::vec4 want, const std::string& what) {
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(got[i], want[i], 0.01f) << what << " component " << i;
}

// Adds the questions these tests ask again and again. The helpers look nodes up afresh on each
// call, because a selection replaces the flag and a kept pointer could outlive its node.
class ExploreScreen : public ExploreFixture {
protected:
    // The rows the list ought to show, worked out from the records and not from the list itself.
    // "WORLD" takes all records; another name takes those whose continent equals it exactly. As a
    // set, the result ignores row order.
    std::set<std::string> rowsOf(const std::string& continent) {
        std::set<std::string> out;
        const CountryData data(runtime_->resources());
        for (const CountryRecord& r : data.records()) {
            if (continent == "WORLD" || r.cont == continent)
                out.insert(r.key);
        }
        return out;
    }
    // Replaces the whole text, so type("") clears the search. The frame afterwards lets the list
    // react before a test reads its rows.
    void type(const std::string& text) {
        screen()->searchLineEdit().setText(text);
        frames(1);
    }
    // The one floating flag ("flag2d0", or a fresh name while the one it replaces goes).
    FlagNode2d* floatingFlag() {
        // The tag alone is not enough: nodes of another type carrying it are passed over, and null
        // means no floating flag is up.
        for (engine::Node* n : tree().nodesWithTag(map::tags::kFlagPop)) {
            if (auto* f = dynamic_cast<FlagNode2d*>(n))
                return f;
        }
        return nullptr;
    }
    // Returns a readable placeholder when there is no flag, so a failed comparison prints "(none)"
    // instead of crashing on a null pointer.
    std::string flagCountry() {
        FlagNode2d* f = floatingFlag();
        return f ? f->country : std::string("(none)");
    }
    // Selects the country and opens its detail banner from the name banner, as a player does.
    FlagDetailBanner* openDetailBanner(ExploreMap3D& s, const std::string& country) {
        // The order matters: the name banner must exist and have settled before its detail button
        // can be tapped, and the second wait lets the detail banner finish opening. The call must
        // not come within 0.3 s of an earlier selection, or the selection is dropped.
        s.selectCountry(country, "");
        seconds(1.0);
        tap(s.nameBanner()->buttonDetail());
        seconds(1.0);
        return s.detailBanner();
    }
};

TEST_F(ExploreScreen, OpensOnTheChosenContinentOrTheWorld) {
    struct Case {
        const char* chosen;
        const char* shown;
        const char* button;
    };
    // An empty name and an unknown one both fall back to the world. Oceania is here because its
    // button text differs from the name used in the data.
    for (const Case& c : {Case{"Europe", "Europe", "Europe"}, Case{"", "WORLD", "World"},
                          Case{"Atlantis", "WORLD", "World"}, Case{"Oceania", "Oceania",
                                                                   "Australia and Oceania"}}) {
        ExploreMap3D& s = open(c.chosen);
        EXPECT_EQ(s.continent(), c.shown) << c.chosen;
        EXPECT_EQ(shownRows(), rowsOf(c.shown)) << c.chosen;
        EXPECT_EQ(s.buttonClickOptions().text(), c.button) << c.chosen;
        EXPECT_FALSE(s.horList().visible()) << "the list starts hidden";
        // The fallback affects only what is shown: for "Atlantis" the screen shows WORLD while the
        // global choice still reads "Atlantis".
        EXPECT_EQ(runtime_->global().ContinentSelect, c.chosen) << "never changed here";
    }
    // The view frames the continent: nine in ten European centres in the window (Russia's far
    // in the east may lie beyond it), no glide left.
    ExploreMap3D& s = open("Europe");
    // Projecting earlier would measure the centres while the camera is still gliding.
    seconds(1.2);
    EXPECT_FALSE(s.continentBase().focusGliding());
    const glm::vec2 window = runtime_->ui().layoutScale().windowSize();
    int in = 0, all = 0;
    for (map::MapCountryInst* c : s.continentBase().countries()) {
        if (!c->hasTag("Europe"))
            continue;
        const glm::vec2 p = s.continentBase().camBase().project(c->cntr);
        ++all;
        in += p.x >= 0.0f && p.y >= 0.0f && p.x <= window.x && p.y <= window.y;
    }
    // A share instead of a full count: with 40 countries, 36 centres in the window would be
    // enough.
    EXPECT_GE(in, 0.9 * all);
}

TEST_F(ExploreScreen, SearchKeepsTheRowsOfTheShownContinentThatBeginWithTheText) {
    ExploreMap3D& s = open("Europe");
    // The text is matched from the start of the name, so "fr" leaves France alone among the
    // European rows.
    type("fr");
    EXPECT_EQ(shownRows(), std::set<std::string>{"France"});
    type("FR");
    EXPECT_EQ(shownRows(), std::set<std::string>{"France"}) << "any case";
    type("");
    EXPECT_EQ(shownRows(), rowsOf("Europe")) << "deleting the text brings the continent back";
    // A star stands for a run of characters, so "*land" finds the letters anywhere in the name,
    // not just at its start.
    type("*land");
    for (const std::string& key : shownRows())
        EXPECT_NE(key.find("land"), std::string::npos) << key;
    EXPECT_TRUE(shownRows().count("Finland")) << "a European name with land";
    // "New Zealand" does match the pattern, so its absence shows that the continent filter still
    // applies along with the search.
    EXPECT_FALSE(shownRows().count("New Zealand")) << "other continents stay hidden";

    // Index 0 is the world, so the next search runs over all countries.
    s.ButtonClickOptionsSelect(0);
    EXPECT_EQ(s.searchLineEdit().text(), "") << "a new continent clears the search";
    // A question mark stands for exactly one character: "a?b" fits the "Alb" of Albania, and the
    // rest of the name is free because the match only has to begin there.
    type("a?b");
    EXPECT_EQ(shownRows(), std::set<std::string>{"Albania"});
}

TEST_F(ExploreScreen, SelectingAMicrostateMarksItAndASecondSelectionWaits) {
    ExploreMap3D& s = open("Europe");
    map::ContinentBase& map = s.continentBase();
    s.selectCountry("Monaco", "");
    frames(1);
    // The pause starts with the selection itself, which is what makes the second call below fail.
    EXPECT_TRUE(s.canNotClick());
    ASSERT_NE(floatingFlag(), nullptr);
    EXPECT_EQ(flagCountry(), "Monaco");
    EXPECT_TRUE(floatingFlag()->hasTag(map::tags::kFlagPop));
    EXPECT_EQ(countTagged(map::tags::kCirclePointer), 1) << "a small country gets the red circle";
    ASSERT_NE(s.nameBanner(), nullptr);
    EXPECT_EQ(s.nameBanner()->labelCountry().text(), "Monaco");
    EXPECT_EQ(s.nameBanner()->labelCap().text(), "Monaco");

    // Within 0.3 s another selection is dropped.
    s.selectCountry("France", "");
    frames(1);
    EXPECT_EQ(flagCountry(), "Monaco");
    // Runs well past the 0.3 s pause and gives the colour and the label's fade time to reach their
    // end values.
    seconds(1.0);
    expectColour(mult(map.country("Monaco")), *map::parseColour("4afb1e"), "Monaco green");
    EXPECT_FLOAT_EQ(map.label("Monaco")->opacity(), 0.0f) << "its name makes way for the flag";

    // After the pause the next selection replaces everything; France is too big for a circle.
    const glm::vec4 own = map.country("Monaco")->modColor;
    s.selectCountry("France", "");
    seconds(1.0);
    EXPECT_EQ(flagCountry(), "France");
    EXPECT_EQ(countTagged(map::tags::kCirclePointer), 0);
    // Exactly one banner after two selections: the old one must be gone by now, not merely covered
    // by the new one.
    EXPECT_EQ(countTagged(CountryNameExplore::kTag), 1);
    expectColour(mult(map.country("Monaco")), own, "Monaco back to its own colour");
    expectColour(mult(map.country("France")), *map::parseColour("4afb1e"), "France green");
}

TEST_F(ExploreScreen, ACountryOfAnotherContinentIsSelectedAndAContinentChangeKeepsTheBanner) {
    ExploreMap3D& s = open("Europe");
    // Nauru is not a European row, so this shows that selection does not depend on the continent
    // the list is showing.
    s.selectCountry("Nauru", "");
    seconds(0.4);
    EXPECT_EQ(flagCountry(), "Nauru");
    EXPECT_EQ(countTagged(map::tags::kCirclePointer), 1);
    // Index 5 is Asia. Changing the continent removes the flag and the circle but leaves the name
    // banner, unlike closing the banner, which ends the whole selection.
    s.ButtonClickOptionsSelect(5);
    frames(2);
    EXPECT_EQ(s.continent(), "Asia");
    EXPECT_EQ(floatingFlag(), nullptr);
    EXPECT_EQ(countTagged(map::tags::kCirclePointer), 0);
    ASSERT_NE(s.nameBanner(), nullptr) << "the name banner stays";
}

TEST_F(ExploreScreen, ClosingTheNameBannerEndsTheSelection) {
    ExploreMap3D& s = open("Europe");
    map::MapCountryInst* monaco = s.continentBase().country("Monaco");
    s.selectCountry("Monaco", "");
    seconds(1.0);
    tap(s.nameBanner()->buttonBunner());
    // Flag, circle and highlight go right after the tap, while the banner itself is still fading
    // out. The 0.5 s wait further down is just longer than that 0.45 s fade.
    EXPECT_EQ(floatingFlag(), nullptr);
    EXPECT_EQ(countTagged(map::tags::kCirclePointer), 0);
    expectColour(mult(monaco), monaco->modColor, "Monaco's own colour");
    EXPECT_NE(s.nameBanner(), nullptr) << "the banner fades for 0.45 s";
    seconds(0.5);
    EXPECT_EQ(s.nameBanner(), nullptr);
}

TEST_F(ExploreScreen, TheBigFlagBlocksSelectionUntilItIsClosed) {
    ExploreMap3D& s = open("Europe");
    s.selectCountry("France", "");
    seconds(1.2);
    FlagNode2d* flag = floatingFlag();
    ASSERT_NE(flag, nullptr);
    ASSERT_TRUE(flag->visible());
    // Measured before the tap, since the position where the big flag starts is compared with this
    // centre afterwards.
    const engine::Rect2 r = flag->windowRect();
    tap(r.position + r.size * 0.5f);
    FlagCountryBigSize* big = s.bigFlag();
    ASSERT_NE(big, nullptr) << "a tap on the floating flag opens the big flag";
    EXPECT_EQ(big->labelStateName().text(), "France");
    EXPECT_EQ(big->flag().texturePath(), "img/flag/France.webp");
    // startPos is relative to the container, so the container's corner is taken off the tap's
    // window position.
    EXPECT_EQ(big->startPos, r.position + r.size * 0.5f - s.resizeCont().globalRect().position);
    EXPECT_TRUE(s.canNotClick());
    seconds(0.6);
    // By 0.6 s the opening is over: the backdrop rests at 0.7 opacity, not fully opaque, and the
    // body has grown to full size.
    EXPECT_NEAR(big->back().opacity(), 0.7f, 0.01f);
    EXPECT_FLOAT_EQ(big->body().scale().x, 1.0f);

    // Waits out the ordinary pause, so that only the open big flag can be the reason Spain is
    // refused.
    seconds(1.0);
    s.selectCountry("Spain", "");
    frames(1);
    EXPECT_EQ(flagCountry(), "France") << "no selection while the big flag is open";
    tap(big->buttonClose());
    frames(1);
    EXPECT_EQ(s.bigFlag(), nullptr);
    // No wait after closing: the block must end with the big flag and not start a new pause.
    s.selectCountry("Spain", "");
    frames(1);
    EXPECT_EQ(flagCountry(), "Spain") << "closing allows selection at once";
}

TEST_F(ExploreScreen, ListRowsSelectAndMoveTheHighlightButNotDuringThePause) {
    ExploreMap3D& s = open("Europe");
    tap(s.buttonOpenList());
    // The rows can be tapped only once the panel has slid into the window.
    seconds(0.5);
    ListFlag& list = s.listFlagScene();
    ButtonList* first = list.row("Albania");
    ButtonList* second = list.row("Andorra");
    tap(first->button());
    EXPECT_TRUE(first->hasTag(ButtonList::kPickTag));
    EXPECT_TRUE(first->colorPickRect().visible());
    EXPECT_EQ(flagCountry(), "Albania");
    tap(second->button());  // within the pause
    EXPECT_TRUE(first->hasTag(ButtonList::kPickTag));
    EXPECT_FALSE(second->hasTag(ButtonList::kPickTag));
    // Longer than the 0.3 s pause, so the same tap that was ignored a moment ago now counts.
    seconds(0.4);
    tap(second->button());
    EXPECT_FALSE(first->hasTag(ButtonList::kPickTag));
    EXPECT_FALSE(first->colorPickRect().visible());
    EXPECT_TRUE(second->hasTag(ButtonList::kPickTag));
    EXPECT_EQ(flagCountry(), "Andorra");
    // One circle after two row selections, so circles do not pile up.
    EXPECT_EQ(countTagged(map::tags::kCirclePointer), 1);
}

TEST_F(ExploreScreen, TheListSlidesInAndASwipeToTheRightDismissesIt) {
    ExploreMap3D& s = open("Europe");
    ListFlagControl& panel = s.horList();
    const float w = s.resizeCont().size().x;
    tap(s.buttonOpenList());
    EXPECT_TRUE(s.buttonOpenList().disabled());
    seconds(0.5);
    // At rest the panel's left edge lies one list width in from the right edge of the container.
    // listPos holds that same resting place, and the drags below are measured from it.
    EXPECT_FLOAT_EQ(panel.position().x, w - ExploreMap3D::kListWidth);
    EXPECT_FLOAT_EQ(panel.listPos, w - ExploreMap3D::kListWidth);
    EXPECT_TRUE(s.buttonOpenList().disabled()) << "until a swipe";

    // dx and dy are the finger's total travel. "moves" says whether the panel follows the finger
    // while it is down, "dismissed" whether the release sends the panel away. The two differ: 90
    // to the right moves the panel, but it springs back.
    struct Case {
        float dx, dy;
        bool dismissed;
        bool moves;
    };
    // From a point in the panel's flag column, clear of the rows' scroll.
    const glm::vec2 start{w - 280.0f, 300.0f};
    // The cases sit close to the limits. Sideways, 90 returns and 100 dismisses. Vertically,
    // straying 34 is still a swipe, while 35 leaves the panel where it is even with 120 sideways.
    // A drag to the left never moves it.
    for (const Case& c : {Case{90.0f, 0.0f, false, true}, Case{-60.0f, 0.0f, false, false},
                          Case{120.0f, 35.0f, false, false}, Case{120.0f, 34.0f, true, true},
                          Case{100.0f, 0.0f, true, true}, Case{150.0f, 0.0f, true, true}}) {
        const std::string what = "drag " + std::to_string(c.dx) + ", " + std::to_string(c.dy);
        // A dismissed panel has to be opened again for the next case; after a refused swipe it is
        // still at rest and can be used as it is.
        if (!panel.visible()) {
            tap(s.buttonOpenList());
            seconds(0.5);
        }
        // The finger strays vertically first, then drags sideways.
        press(start);
        // The whole vertical stray comes first, so it is already known when the sideways travel
        // begins. Spread over the drag, a stray of 35 would let the panel start moving before the
        // limit was reached.
        pointer(engine::PointerEvent::Kind::Move, start + glm::vec2(0.0f, c.dy));
        for (int i = 1; i <= 10; ++i)
            pointer(engine::PointerEvent::Kind::Move, start + glm::vec2(c.dx * (i / 10.0f), c.dy));
        // Checked before the release: with dx = 90 the panel must stand 90 right of its resting
        // place while the finger is still down.
        if (c.moves) {
            EXPECT_NEAR(panel.position().x, panel.listPos + c.dx, 0.01f) << what;
        } else {
            EXPECT_FLOAT_EQ(panel.position().x, panel.listPos) << what;
        }
        release(start + glm::vec2(c.dx, c.dy));
        seconds(0.4);
        EXPECT_EQ(panel.visible(), !c.dismissed) << what;
        if (!c.dismissed) {
            EXPECT_FLOAT_EQ(panel.position().x, panel.listPos) << what << ": back at rest";
        }
        // A drag that moved the panel must leave the open button enabled, even when the panel
        // sprang back. For a drag that did not move it, this line demands nothing.
        EXPECT_FALSE(s.buttonOpenList().disabled() && c.moves) << what;
        // Both flags must be clear 0.4 s after the release, whether the panel left or came back.
        EXPECT_FALSE(panel.mBack || panel.mForward) << what;
    }
}

TEST_F(ExploreScreen, TheContinentChooserSwitchesAndClosesOnAPressOutside) {
    ExploreMap3D& s = open("Europe");
    tap(s.buttonOpenList());
    seconds(0.5);
    tap(s.buttonClickOptions());
    EXPECT_TRUE(s.buttonsOptions().visible());
    // The list is dimmed while the chooser is open and must return to full opacity by either way
    // of closing it.
    EXPECT_FLOAT_EQ(s.listFlagScene().opacity(), 0.3f);
    EXPECT_EQ(s.buttonsOptions().button(0).text(), "World");
    tap(s.buttonsOptions().button(4));
    EXPECT_EQ(s.continent(), "Africa");
    EXPECT_EQ(shownRows(), rowsOf("Africa"));
    EXPECT_EQ(s.buttonClickOptions().text(), "Africa");
    // After a choice the chooser gets 0.15 s to disappear; after the press outside, further down,
    // it must be hidden without a wait.
    seconds(0.15);
    EXPECT_FALSE(s.buttonsOptions().visible());
    EXPECT_FLOAT_EQ(s.listFlagScene().opacity(), 1.0f);

    tap(s.buttonClickOptions());
    ASSERT_TRUE(s.buttonsOptions().visible());
    // A point on the left side of the window, away from both the chooser and the list.
    tap(glm::vec2{100.0f, 600.0f});
    EXPECT_FALSE(s.buttonsOptions().visible());
    EXPECT_FLOAT_EQ(s.listFlagScene().opacity(), 1.0f);
}

TEST_F(ExploreScreen, TheSearchBarStaysOpenWhileItHoldsText) {
    ExploreMap3D& s = open("Europe");
    tap(s.buttonOpenList());
    seconds(0.5);
    engine::Button& search = *s.resizeCont().getNodeAs<engine::Button>(
        "horList/boxList/head/TextureButtSearch");
    tap(search);
    seconds(0.4);
    EXPECT_TRUE(s.searchActive());
    EXPECT_TRUE(s.searchBar().visible());
    EXPECT_FLOAT_EQ(s.listFlagScene().rect().position.y, ExploreMap3D::kListTopSearching);
    type("ge");
    tap(glm::vec2{100.0f, 600.0f});
    EXPECT_TRUE(s.searchBar().visible()) << "text keeps it open";
    // With the text gone, the same press outside that was ignored above now closes the bar.
    type("");
    tap(glm::vec2{100.0f, 600.0f});
    EXPECT_FALSE(s.searchBar().visible());
    tap(search);  // within 0.32 s of the close
    // The tap above is dropped, not postponed: the bar is still hidden after 0.4 s. By then the
    // 0.32 s are over and the next tap opens it.
    seconds(0.4);
    EXPECT_FALSE(s.searchBar().visible());
    tap(search);
    seconds(0.4);
    EXPECT_TRUE(s.searchBar().visible());
}

TEST_F(ExploreScreen, TabsSwitchBoxesAndTheNamesBoxHidesEveryLabel) {
    ExploreMap3D& s = open("Europe");
    tap(s.buttonOpenList());
    seconds(0.5);
    tap(*s.resizeCont().getNodeAs<engine::Control>("horList/ButtonSide"));
    EXPECT_FALSE(s.boxList().visible());
    EXPECT_TRUE(s.boxSide().visible());
    // Inside the side box the drop menu runs without its hint panel and with enableClose at 0.
    EXPECT_TRUE(s.menuDrop().hideHintPanel);
    EXPECT_EQ(s.menuDrop().enableClose, 0);
    tap(s.checkBoxNames());
    EXPECT_FALSE(s.continentBase().labelText().visible());
    // The second tap must bring the labels back, which shows that the box toggles them and does
    // not only hide them.
    tap(s.checkBoxNames());
    EXPECT_TRUE(s.continentBase().labelText().visible());
    tap(*s.resizeCont().getNodeAs<engine::Control>("horList/ButtonList"));
    EXPECT_TRUE(s.boxList().visible());
    EXPECT_FALSE(s.boxSide().visible());
}

TEST_F(ExploreScreen, TheDetailBannerStandsOnTheCapitalAndAsksForTheArticle) {
    ExploreMap3D& s = open("Europe");
    // Set before the globe button is tapped, because the request takes its language from here:
    // "fr" becomes "frwiki" in the address.
    runtime_->global().localWiki = "fr";
    FlagDetailBanner* banner = openDetailBanner(s, "France");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->countryName, "France");
    EXPECT_EQ(banner->label2().text(), "France");
    EXPECT_EQ(banner->label1().text(), "Paris");
    const CountryData data(runtime_->resources());
    const CountryRecord& r = *data.find("France");
    // The map lies in the x-z plane, so the capital's second coordinate goes into z, not y.
    EXPECT_FLOAT_EQ(banner->pos3d.x, static_cast<float>(r.capPx));
    EXPECT_FLOAT_EQ(banner->pos3d.z, static_cast<float>(r.capPy));

    engine::FakeHttpTransport& net = *runtime_->fakeHttp();
    tap(banner->buttonWiki());
    ASSERT_EQ(net.gets().size(), 1u);
    // The closing "&" makes the whole value count: an id that merely begins with the same
    // characters would not pass.
    EXPECT_NE(net.gets()[0].url.find("ids=" + r.w + "&"), std::string::npos);
    EXPECT_NE(net.gets()[0].url.find("sitefilter=frwiki&"), std::string::npos);

    tap(banner->buttonFlagBanner());
    frames(1);
    EXPECT_EQ(s.detailBanner(), nullptr);
    EXPECT_EQ(floatingFlag(), nullptr) << "its close removes the floating flag too";
}

// Everything of a banner a player sees or presses, in window pixels.
std::vector<engine::Rect2> nameBannerParts(const CountryNameExplore& b) {
    return {b.getNodeAs<engine::Control>("flag1")->globalRect(), b.buttonBunner().globalRect(),
            b.buttonDetail().globalRect()};
}
// The post, bar(), is left out on purpose: it follows the map point and may leave the window with
// it, while these parts have to stay inside.
std::vector<engine::Rect2> detailBannerParts(const FlagDetailBanner& b) {
    return {b.plate1().globalRect(), b.plate2().globalRect(), b.flagTransf().globalRect(),
            b.buttonWiki().globalRect(), b.buttonFlagBanner().globalRect()};
}
// Edges may touch: in an area 540 wide, a part starting at 400 with a width of 140 ends at 540 and
// still counts as inside.
bool inside(const engine::Rect2& r, const engine::Rect2& in) {
    return r.position.x >= in.position.x && r.position.y >= in.position.y &&
           r.end().x <= in.end().x && r.end().y <= in.end().y;
}
std::string str(const engine::Rect2& r) {
    return "[" + std::to_string(r.position.x) + ", " + std::to_string(r.position.y) + ", " +
           std::to_string(r.size.x) + " x " + std::to_string(r.size.y) + "]";
}

// With the flag list open, a row's country comes into the part of the map the list leaves, its
// name banner and, once asked for, its detail banner with their buttons too, in portrait and
// landscape. A small country is brought low enough to be seen (60 units across, or as low as
// the camera goes); a large one only pans.
TEST_F(ExploreScreen, WithTheListOpenARowsCountryAndItsBannersStandInThePartTheListLeaves) {
    struct Case {
        glm::ivec2 window;
        const char* country;
        const char* search;
    };
    for (const Case& c : {Case{{540, 960}, "Germany", "Germ"}, Case{{960, 540}, "Germany", "Germ"},
                          Case{{540, 960}, "Luxembourg", "Lux"},
                          Case{{960, 540}, "Luxembourg", "Lux"}, Case{{540, 960}, "Russia", "Rus"},
                          Case{{960, 540}, "Russia", "Rus"},
                          Case{{540, 960}, "Bosnia and Herzegovina", "Bos"}}) {
        const std::string what = std::string(c.country) + " in " + std::to_string(c.window.x) +
                                 " x " + std::to_string(c.window.y);
        // Comes before open, so the screen is laid out for this window from the start.
        runtime_->handleEvent(engine::WindowResizedEvent{c.window});
        ExploreMap3D& s = open("Europe");
        map::ContinentBase& map = s.continentBase();
        tap(s.buttonOpenList());
        seconds(0.5);
        // Narrows the list to a few rows, so the wanted one is within reach of a tap without
        // scrolling.
        type(c.search);
        frames(1);
        // Read before the row is tapped; the checks below compare the camera's final height with
        // it.
        const float startHeight = map.rig().height();
        tap(s.listFlagScene().row(c.country)->button());
        seconds(1.2);
        ASSERT_EQ(flagCountry(), c.country) << what;

        // The free part runs from the window's left edge to the list's left edge at full height.
        // It uses the list's actual position, so it fits both portrait and landscape.
        const engine::Rect2 free{{0.0f, 0.0f},
                                 {s.horList().globalRect().position.x, float(c.window.y)}};
        ASSERT_LT(free.size.x, c.window.x) << what << ": the list is open";
        const map::ScreenProjection& view = map.viewProjection();
        const map::MapCountryInst& country = *map.country(c.country);
        const CountryRecord& r = *s.txt().find(c.country);
        const glm::vec3 capital(float(r.capPx), 0.0f, float(r.capPy));
        for (const glm::vec3& p : {country.cntr, capital}) {
            // Must hold before projecting: a point behind the camera has no meaningful place in
            // the window.
            ASSERT_FALSE(view.isBehind(p)) << what;
            EXPECT_TRUE(free.contains(view.project(p))) << what << ": centre and capital";
        }
        // Across: the country's extent from west to east where it lies, as drawn.
        const glm::vec3 west(country.boundsMin().x, 0.0f, country.cntr.z);
        // Both ends take the z of the centre, so the distance is the country's width at that
        // latitude and not the diagonal of its bounds.
        const glm::vec3 east(country.boundsMax().x, 0.0f, country.cntr.z);
        const float across = glm::distance(view.project(west), view.project(east));
        if (std::string(c.country) == "Russia") {
            // Large, it pans, from higher up only as far as its centre and capital need.
            EXPECT_GE(map.rig().height(), startHeight) << what;
        } else {
            // Brought lower, unless the start view shows it large enough already.
            EXPECT_LE(map.rig().height(), startHeight) << what;
            // Leaves 2 units of play below the 60 aimed for. A tiny country may stay narrower, but
            // only if the camera is already at its lowest height, give or take 0.01.
            EXPECT_TRUE(across >= 58.0f || map.rig().height() <= map.MinCamZoom() + 0.01f)
                << what << ": " << across << " px across at height " << map.rig().height();
        }

        ASSERT_NE(s.nameBanner(), nullptr);
        for (const engine::Rect2& part : nameBannerParts(*s.nameBanner()))
            EXPECT_TRUE(inside(part, free)) << what << ": name banner " << str(part);
        // The press reaches the banner, not a row under it.
        tap(s.nameBanner()->buttonDetail());
        seconds(1.0);
        FlagDetailBanner* detail = s.detailBanner();
        ASSERT_NE(detail, nullptr) << what;
        for (const engine::Rect2& part : detailBannerParts(*detail))
            EXPECT_TRUE(inside(part, free)) << what << ": detail banner " << str(part);
        // Narrowed, the banners still show every line of the names.
        for (const engine::Label* l : {&s.nameBanner()->labelCountry(), &detail->label2()})
            EXPECT_LE(l->lineCount(), l->visibleLineCount()) << what << ": " << l->text();
        // The transport keeps earlier requests, so the check is for one more than before and not
        // for a total.
        const std::size_t asked = runtime_->fakeHttp()->gets().size();
        tap(detail->buttonWiki());
        EXPECT_EQ(runtime_->fakeHttp()->gets().size(), asked + 1) << what << ": the globe";
    }
}

// Panned to an edge, the detail banner keeps its plates and buttons in the window, the list
// open or not, and its post on its point.
TEST_F(ExploreScreen, TheDetailBannerKeepsInsideTheWindowWhereverItsPointGoes) {
    ExploreMap3D& s = open("Europe");
    FlagDetailBanner* banner = openDetailBanner(s, "France");
    ASSERT_NE(banner, nullptr);
    const engine::Rect2 window{{0.0f, 0.0f}, {540.0f, 960.0f}};
    struct Case {
        glm::vec2 drag;
        bool listOpen;
    };
    // The drags add up: the banner stays open and the map is not reset, so each case starts from
    // where the last one left it. Together they push the point left, right, up and, with the list
    // open, down.
    for (const Case& c : {Case{{-220.0f, 0.0f}, false}, Case{{430.0f, 0.0f}, false},
                          Case{{-200.0f, -150.0f}, false}, Case{{0.0f, 350.0f}, true}}) {
        const std::string what = "drag " + std::to_string(c.drag.x) + ", " +
                                 std::to_string(c.drag.y) + (c.listOpen ? ", list open" : "");
        if (c.listOpen && !s.horList().visible()) {
            tap(s.buttonOpenList());
            seconds(0.5);
        }
        // On the map, clear of the list.
        const glm::vec2 from(c.listOpen ? 120.0f : 270.0f, 620.0f);
        drag(from, from + c.drag);
        // Lets the map come to rest, so that the point and the banner are measured in the same
        // final view.
        seconds(2.0);
        const glm::vec2 point =
            s.continentBase().viewProjection().project(banner->pos3d);
        const engine::Rect2 area{{0.0f, 0.0f},
                                 {c.listOpen ? s.horList().globalRect().position.x : 540.0f,
                                  960.0f}};
        for (const engine::Rect2& part : detailBannerParts(*banner))
            EXPECT_TRUE(inside(part, area)) << what << ": " << str(part);
        // Once the point has left the window, the post is not checked; the plates and buttons
        // still are.
        if (window.contains(point)) {
            // The post's line lies 2 to the right of the bar's left edge: for a point at x = 200
            // the bar should start at 198, within 1.
            EXPECT_NEAR(banner->bar().globalRect().position.x + 2.0f, point.x, 1.0f)
                << what << ": the post stands on the capital";
        }
    }
}

TEST_F(ExploreScreen, ClearingAtHeightSixtyBringsTheNameBackOnlyInRange) {
    ExploreMap3D& s = open("Europe");
    map::ContinentBase& map = s.continentBase();
    s.selectCountry("Monaco", "");
    seconds(1.2);
    // Sets the height directly to land exactly on the limit, which a zoom gesture could not be
    // relied on to do.
    map.rig().camMove.y = 60.0f;
    map::TextLabel* label = map.label("Monaco");
    // Stays false for both halves of the test, so the height is the only thing that changes
    // between them.
    label->inCamRange = false;
    s.clearFlag();
    seconds(0.3);
    EXPECT_FLOAT_EQ(label->opacity(), 0.0f) << "out of range at 60: stays hidden";
    // Just above 60 the range no longer matters: clearing shows the name again although inCamRange
    // is still false. At exactly 60 the flag still decides.
    map.rig().camMove.y = 61.0f;
    s.clearFlag();
    seconds(0.3);
    EXPECT_FLOAT_EQ(label->opacity(), 1.0f);
}

TEST_F(ExploreScreen, BackLeavesThroughTheInterstitialStep) {
    ExploreMap3D& s = open("Europe");
    // Tells the step where to go afterwards, so it must be set before showInterAd is called;
    // "menuType" leads to the screen named "mainMenu".
    runtime_->global().sceneAdLoad = "menuType";
    s.showInterAd();
    seconds(0.5);
    EXPECT_EQ(tree().currentScreenName(), "mainMenu");
}

}  // namespace
}  // namespace game::explore::testing
