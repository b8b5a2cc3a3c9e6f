#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <algorithm>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "engine/io/config_file.hpp"
#include "game/state/settings_passphrase.hpp"
#include "tests/quiz/scenario_paths.hpp"
#include "tests/support/driver_process.hpp"

namespace {

using testing_support::DriverProcess;
using quiz_scenario::kGrid1;
using quiz_scenario::kModes;
using quiz_scenario::kName;

const std::string kTyped = "UI/Scene/typeAhead";
const std::string kRow = "UI/Scene/timePanel/card/row/";

// Keyboard play through the driver, headless, on a scratch settings folder.
class Keyboard {
public:
    explicit Keyboard(const std::string& name, std::vector<std::string> extra = {})
        : dir_(dirFor(name)), process_(ATLASTAP_DRIVE_EXE, args(dir_, std::move(extra))) {}
    // The settings folder of a session of this name, for a settings file written before it.
    static std::filesystem::path dirFor(const std::string& name) {
        return std::filesystem::temp_directory_path() /
               ("atlastap-keys-" + name + "-" + std::to_string(::getpid()));
    }
    ~Keyboard() { std::filesystem::remove_all(dir_); }

    bool ok(const std::string& command) { return process_.send(command).ok(); }
    nlohmann::json dump(const std::string& path = {}) { return process_.dump(path); }
    std::string screen() { return dump("").value("screen", ""); }
    std::optional<nlohmann::json> node(const std::string& path) {
        const auto d = dump(path);
        const auto* n = DriverProcess::node(d, path);
        return n ? std::optional<nlohmann::json>(*n) : std::nullopt;
    }
    std::string text(const std::string& path) {
        const auto n = node(path);
        return n && n->contains("text") ? (*n)["text"].get<std::string>() : std::string{};
    }
    bool waitForScreen(const std::string& name) {
        for (int i = 0; i < 100; ++i) {
            if (screen() == name)
                return true;
            ok("wait 0.1");
        }
        return false;
    }
    // The path of the control the ring is on, empty when none.
    std::string focused() {
        const auto d = dump();
        for (const auto& n : d["nodes"]) {
            if (n.value("focused", false))
                return n["path"];
        }
        return {};
    }
    // Tabs until the ring is on the path (at most a screen's worth of buttons).
    bool tabTo(const std::string& path) {
        for (int i = 0; i < 40; ++i) {
            if (!ok("key Tab"))
                return false;
            if (focused() == path)
                return true;
        }
        return false;
    }
    // A level of Europe, opened with the pointer as a touch player would.
    bool openEurope(const std::string& stem, const std::string& screenName) {
        if (!waitForScreen("mainMenu") || !ok("tap-node " + kGrid1 + "contEUR/EUR") ||
            !waitForScreen("menuType")) {
            return false;
        }
        if (stem == "sixCountry" || stem == "guessFour") {
            ok("drag 270 850 270 250 12");  // the last modes are further down the list
            ok("wait 1.5");
        }
        if (!ok("tap-node " + kModes + stem + "/butMain"))
            return false;
        ok("wait 0.2");
        return ok("tap-node " + kModes + stem + "/difficulty/ButtonEasy") &&
               waitForScreen(screenName) && ok("wait 0.5");
    }
    std::string rounds() { return text(kRow + "currRound"); }
    std::string accuracy() { return text(kRow + "scoreLabel"); }
    nlohmann::json camera() { return (*node("continentBase"))["camera"]; }

private:
    static std::vector<std::string> args(const std::filesystem::path& dir,
                                         std::vector<std::string> extra) {
        std::filesystem::create_directories(dir);
        std::vector<std::string> out{"--headless", "--data-dir", dir.string(), "--seed", "5"};
        out.insert(out.end(), extra.begin(), extra.end());
        return out;
    }

