/*
 * Plays whole explore sessions through the driver process and checks what the game reports about
 * itself. Building an Explore starts a game with its own data folder and walks from the main menu
 * to the explore screen. From then on the tests alternate commands, waits and dumps: a command
 * acts, a wait gives the game time to react, and a dump returns the node tree as JSON, which the
 * helpers reduce to rows, flags and banners.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/driver_process.hpp"

namespace {

using testing_support::DriverProcess;

const std::string kList = "UI/Scene/horList/boxList/listFlag/scroll/list";
const std::string kOpenList = "UI/Scene/ListOption/ButtonOpenList";
const std::string kContinentButton = "UI/Scene/horList/boxList/head/ButtonClickOptions";
const std::string kSearchButton = "UI/Scene/horList/boxList/head/TextureButtSearch";
const std::string kBanner = "UI/Scene/countryBanner/Pos/countryNameExplore";
const std::string kFlags = "UI/Scene/flags3d";

// The expected rows come from the game's own data file, so a changed country list needs no change
// here. An entry without "cont" reads as an empty string and is left out.
std::set<std::string> europe() {
    std::ifstream in(ATLASTAP_SOURCE_DIR "/assets/json/map3d.json");
    std::set<std::string> out;
    const auto data = nlohmann::json::parse(in);
    for (const auto& [key, r] : data.items()) {
        if (r.value("cont", "") == "Europe")
            out.insert(key);
    }
    return out;
}

// The game played through the driver, headless, from the main menu to the explore screen of a
// continent, the way a player gets there.
class Explore {
public:
    // The continent card is tapped before the explore button, as the card decides which continent
    // opens. The process id and a random number in the folder name keep parallel runs apart.
    explicit Explore(const std::string& continentCard, const std::string& locale = "en_US")
        : dir_(std::filesystem::temp_directory_path() /
               ("atlastap_explore_drive_" + std::to_string(::getpid()) + "_" +
                std::to_string(std::random_device{}()))),
          driver_(ATLASTAP_DRIVE_EXE,
                  {"--headless", "--data-dir", dir_.string(), "--locale", locale}) {
        ok("tap-node resizeCont/layout/mainButtons/centerBox/grid1/" + continentCard);
        ok("wait 1");
        ok("tap-node resizeCont/layout/mainButtons/centrContainer/grid/buttonTypeFlatExpl");
        ok("wait 1.5");
        EXPECT_EQ(driver_.dump("").value("screen", ""), "exploreMap3D");
    }
    ~Explore() { std::filesystem::remove_all(dir_); }

    // A failed command is reported with its text but does not stop the test, so later checks still
    // run.
    void ok(const std::string& command) {
        const auto r = driver_.send(command);
        EXPECT_TRUE(r.ok()) << command << ": " << r.status;
    }
    // A path that matches nothing gives an empty object, so callers read fields with value() and a
    // default instead of failing on a missing node.
    nlohmann::json node(const std::string& path) {
        const auto d = driver_.dump(path);
        return d["nodes"].empty() ? nlohmann::json::object() : d["nodes"][0];
    }
    std::set<std::string> shownRows() {
        std::set<std::string> out;
        const auto dump = driver_.dump(kList);
        for (const auto& n : dump["nodes"]) {
            // The dump holds nodes other than rows as well; only those with a "country" field are
            // rows.
            if (n.contains("country") && n["visible"].get<bool>())
                out.insert(n["country"].get<std::string>());
        }
        return out;
    }
    // The country of the first flag found, or "(none)", which tests use to prove that nothing is
    // selected.
    std::string flagCountry() {
        const auto dump = driver_.dump(kFlags);
        for (const auto& n : dump["nodes"]) {
            if (n.contains("country"))
                return n["country"];
        }
        return "(none)";
    }
    int pointers() {
        const auto dump = driver_.dump("UI/Scene/cap");
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& node : dump["nodes"])
            n += node["type"] == "CirclPointer";
        return n;
    }
    // Both lookups have defaults, so a country without parameters gives an empty string, on which
    // substr(0, 6) is still valid.
    std::string mult(const std::string& country) {
        const auto n = node("continentBase/map/" + country);
        return n.value("params", nlohmann::json::object()).value("ColorMapMult", "");
    }
    void openList() {
        ok("tap-node " + kOpenList);
        ok("wait 0.5");
    }
    // The list must be open already, since the search button is in its head.
    void search(const std::string& text) {
        ok("tap-node " + kSearchButton);
        ok("wait 0.4");
        ok("text " + text);
    }

private:
    // Comes before driver_, whose arguments are built from it.
    std::filesystem::path dir_;

public:
    DriverProcess driver_;
};

TEST(ExploreScenario, EuropeShowsItsRowsAndTheSearchNarrowsThem) {
    Explore e("contEUR");
    e.openList();
    EXPECT_EQ(e.shownRows(), europe());
    EXPECT_EQ(e.node(kContinentButton).value("shown", ""), "Europe");
    e.search("fr");
    // Cutting kList at "/listFlag" leaves UI/Scene/horList/boxList, the parent that the search bar
    // shares with the list.
    EXPECT_EQ(e.node(kList.substr(0, kList.find("/listFlag")) + "/searchBar/LineEditSearch")
                  .value("text", ""),
              "fr");
    EXPECT_EQ(e.shownRows(), std::set<std::string>{"France"});
}

TEST(ExploreScenario, TheWorldSearchTakesAnyOneCharacterAndCyrillicUnderRussian) {
    {
        Explore e("contWORLD");
        e.openList();
        // The question mark stands for one character: "a?b" fits the "Alb" of Albania, and case
        // does not matter.
        e.search("a?b");
        EXPECT_EQ(e.shownRows(), std::set<std::string>{"Albania"});
    }
    Explore ru("contWORLD", "ru_RU");
    ru.openList();
    ru.search("гр");
    // The search goes by the shown names: Грузия, Греция, Гренландия and Гренада. Венгрия,
    // Hungary, has the same letters further in and is not expected.
    EXPECT_EQ(ru.shownRows(), (std::set<std::string>{"Georgia", "Greece", "Greenland", "Grenada"}));
}

TEST(ExploreScenario, ATapOnTheMapAndAPressInTheListEachSelect) {
    Explore e("contEUR");
    e.ok("tap-country Monaco");
    e.ok("wait 1");
    EXPECT_EQ(e.flagCountry(), "Monaco");
    EXPECT_EQ(e.pointers(), 1) << "a microstate gets the circle";
    EXPECT_EQ(e.node(kBanner + "/flag1/labels/LabelCountry").value("text", ""), "Monaco");
    // Only the first six characters are compared; what follows them in the parameter is left open.
    EXPECT_EQ(e.mult("Monaco").substr(0, 6), "4afb1e");

    // A second selection within the pause does nothing.
    e.ok("tap-country Spain");
    // Sent with no wait after Spain, so it falls within the pause.
    e.ok("tap-country Portugal");
    e.ok("wait 1");
    EXPECT_EQ(e.flagCountry(), "Spain");

    e.openList();
    e.ok("wait 0.4");
    e.ok("tap-node " + kList + "/Albania/button");
    e.ok("wait 1");
    EXPECT_EQ(e.flagCountry(), "Albania");
    EXPECT_TRUE(e.node(kList + "/Albania").value("picked", false));
    // Albania gets no circle, and the one Monaco had is gone.
    EXPECT_EQ(e.pointers(), 0);
    EXPECT_EQ(e.node(kBanner + "/flag1/labels/LabelCountry").value("text", ""), "Albania");
    EXPECT_EQ(e.mult("Albania").substr(0, 6), "4afb1e");
}

// A finger that swipes the list away, drags across it or scrolls it, started on a row: the row
// is not pressed, whatever lies under the finger where it lifts. A tap on the same row selects.
TEST(ExploreScenario, ASwipeOrAScrollOverARowSelectsNothingAndATapOnItDoes) {
    Explore e("contAFR");
    const std::string benin = kList + "/Benin";
    // Element 1 of the rectangle is its top edge; the others are left, width and height.
    auto rowTop = [&] { return e.node(benin).value("rect", std::vector<float>{0, 0, 0, 0})[1]; };
    struct Case {
        const char* drag;
        bool dismissed;
        bool scrolls;
    };
    // The cases share one game and their order matters. The first drag, 160 units to the right,
    // dismisses the list, while 40 units do not. The last scrolls back what the one before it
    // scrolled, which brings Benin's row under the finger again for the closing tap.
    for (const Case& c : {Case{"drag 300 250 460 250 10", true, false},  // away, to the right
                          Case{"drag 300 250 340 250 10", false, false},  // short: it comes back
                          Case{"drag 400 250 300 250 10", false, false},  // to the left
                          Case{"drag 300 600 300 250 10", false, true},   // up: the list scrolls
                          Case{"drag 300 250 300 600 10", false, true}}) {  // and back down
        // Opens the list at the start and again after the case that dismissed it.
        if (!e.node("UI/Scene/horList").value("visible", false))
            e.openList();
        const float top = rowTop();
        e.ok(c.drag);
        e.ok("wait 0.5");
        EXPECT_EQ(e.node("UI/Scene/horList").value("visible", true), !c.dismissed) << c.drag;
        if (c.scrolls) {
            // The finger travels 350 units; the row may lag by up to 50 of them.
            EXPECT_GE(std::abs(rowTop() - top), 300.0f) << c.drag << ": the list scrolls along";
        }
        EXPECT_EQ(e.flagCountry(), "(none)") << c.drag;
        // The default is true, so a missing row fails the check instead of passing as not picked.
        EXPECT_FALSE(e.node(benin).value("picked", true)) << c.drag;
    }
    const auto rect = e.node(benin).value("rect", std::vector<float>{0, 0, 0, 0});
    // Fatal, because a tap at this point would otherwise land on some other row and the checks
    // below would mislead.
    ASSERT_TRUE(rect[0] < 300 && 300 < rect[0] + rect[2] && rect[1] < 250 && 250 < rect[1] + rect[3])
        << "Benin's row is back under (300, 250)";
    e.ok("tap 300 250");
    e.ok("wait 0.5");
    EXPECT_EQ(e.flagCountry(), "Benin");
    EXPECT_TRUE(e.node(benin).value("picked", false));
}

TEST(ExploreScenario, TheBigFlagBlocksSelectionUntilClosed) {
    Explore e("contEUR");
    e.ok("tap-country France");
    e.ok("wait 1.5");
    const auto dump = e.driver_.dump(kFlags);
    // Points into dump, which therefore has to stay alive and unchanged while the flag is used.
    const nlohmann::json* flag = nullptr;
    for (const auto& n : dump["nodes"]) {
        if (n.contains("country"))
            flag = &n;
    }
    ASSERT_NE(flag, nullptr);
    const auto& r = (*flag)["rect"];
    // The flag's place on the window is known only from the dump, so its centre is worked out:
    // left 100 and width 60 give 130.
    const int x = static_cast<int>(r[0].get<double>() + r[2].get<double>() / 2);
    const int y = static_cast<int>(r[1].get<double>() + r[3].get<double>() / 2);
    e.ok("tap " + std::to_string(x) + " " + std::to_string(y));
    e.ok("wait 1.2");
    EXPECT_EQ(e.node("UI/Scene/flagCountryBigSize/body/TextureState/LabelStateName")
                  .value("text", ""),
              "France");
    e.ok("tap 270 300");  // over the map, under the big flag's backdrop
    e.ok("wait 0.5");
    // Without the block, the tap on the map could have changed the selection.
    EXPECT_EQ(e.flagCountry(), "France");
    e.ok("tap-node UI/Scene/flagCountryBigSize/body/ButtonClose");
    // Far from France's flag, which a tap would open again.
    e.ok("tap-country Portugal");
    e.ok("wait 0.5");
    EXPECT_EQ(e.flagCountry(), "Portugal");
}

TEST(ExploreScenario, TheListSwipesAwayAndTheChooserSwitchesContinents) {
    Explore e("contEUR");
    e.openList();
    // The button that opens the list is disabled for as long as the list is out.
    EXPECT_TRUE(e.node(kOpenList).value("disabled", false));
    e.ok("tap-node " + kContinentButton);
    e.ok("tap-node UI/Scene/horList/boxList/buttonsOptions/VBoxContainer/Button5");
    e.ok("wait 0.3");
    EXPECT_EQ(e.node(kContinentButton).value("shown", ""), "Asia");
    // One country that must have come and one that must have gone show that the rows were
    // replaced, not added to.
    EXPECT_TRUE(e.shownRows().count("Japan"));
    EXPECT_FALSE(e.shownRows().count("France"));
    // Choosing a continent also closes the chooser.
    EXPECT_FALSE(e.node("UI/Scene/horList/boxList/buttonsOptions").value("visible", true));

    // The same 160 units to the right that dismiss the list when the drag starts higher up.
    e.ok("drag 300 800 460 800 8");
    e.ok("wait 0.5");
    EXPECT_FALSE(e.node("UI/Scene/horList").value("visible", true));
    EXPECT_FALSE(e.node(kOpenList).value("disabled", true)) << "the open-list button is back";
}

// Escape closes what lies on top first: the flag list, then the detail banner (which takes the
// selection with it, as its close button does), and only then leaves the screen; a name banner
// alone is closed before the screen is left too.
TEST(ExploreScenario, EscapeClosesTheTopmostPanelOrBannerBeforeItGoesBack) {
    Explore e("contEUR");
    // A node can still be marked visible at zero opacity, so both are checked. The dump is kept in
    // a local because the node pointer refers into it.
    auto shown = [&](const std::string& path) {
        const auto d = e.driver_.dump();
        const auto* n = DriverProcess::node(d, path);
        return n && n->value("visible", false) && n->value("opacity", 1.0) > 0.0;
    };
    auto screen = [&] { return e.driver_.dump("").value("screen", ""); };
    const std::string detail = "UI/Scene/banners/flagDetailBanner";

    e.ok("tap-country France");
    e.ok("wait 1.5");
    ASSERT_TRUE(shown(kBanner));
    e.ok("key Escape");
    e.ok("wait 1");
    EXPECT_FALSE(shown(kBanner)) << "the name banner closes";
    EXPECT_EQ(screen(), "exploreMap3D");

    e.ok("tap-country Spain");
    e.ok("wait 1.5");
    e.ok("tap-node " + kBanner + "/flag1/ButtonDetail");
    e.ok("wait 1");
    ASSERT_TRUE(shown(detail));
    // Opened over the detail banner, so that two things are there to close and their order can be
    // seen.
    e.openList();
    ASSERT_TRUE(shown("UI/Scene/horList"));
    e.ok("key Escape");
    e.ok("wait 1");
    EXPECT_FALSE(shown("UI/Scene/horList")) << "the list goes first";
    EXPECT_TRUE(shown(detail));
    EXPECT_FALSE(e.node(kOpenList).value("disabled", true)) << "the open-list button is back";
    e.ok("key Escape");
    e.ok("wait 1");
    EXPECT_FALSE(shown(detail)) << "then the detail banner";
    EXPECT_EQ(screen(), "exploreMap3D");
    // Nothing is left on top now, so this third press leaves the screen.
    e.ok("key Escape");
    e.ok("wait 1");
    EXPECT_EQ(screen(), "mainMenu");
}

// The press that closes the continent chooser goes no further: on the map it selects nothing.
TEST(ExploreScenario, APressOutsideTheContinentChooserOnlyClosesIt) {
    Explore e("contEUR");
    e.openList();
    e.ok("tap-node " + kContinentButton);
    e.ok("wait 0.3");
    // Fatal, because the tap below proves something only while the chooser is open.
    ASSERT_TRUE(e.node("UI/Scene/horList/boxList/buttonsOptions").value("visible", false));
    e.ok("tap-country France");
    e.ok("wait 1");
    EXPECT_FALSE(e.node("UI/Scene/horList/boxList/buttonsOptions").value("visible", true));
    // "(none)" after a full second means that the tap was used up by closing, not merely delayed.
    EXPECT_EQ(e.flagCountry(), "(none)") << "the closing press selected a country";
}

}  // namespace