    std::filesystem::path dir_;
    DriverProcess process_;
};

// The records of the data file: a country by its capital, and each country's centre on the map.
struct Records {
    std::map<std::string, std::string> byCapital;
    std::map<std::string, std::pair<double, double>> centre;
};

const Records& records() {
    static const Records r = [] {
        Records out;
        std::ifstream in(ATLASTAP_SOURCE_DIR "/assets/json/map3d.json");
        const auto data = nlohmann::json::parse(in);
        for (const auto& [key, rec] : data.items()) {
            out.byCapital[rec.value("cap", "")] = key;
            out.centre[key] = {rec.value("ctrx", 0.0), rec.value("ctry", 0.0)};
        }
        return out;
    }();
    return r;
}

// The key caps' digits of the screen's answers, by country.
std::map<std::string, std::string> keyCaps(Keyboard& k) {
    std::map<std::string, std::string> out;
    std::string country;
    const auto d = k.dump();
    for (const auto& n : d["nodes"]) {
        if (n.contains("country"))
            country = n["country"];
        if (n.value("name", "") == "digit" && n["path"].get<std::string>().find("/keyCap/") !=
                                                  std::string::npos) {
            out[country] = n["text"];
        }
    }
    return out;
}

// The country the card asks: named on four flags' card, blinking on six countries' map.
std::string askedCountry(Keyboard& k, bool six) {
    if (!six)
        return k.text(kName);
    const auto buttons = k.dump("UI/Scene/guessFlag");
    for (const auto& n : buttons["nodes"]) {
        if (n.value("type", "") != "ButtonSmall")
            continue;
        const std::string key = n["country"];
        const auto player = k.node("continentBase/map/" + key + "/AnimationPlayer");
        if (player && player->value("animation", "") == "colorHint")
            return key;
    }
    return {};
}

int countOfType(Keyboard& k, const std::string& type) {
    int n = 0;
    const auto d = k.dump();
    for (const auto& node : d["nodes"])
        n += node.value("type", "") == type ? 1 : 0;
    return n;
}

TEST(KeyboardScenario, TabAndEnterFromTheMainMenuIntoALevelAndEscapeBack) {
    Keyboard k("menus");
    ASSERT_TRUE(k.waitForScreen("mainMenu"));
    EXPECT_EQ(k.focused(), "") << "no ring before the first Tab";
    ASSERT_TRUE(k.tabTo(kGrid1 + "contEUR/EUR"));
    ASSERT_TRUE(k.ok("key Enter"));
    ASSERT_TRUE(k.waitForScreen("menuType"));
    EXPECT_TRUE(k.ok("key Escape"));
    ASSERT_TRUE(k.waitForScreen("mainMenu")) << "Escape is the mode menu's back button";

    ASSERT_TRUE(k.tabTo(kGrid1 + "contEUR/EUR"));
    ASSERT_TRUE(k.ok("key Enter"));
    ASSERT_TRUE(k.waitForScreen("menuType"));
    ASSERT_TRUE(k.tabTo(kModes + "countryName/butMain"));
    ASSERT_TRUE(k.ok("key Enter"));
    ASSERT_TRUE(k.ok("wait 0.5"));
    EXPECT_EQ(k.focused(), kModes + "countryName/difficulty/ButtonEasy")
        << "the opened card's first difficulty comes next";
    ASSERT_TRUE(k.ok("key Shift+Tab"));
    EXPECT_NE(k.focused(), kModes + "countryName/difficulty/ButtonEasy");
    ASSERT_TRUE(k.ok("key Tab"));
    ASSERT_TRUE(k.ok("key Enter"));
    ASSERT_TRUE(k.waitForScreen("countryByName"));

    // Escape asks before the level is left, with the focus on keeping on; a second Escape
    // keeps playing, and only the leave button leaves.
    const std::string dialog = "UI/Scene/confirmDialog/card/column/";
    ASSERT_TRUE(k.ok("key Escape"));
    ASSERT_TRUE(k.ok("wait 0.5"));
    EXPECT_EQ(k.screen(), "countryByName");
    EXPECT_EQ(k.focused(), dialog + "buttons/ButtonCancel");
    EXPECT_EQ(k.text(dialog + "question"), "leave the level?");
    ASSERT_TRUE(k.ok("key 1"));
    ASSERT_TRUE(k.ok("text fra"));
    EXPECT_FALSE(k.node(kTyped)->value("visible", true)) << "no typing behind the question";
    ASSERT_TRUE(k.ok("key Escape"));
    ASSERT_TRUE(k.ok("wait 0.5"));
    EXPECT_EQ(k.screen(), "countryByName");
    EXPECT_FALSE(DriverProcess::node(k.dump(), "UI/Scene/confirmDialog")) << "the question is gone";
    ASSERT_TRUE(k.ok("key Escape"));
    ASSERT_TRUE(k.ok("key Enter"));
    EXPECT_EQ(k.screen(), "countryByName") << "Enter on the focused button keeps playing";
    ASSERT_TRUE(k.ok("key Escape"));
    ASSERT_TRUE(k.ok("key Tab"));
    EXPECT_EQ(k.focused(), dialog + "buttons/ButtonConfirm") << "the ring stays in the question";
    ASSERT_TRUE(k.ok("key Enter"));
    EXPECT_TRUE(k.waitForScreen("mainMenu"));
    ASSERT_TRUE(k.ok("key Escape"));
    EXPECT_EQ(k.screen(), "mainMenu") << "the main menu has nothing to go back to";
}

// Escape closes the dropped style menu over a level and stays in the level.
TEST(KeyboardScenario, EscapeClosesTheStyleMenuFirst) {
    Keyboard k("style-menu");
    ASSERT_TRUE(k.openEurope("countryName", "countryByName"));
    ASSERT_TRUE(k.ok("tap-node UI/Scene/ButtonMenuDrop"));
    ASSERT_TRUE(k.ok("wait 0.3"));
    ASSERT_TRUE(DriverProcess::node(k.dump(), "UI/Scene/menuDrop"));
    ASSERT_TRUE(k.ok("key Escape"));
    ASSERT_TRUE(k.ok("wait 0.5"));
    EXPECT_FALSE(DriverProcess::node(k.dump(), "UI/Scene/menuDrop")) << "the menu closed";
    EXPECT_FALSE(DriverProcess::node(k.dump(), "UI/Scene/confirmDialog")) << "nothing asked";
    EXPECT_EQ(k.screen(), "countryByName");
}

TEST(KeyboardScenario, APressOfThePointerHidesTheRing) {
    Keyboard k("pointer");
    ASSERT_TRUE(k.waitForScreen("mainMenu"));
    ASSERT_TRUE(k.ok("key Tab"));
    EXPECT_NE(k.focused(), "");
    ASSERT_TRUE(k.ok("tap 270 5"));
    EXPECT_EQ(k.focused(), "");
    ASSERT_TRUE(k.ok("key Enter"));
    EXPECT_EQ(k.screen(), "mainMenu") << "Enter without the ring presses nothing";
}

// A typed answer is a tap: a wrong one counts against the accuracy and reddens its country,
// the right one wins the round. The capital screen asks for the country of the card's capital.
TEST(KeyboardScenario, TypedAnswersCountAsTaps) {
    Keyboard k("typed");
    ASSERT_TRUE(k.openEurope("capitalCountry", "capitalCountry"));
    EXPECT_FALSE(k.node(kTyped)->value("visible", true)) << "nothing typed, nothing shown";
    const std::string asked = records().byCapital.at(k.text(kName));
    ASSERT_FALSE(asked.empty());
    const std::string wrong = asked == "Portugal" ? "Poland" : "Portugal";

    ASSERT_TRUE(k.ok("text " + wrong.substr(0, 4)));
    auto typed = *k.node(kTyped);
    EXPECT_TRUE(typed.value("visible", false));
    EXPECT_EQ(typed["picked"], wrong);
    ASSERT_TRUE(k.ok("key Enter"));
    EXPECT_EQ(k.rounds(), "0");
    EXPECT_EQ(k.accuracy(), "0");
    EXPECT_FALSE(k.node(kTyped)->value("visible", true)) << "an answer clears the typing";

    // Backspace mends; the letters are matched case and accents aside.
    ASSERT_TRUE(k.ok("text " + asked + "x"));
    EXPECT_EQ((*k.node(kTyped))["picked"], "");
    ASSERT_TRUE(k.ok("key Enter"));
    EXPECT_EQ(k.accuracy(), "0") << "Enter with no match answers nothing";
    ASSERT_TRUE(k.ok("key Backspace"));
    EXPECT_EQ((*k.node(kTyped))["picked"], asked);
    ASSERT_TRUE(k.ok("key Enter"));
    EXPECT_EQ(k.rounds(), "1");
    EXPECT_EQ(k.accuracy(), "50");

    // A found country is no longer offered.
    ASSERT_TRUE(k.ok("text " + asked));
    const auto offered = *k.node(kTyped);
    for (const auto& key : offered["matches"])
        EXPECT_NE(key, asked);
    // Escape clears the typing; a second one asks before the level is left.
    ASSERT_TRUE(k.ok("key Escape"));
    EXPECT_FALSE(k.node(kTyped)->value("visible", true));
    EXPECT_EQ(k.screen(), "capitalCountry");
    ASSERT_TRUE(k.ok("key Escape"));
    EXPECT_TRUE(DriverProcess::node(k.dump(), "UI/Scene/confirmDialog"));
}

TEST(KeyboardScenario, UpAndDownPickAmongTheMatchesInTheirOrder) {
    Keyboard k("pick");
    ASSERT_TRUE(k.openEurope("flagCountry", "flagCountry"));
    ASSERT_TRUE(k.ok("text s"));
    const auto matches = (*k.node(kTyped))["matches"];
    ASSERT_GE(matches.size(), 3u);
    // The names that start with the letters, alphabetically, then those with a later word
    // that does.
    std::size_t starts = 0;
    while (starts < matches.size() && matches[starts].get<std::string>()[0] == 'S')
        ++starts;
    ASSERT_GE(starts, 3u);
    for (std::size_t i = 1; i < matches.size(); ++i) {
        if (i != starts) {
            EXPECT_LT(matches[i - 1].get<std::string>(), matches[i].get<std::string>());
        }
    }
    ASSERT_TRUE(k.ok("key Up"));
    EXPECT_EQ((*k.node(kTyped))["picked"], matches[0]) << "the pick stops at the top";
    ASSERT_TRUE(k.ok("key Down"));
    ASSERT_TRUE(k.ok("key Down"));
    ASSERT_TRUE(k.ok("key Up"));
    EXPECT_EQ((*k.node(kTyped))["picked"], matches[1]);
    // The arrows work the pick while the player types; the map stays.
    const auto before = k.camera();
    ASSERT_TRUE(k.ok("key Left"));
    ASSERT_TRUE(k.ok("wait 0.5"));
    EXPECT_EQ(k.camera()["x"], before["x"]);
}

// In German, with the player's own letters: "osterr" finds Österreich.
TEST(KeyboardScenario, MatchesTheNameInThePlayersLanguageAccentsAside) {
    Keyboard k("german", {"--locale", "de_DE"});
    ASSERT_TRUE(k.openEurope("flagCountry", "flagCountry"));
    ASSERT_TRUE(k.ok("text OSTERR"));
    const auto typed = *k.node(kTyped);
    EXPECT_EQ(typed["matches"], nlohmann::json::array({"Austria"}));
    EXPECT_EQ(k.text(kTyped + "/card/row0/name"), "Österreich");
}

// Typing finds the start of any word of a name and the common short forms; a short form typed
// whole comes first.
TEST(KeyboardScenario, TypingFindsAnyWordAndTheCommonShortForms) {
    Keyboard k("words");
    ASSERT_TRUE(k.openEurope("flagCountry", "flagCountry"));
    struct Case {
        const char* typed;
        const char* picked;
    };
    for (const Case c : {Case{"UK", "United Kingdom"}, Case{"Macedonia", "North Macedonia"},
                         Case{"holland", "Netherlands"}, Case{"herz", "Bosnia and Herzegovina"},
                         Case{"czech rep", "Czechia"}}) {
        ASSERT_TRUE(k.ok(std::string("text ") + c.typed));
        EXPECT_EQ((*k.node(kTyped))["picked"], c.picked) << c.typed;
        ASSERT_TRUE(k.ok("key Escape"));
    }
    ASSERT_TRUE(k.ok("text uk"));
    const auto matches = (*k.node(kTyped))["matches"];
    EXPECT_EQ(matches, nlohmann::json::array({"United Kingdom", "Ukraine"}));
}

// Where the card names the country, typing answers nothing: the card would give the answer.
// The keyboard answers on the map instead: the arrows move a cursor from country to
// neighbouring country (the map glides to keep it in view), Enter answers the one under it.
// A whole level of country by name, from the first Tab to the end screen, without the pointer.
TEST(KeyboardScenario, ALevelOfCountryByNameFromTheKeyboardAlone) {
    Keyboard k("cursor");
    ASSERT_TRUE(k.waitForScreen("mainMenu"));
    ASSERT_TRUE(k.tabTo(kGrid1 + "contEUR/EUR"));
    ASSERT_TRUE(k.ok("key Enter"));
    ASSERT_TRUE(k.waitForScreen("menuType"));
    ASSERT_TRUE(k.tabTo(kModes + "countryName/butMain"));
    ASSERT_TRUE(k.ok("key Enter"));
    ASSERT_TRUE(k.ok("wait 0.5"));
    ASSERT_TRUE(k.ok("key Enter"));
    ASSERT_TRUE(k.waitForScreen("countryByName"));
    ASSERT_TRUE(k.ok("wait 1"));

    const std::string asked = k.text(kName);
    ASSERT_TRUE(k.ok("text " + asked));
    EXPECT_FALSE(k.node(kTyped)->value("visible", true)) << "typing the card's name answers nothing";
    ASSERT_TRUE(k.ok("key Enter"));
    EXPECT_EQ(k.accuracy(), "0");
    EXPECT_EQ(k.rounds(), "0");

    auto cursor = [&]() -> std::optional<nlohmann::json> {
        const auto d = k.dump("UI/Scene/cap");
        for (const auto& n : d["nodes"]) {
            if (n.value("type", "") == "KeyCursor")
                return n;
        }
        return std::nullopt;
    };
    EXPECT_FALSE(cursor()) << "no cursor before an arrow key";
    ASSERT_TRUE(k.ok("key Right"));
    ASSERT_TRUE(cursor());

    const int total = std::stoi(k.text(kRow + "allRound"));
    ASSERT_GT(total, 2);
    const std::pair<std::string, glm::vec2> arrows[] = {
        {"Right", {1, 0}}, {"Left", {-1, 0}}, {"Down", {0, 1}}, {"Up", {0, -1}}};
    for (int round = 0; round < total; ++round) {
        SCOPED_TRACE("round " + std::to_string(round + 1));
        const std::string target = k.text(kName);
        const auto [tx, tz] = records().centre.at(target);
        // Each country tries its arrows best first toward the target, a new one at each visit
        // and round again once all are tried: a step need not lead back the way it came, and
        // this walk still reaches every country the arrows can reach.
        std::map<std::string, std::set<std::string>> tried;
        for (int press = 0; press < 300; ++press) {
            const std::string at = (*cursor())["country"];
            if (at == target)
                break;
            const auto [x, z] = records().centre.at(at);
            const glm::vec2 toward{static_cast<float>(tx - x), static_cast<float>(tz - z)};
            std::vector<std::pair<float, std::string>> order;
            for (const auto& [name, d] : arrows)
                order.emplace_back(-glm::dot(d, toward), name);
            std::sort(order.begin(), order.end());
            std::set<std::string>& done = tried[at];
            if (done.size() == order.size())
                done.clear();
            const auto next = std::find_if(order.begin(), order.end(),
                                           [&](const auto& o) { return !done.count(o.second); });
            done.insert(next->second);
            ASSERT_TRUE(k.ok("key " + next->second));
        }
        ASSERT_EQ((*cursor())["country"], target) << "the arrows reach " << target;
        // The map keeps the cursor in view.
        const auto d = k.dump("continentBase/map/" + target);
        const auto* country = DriverProcess::node(d, "continentBase/map/" + target);
        ASSERT_TRUE(country && !(*country)["screen"].is_null());
        ASSERT_TRUE(k.ok("wait 1"));
        ASSERT_TRUE(k.ok("key Enter"));
        ASSERT_TRUE(k.ok("wait 0.4"));
        if (round + 1 < total) {
            EXPECT_EQ(k.rounds(), std::to_string(round + 1));
        }
    }
    ASSERT_TRUE(k.waitForScreen("endLevel"));
    ASSERT_TRUE(k.ok("frames 2"));
    std::string score;
    const auto end = k.dump();
    for (const auto& n : end["nodes"]) {
        if (n.value("name", "") == "scoreLabel" && n.value("type", "") == "Label")
            score = n.value("text", "");
    }
    EXPECT_EQ(score, "100 %") << "every answer right at the first try";
}

// The digits press the answers whose key caps bear them; a touch player never sees the caps.
TEST(KeyboardScenario, DigitsAnswerTheSixButtonsAndTheFourFlags) {
    struct Case {
        const char* stem;
        const char* screen;
        std::size_t answers;
    };
    for (const Case c : {Case{"sixCountry", "sixCountry", 6}, Case{"guessFour",
                                                                   "fourGuessCountry", 4}}) {
        SCOPED_TRACE(c.screen);
        Keyboard k(c.stem);
        ASSERT_TRUE(k.openEurope(c.stem, c.screen));
        EXPECT_EQ(countOfType(k, "KeyCap"), 0) << "no key caps before a key is pressed";
        const std::string asked = askedCountry(k, c.stem == std::string("sixCountry"));
        ASSERT_FALSE(asked.empty());

        ASSERT_TRUE(k.ok("key 9"));  // no answer bears it
        EXPECT_EQ(k.accuracy(), "0");
        const auto caps = keyCaps(k);
        ASSERT_EQ(caps.size(), c.answers);
        std::string wrongDigit;
        for (const auto& [country, digit] : caps) {
            if (country != asked && wrongDigit.empty())
                wrongDigit = digit;
        }
        ASSERT_TRUE(k.ok("key " + wrongDigit));
        EXPECT_EQ(k.rounds(), "0");
        ASSERT_TRUE(k.ok("key " + caps.at(asked)));
        EXPECT_EQ(k.rounds(), "1");
        EXPECT_EQ(k.accuracy(), "50");
    }
}

// A digit answers where the player looks: the ripple and the hint banner of a wrong answer
// come at the button or flag it pressed, not where the mouse was left.
TEST(KeyboardScenario, DigitAnswersShowTheirRippleAndHintAtTheAnswer) {
    for (const std::string stem : {"sixCountry", "guessFour"}) {
        SCOPED_TRACE(stem);
        const std::string name = "digit-at-" + stem;
        std::filesystem::create_directories(Keyboard::dirFor(name));
        engine::ConfigFile settings;
        settings.setValue("settings", "showHint", true);
        ASSERT_TRUE(settings.save(Keyboard::dirFor(name) / "config.cfg",
                                  game::settingsPassphrase()));
        Keyboard k(name);
        const bool six = stem == "sixCountry";
        ASSERT_TRUE(k.openEurope(stem, six ? "sixCountry" : "fourGuessCountry"));
        ASSERT_TRUE(k.ok("key 9"));  // the key caps come with the first key
        // The mouse rests far from every answer.
        ASSERT_TRUE(k.ok("move 530 300"));
        const std::string asked = askedCountry(k, six);
        ASSERT_FALSE(asked.empty());
        std::string digit, country;
        for (const auto& [c, d] : keyCaps(k)) {
            if (c != asked && digit.empty()) {
                digit = d;
                country = c;
            }
        }
        ASSERT_FALSE(digit.empty());
        // The answer's centre, in window pixels, before the press moves anything.
        double x = 0, y = 0;
        const auto before = k.dump();
        for (const auto& n : before["nodes"]) {
            if (n.value("country", "") == country &&
                n.value("type", "") == (six ? "ButtonSmall" : "FlagNode2d")) {
                x = double(n["rect"][0]) + double(n["rect"][2]) / 2;
                y = double(n["rect"][1]) + double(n["rect"][3]) / 2;
            }
        }
        ASSERT_GT(x, 0.0);
        ASSERT_TRUE(k.ok("key " + digit));
        if (six) {
            bool same = false;
            const auto buttons = k.dump("UI/Scene/guessFlag");
            for (const auto& n : buttons["nodes"]) {
                if (n.value("country", "") == country && n.contains("ripple")) {
                    EXPECT_NEAR(double(n["ripple"][0]), x, 1.0);
                    EXPECT_NEAR(double(n["ripple"][1]), y, 1.0);
                    same = true;
                }
            }
            EXPECT_TRUE(same) << "the pressed button is listed";
        }
        int banners = 0;
        const auto after = k.dump();
        for (const auto& n : after["nodes"]) {
            if (n.value("type", "") != "FlagDetailBanner2")
                continue;
            ++banners;
            EXPECT_NEAR(double(n["rect"][0]), x, 2.0) << "the hint banner stands at the answer";
            EXPECT_NEAR(double(n["rect"][1]), y, 2.0);
        }
        EXPECT_EQ(banners, 1);
    }
}

// On the screens that type their answers the arrows move the map; where the cursor answers,
// Shift and an arrow do.
TEST(KeyboardScenario, ArrowsPanAndPlusMinusZoomTheMap) {
    {
        Keyboard k("camera-name");
        ASSERT_TRUE(k.openEurope("countryName", "countryByName"));
        ASSERT_TRUE(k.ok("wait 1"));
        const auto start = k.camera();
        ASSERT_TRUE(k.ok("key Shift+Right"));
        ASSERT_TRUE(k.ok("wait 1"));
        EXPECT_GT(k.camera()["x"].get<double>(), start["x"].get<double>() + 5.0);
    }
    Keyboard k("camera");
    ASSERT_TRUE(k.openEurope("capitalCountry", "capitalCountry"));
    ASSERT_TRUE(k.ok("wait 1"));  // the start glide ends
    const auto start = k.camera();
    ASSERT_TRUE(k.ok("key Right"));
    ASSERT_TRUE(k.ok("wait 1"));
    const auto right = k.camera();
    EXPECT_GT(right["x"].get<double>(), start["x"].get<double>() + 5.0);
    ASSERT_TRUE(k.ok("key Up"));
    ASSERT_TRUE(k.ok("wait 1"));
    EXPECT_LT(k.camera()["z"].get<double>(), right["z"].get<double>() - 5.0) << "Up looks north";

    const double height = k.camera()["height"];
    ASSERT_TRUE(k.ok("key Plus"));
    ASSERT_TRUE(k.ok("wait 0.5"));
    const double nearer = k.camera()["height"];
    EXPECT_LT(nearer, height);
    ASSERT_TRUE(k.ok("key Minus"));
    ASSERT_TRUE(k.ok("wait 0.5"));
    EXPECT_GT(k.camera()["height"].get<double>(), nearer);
}

}  // namespace
