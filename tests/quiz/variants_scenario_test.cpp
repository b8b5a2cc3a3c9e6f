/*
 * Plays the quiz from outside: each test starts the game's driver program, sends it text commands
 * for taps and waits, and reads the results out of JSON dumps of the screen. Session wraps one
 * running program. The helpers above it open a level, read what the card asks and give a right or
 * wrong answer in the way the mode wants. What a capital or flag belongs to comes from the game's
 * own data file. Stored progress and settings live in a data directory, so the tests of stored
 * values end one Session before they start the next on the same directory.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/menus/menu_text.hpp"
#include "tests/quiz/scenario_paths.hpp"
#include "tests/support/driver_process.hpp"

namespace {

using testing_support::DriverProcess;
using quiz_scenario::kGrid1;
using quiz_scenario::kModes;
using quiz_scenario::kName;

const std::string kRounds = "UI/Scene/timePanel/card/row/allRound";
const std::string kEuropeProgress = kGrid1 + "contEUR/progressBox/progress";
// Parent of the six-countries answer buttons, which choices() picks out by their type.
const std::string kButtons = "UI/Scene/guessFlag";
// Layer of the floating flags. flagPoint() also looks for the last part of this path as a literal,
// to tell flags from screen controls, so the two must change together.
const std::string kFlags = "UI/Scene/flags3d";

// The European records of the data file, for reading the answer off a capital or a flag.
struct Europe {
    // Capital to country key. When two records share a capital, the one read later replaces the
    // earlier.
    std::map<std::string, std::string> byCapital;
    // Texture path to country key, in the exact form in which the dump gives a flag's texture.
    std::map<std::string, std::string> byFlagPath;
    // Country key to capital, the way back, to check a card against the country read off it.
    std::map<std::string, std::string> capitalOf;
};

const Europe& europe() {
    // Parsed once, on the first call, and shared by the tests of this process. A file that cannot
    // be opened or parsed makes the parse throw, so the calling test fails instead of working with
    // empty maps.
    static const Europe e = [] {
        Europe out;
        std::ifstream in(ATLASTAP_SOURCE_DIR "/assets/json/map3d.json");
        const auto data = nlohmann::json::parse(in);
        for (const auto& [key, r] : data.items()) {
            if (r.value("cont", "") != "Europe")
                continue;
            out.byCapital[r.value("cap", "")] = key;
            // The whole path is the key, because the lookup compares it as one string: an "fName"
            // of "X" is stored as "img/flag/X.webp".
            out.byFlagPath["img/flag/" + r.value("fName", "") + ".webp"] = key;
            out.capitalOf[key] = r.value("cap", "");
        }
        return out;
    }();
    return e;
}

// One run of the driver program on a data directory. Two Sessions one after the other on the same
// directory stand for a restart of the game.
class Session {
public:
    // The seed is passed on to the program, so a test names the run it wants; `extra` holds
    // further options, such as the locale, and goes after the fixed ones.
    Session(const std::filesystem::path& dir, int seed, std::vector<std::string> extra = {})
        : process_(ATLASTAP_DRIVE_EXE, args(dir, seed, std::move(extra))) {}

    bool ok(const std::string& command) { return process_.send(command).ok(); }
    // For waits and gestures whose result is not looked at; a failed command goes unnoticed here,
    // so steps that must work go through ok().
    void send(const std::string& command) { process_.send(command); }
    nlohmann::json dump(const std::string& path = {}) { return process_.dump(path); }
    std::string screen() { return dump("").value("screen", ""); }
    // Empty when the object is missing or carries no text. Compared with a string in EXPECT_EQ,
    // that is a plain mismatch, so a missing label fails the check and does not crash the test.
    std::optional<std::string> text(const std::string& path) {
        const auto d = dump(path);
        // The node is a pointer into `d`, so the dump has to stay alive until the text has been
        // copied out.
        const auto* n = DriverProcess::node(d, path);
        if (!n || !n->contains("text"))
            return std::nullopt;
        return (*n)["text"].get<std::string>();
    }
    // The path of the first object of the screen with this name and type: the end screen's
    // layout may change, its names do not.
    std::string find(const std::string& name, const std::string& type) {
        const auto d = dump();
        for (const auto& n : d["nodes"]) {
            if (n.value("name", "") == name && n.value("type", "") == type)
                return n["path"];
        }
        return {};
    }
    // Looks before it waits, so a screen that is already up costs no time. It gives up after 100
    // waits of 0.1 s, about 10 s in all, and leaves it to the caller to fail the test.
    bool waitForScreen(const std::string& name) {
        for (int i = 0; i < 100; ++i) {
            if (screen() == name)
                return true;
            send("wait 0.1");
        }
        return false;
    }

private:
    // Static because it runs in the initialiser of process_, before the Session is complete.
    static std::vector<std::string> args(const std::filesystem::path& dir, int seed,
                                         std::vector<std::string> extra) {
        std::vector<std::string> out{"--headless", "--data-dir", dir.string(), "--seed",
                                     std::to_string(seed)};
        out.insert(out.end(), extra.begin(), extra.end());
        return out;
    }

    DriverProcess process_;
};

// From the main menu to the first card of an easy level of Europe, as a touch player goes.
bool openEurope(Session& s, const std::string& stem, const std::string& screen) {
    // The order matters: the conditions run from left to right, and the continent is tapped only
    // once the main menu is up. Any refused tap or missed screen ends the walk with false.
    if (!s.waitForScreen("mainMenu") || !s.ok("tap-node " + kGrid1 + "contEUR/EUR") ||
        !s.waitForScreen("menuType")) {
        return false;
    }
    if (stem == "sixCountry" || stem == "guessFour") {
        // The last modes are further down the list.
        s.send("drag 270 850 270 250 12");
        s.send("wait 1.5");
    }
    if (!s.ok("tap-node " + kModes + stem + "/butMain"))
        return false;
    // The tap on the mode's main button opens its difficulty buttons; they get a moment before
    // "easy" is tapped.
    s.send("wait 0.2");
    return s.ok("tap-node " + kModes + stem + "/difficulty/ButtonEasy") && s.waitForScreen(screen);
}

// The answer buttons or floating flags of the screen, as the dump lists them.
std::vector<nlohmann::json> choices(Session& s, const std::string& layer, const std::string& type) {
    std::vector<nlohmann::json> out;
    const auto d = s.dump(layer);
    for (const auto& n : d["nodes"]) {
        if (n.value("type", "") == type && n.value("visible", false))
            out.push_back(n);
    }
    return out;
}

// True only while the country's highlight animation is running. A country without such a player
// counts as not blinking.
bool blinking(Session& s, const std::string& key) {
    const std::string path = "continentBase/map/" + key + "/AnimationPlayer";
    const auto d = s.dump(path);
    const auto* n = DriverProcess::node(d, path);
    return n && n->value("animation", "") == "colorHint" && n->value("playing", false);
}

// What each mode's card asks, read off the screen as a player would see it.
std::string askedCountry(Session& s, const std::string& screen) {
    if (screen == "sixCountry") {
        // The named country blinks on the map; it is one of the six.
        for (const auto& b : choices(s, kButtons, "ButtonSmall")) {
            const std::string key = b.value("country", "");
            if (blinking(s, key))
                return key;
        }
        return {};
    }
    if (screen == "flagCountry") {
        const auto d = s.dump("UI/Scene/flagsGuess/PosFlag");
        for (const auto& n : d["nodes"]) {
            if (n.value("name", "") != "flag" || !n.contains("texture"))
                continue;
            // The card holds a picture and no name, so the country is found from the picture's
            // path. A texture outside the European records is passed over.
            const auto it = europe().byFlagPath.find(n["texture"].get<std::string>());
            if (it != europe().byFlagPath.end())
                return it->second;
        }
        return {};
    }
    // For the modes not handled above, the label's "text" is the country key itself; only the
    // capital mode needs the lookup below.
    const std::string shown = s.text(kName).value_or("");
    if (screen == "capitalCountry") {
        const auto it = europe().byCapital.find(shown);
        return it == europe().byCapital.end() ? std::string{} : it->second;
    }
    return shown;
}

// The colour the map draws the country with, as a hex string like "a5a5a5ff". Empty when the
// country or its parameters are not in the dump, which matches no expected colour.
std::string colourOf(Session& s, const std::string& key) {
    const std::string path = "continentBase/map/" + key;
    const auto d = s.dump(path);
    const auto* n = DriverProcess::node(d, path);
    if (!n || !n->contains("params"))
        return {};
    return (*n)["params"].value("ColorMapMult", "");
}

using Point = std::array<double, 2>;

// Whether a point lies in the parallelogram of four corners (as the dump gives a flag's).
bool inside(const nlohmann::json& corners, Point p) {
    // Corner 0 is the origin, and corners 1 and 3 end the two sides that start there; corner 2
    // follows from them and is not read.
    const double ox = corners[0][0], oy = corners[0][1];
    const double ux = double(corners[1][0]) - ox, uy = double(corners[1][1]) - oy;
    const double vx = double(corners[3][0]) - ox, vy = double(corners[3][1]) - oy;
    const double det = ux * vy - uy * vx;
    // A flag squeezed to a line has no area, so it covers nothing, and the division below is
    // avoided.
    if (std::abs(det) < 1e-9)
        return false;
    // Solves p = origin + a * u + b * v by Cramer's rule; the point is inside when both shares lie
    // between 0 and 1. With corners (0,0), (4,0), (4,2), (0,2) and p = (1,1), det is 8, a is 2 / 8
    // = 0.25 and b is 4 / 8 = 0.5, so p is inside.
    const double a = ((p[0] - ox) * vy - (p[1] - oy) * vx) / det;
    const double b = (ux * (p[1] - oy) - uy * (p[0] - ox)) / det;
    return a > 0.0 && a < 1.0 && b > 0.0 && b < 1.0;
}

// The rectangle is x, y, width, height. Its edges count as inside, so a point on the border of a
// control is refused too.
bool inRect(const nlohmann::json& rect, Point p) {
    return p[0] >= double(rect[0]) && p[1] >= double(rect[1]) &&
           p[0] <= double(rect[0]) + double(rect[2]) && p[1] <= double(rect[1]) + double(rect[3]);
}

// A point of the flag of `key` that no flag drawn over it covers and no control of the screen
// takes; the player zooms in on crowded flags until there is one.
std::optional<Point> flagPoint(Session& s, const std::string& key) {
    std::vector<nlohmann::json> blockers;
    // The controls are read once, before the zooming, while the flags are read again on each pass
    // because zooming moves them.
    const auto d = s.dump("UI/Scene");
    for (const auto& n : d["nodes"]) {
        const std::string path = n.value("path", "");
        if (path.find("flags3d") == std::string::npos && n.contains("rect") &&
            n.value("visible", false) &&
            (n.value("type", "") == "Button" || n.value("name", "") == "card" ||
             n.value("type", "") == "Slider")) {
            blockers.push_back(n["rect"]);
        }
    }
    for (int zoom = 0; zoom < 4; ++zoom) {
        const auto flags = choices(s, kFlags, "FlagNode2d");
        // Without a flag of `key` in the list no wheel command is sent, and the result is empty
        // after four looks.
        for (std::size_t i = 0; i < flags.size(); ++i) {
            if (flags[i]["country"] != key)
                continue;
            const auto& c = flags[i]["corners"];
            // Tries 25 spots, the centre first and then others nearer the edges. Shares between 0
            // and 1 along both sides keep each spot on the flag even when it is drawn tilted: 0.5
            // and 0.5 give the middle of the parallelogram.
            for (double a : {0.5, 0.3, 0.7, 0.15, 0.85}) {
                for (double b : {0.5, 0.3, 0.7, 0.15, 0.85}) {
                    const Point p{double(c[0][0]) + a * (double(c[1][0]) - double(c[0][0])) +
                                      b * (double(c[3][0]) - double(c[0][0])),
                                  double(c[0][1]) + a * (double(c[1][1]) - double(c[0][1])) +
                                      b * (double(c[3][1]) - double(c[0][1]))};
                    bool free = true;
                    // Only flags later in the list can cover this one, so the check starts behind
                    // it.
                    for (std::size_t j = i + 1; j < flags.size(); ++j)
                        free = free && !inside(flags[j]["corners"], p);
                    for (const auto& r : blockers)
                        free = free && !inRect(r, p);
                    if (free)
                        return p;
                }
            }
            const auto& r = flags[i]["rect"];
            // Reached when all 25 spots are taken. The zoom is aimed at the top left corner of the
            // flag's rectangle, and the next pass measures everything afresh.
            s.send("wheel " + std::to_string(int(double(r[0]))) + " " +
                   std::to_string(int(double(r[1]))) + " 2");
            s.send("wait 0.3");
        }
    }
    return std::nullopt;
}

// Answers the card with the country `key`, as the mode lets the player.
bool answerWith(Session& s, const std::string& screen, const std::string& key) {
    if (screen == "sixCountry") {
        for (const auto& b : choices(s, kButtons, "ButtonSmall")) {
            if (b["country"] == key)
                return s.ok("tap-node " + b["path"].get<std::string>() + "/but");
        }
        return false;
    }
    if (screen == "fourGuessCountry") {
        const auto p = flagPoint(s, key);
        // The driver gets whole numbers, so the spot is rounded to the nearest one.
        return p && s.ok("tap " + std::to_string(std::lround((*p)[0])) + " " +
                         std::to_string(std::lround((*p)[1])));
    }
    return s.ok("tap-country " + key);
}

// A wrong answer the mode offers on the present card.
std::string wrongChoice(Session& s, const std::string& screen, const std::string& key) {
    const std::string layer = screen == "sixCountry" ? kButtons : kFlags;
    const std::string type = screen == "sixCountry" ? "ButtonSmall" : "FlagNode2d";
    if (screen == "sixCountry" || screen == "fourGuessCountry") {
        for (const auto& c : choices(s, layer, type)) {
            if (c["country"] != key)
                return c["country"];
        }
        return {};
    }
    return key == "France" ? "Spain" : "France";
}

struct VariantCase {
    // Name the dump gives the quiz screen; it also names the test case and its data directory.
    const char* screen;
    // Name of the mode's entry in the menu list, which can differ from the screen's, as
    // "guessFour" does from "fourGuessCountry".
    const char* stem;
};

// Gives each case a data directory of its own, named after the process and the screen, so runs
// side by side do not see each other's progress. It is emptied before the test as well as after,
// since a run that was cut short may have left results under the same process number.
class VariantScenario : public ::testing::TestWithParam<VariantCase> {
protected:
    VariantScenario()
        : dir_(std::filesystem::temp_directory_path() /
               ("atlastap-quiz-" + std::to_string(::getpid()) + "-" + GetParam().screen)) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~VariantScenario() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path dir_;
};

// A whole easy level of Europe through the menus, one wrong tap first in round 1, with the
// mode's own checks along the way; the best shows after a restart with the same settings.
TEST_P(VariantScenario, LevelOfEuropePlayedToTheEndIsStoredAndShownAfterARestart) {
    const std::string screen = GetParam().screen;
    const std::string stem = GetParam().stem;
    long long expected = 0;
    std::string shownTime;
    {
        Session s(dir_, 5);
        ASSERT_TRUE(s.waitForScreen("mainMenu"));
        // An empty data directory means no progress yet, the starting point for the comparison
        // after the level.
        EXPECT_EQ(s.text(kEuropeProgress), "0 %");
        ASSERT_TRUE(openEurope(s, stem, screen));
        // The six-countries highlight starts 0.3 s into the card.
        s.send(screen == "sixCountry" ? "wait 0.4" : "frames 2");
        // An unreadable label becomes "0", which fails the next check with a clear message where
        // std::stoi would throw on an empty text.
        const int rounds = std::stoi(s.text(kRounds).value_or("0"));
        ASSERT_GT(rounds, 2);

        if (screen == "flagCountry") {
            EXPECT_FALSE(DriverProcess::node(s.dump(), "UI/Scene/countryNameLabel"))
                << "the flag screen has no name card";
        }
        int round = 0;
        // Ends early when the game leaves the quiz screen; the count of rounds after the loop then
        // shows the difference.
        for (int guard = 0; guard < 3 * rounds && s.screen() == screen && round < rounds; ++guard) {
            const std::string key = askedCountry(s, screen);
            ASSERT_FALSE(key.empty()) << "round " << round + 1 << ": cannot read the card";
            // Goes from capital to country and back, which would fail for a capital that two
            // records share.
            if (screen == "capitalCountry") {
                EXPECT_EQ(s.text(kName), europe().capitalOf.at(key));
            }
            if (screen == "flagCountry") {
                // Exactly one card may carry the tag: a second would mean that the card of the
                // round before is still there.
                int cards = 0;
                const auto place = s.dump("UI/Scene/flagsGuess/PosFlag");
                for (const auto& n : place["nodes"]) {
                    for (const auto& tag : n["tags"])
                        cards += tag == "flagShow" ? 1 : 0;
                }
                EXPECT_EQ(cards, 1) << "round " << round + 1;
            }
            if (screen == "sixCountry") {
                EXPECT_EQ(choices(s, kButtons, "ButtonSmall").size(), 6u);
            }
            if (screen == "fourGuessCountry") {
                EXPECT_EQ(choices(s, kFlags, "FlagNode2d").size(), 4u) << "round " << round + 1;
            }
            // The only mistake of the level. The same card is then answered rightly, so the level
            // ends with one attempt more than it has rounds.
            if (round == 0) {
                const std::string wrong = wrongChoice(s, screen, key);
                ASSERT_FALSE(wrong.empty());
                ASSERT_TRUE(answerWith(s, screen, wrong)) << wrong;
                s.send("wait 0.1");
            }
            ASSERT_TRUE(answerWith(s, screen, key)) << key;
            ++round;
            // `round` is already counted up here, so 1 is the card with the wrong tap and 2 the
            // first one found at once; these two cover both colours.
            if (screen == "blastCountry" && round <= 2) {
                s.send("wait 1");
                // After one wrong tap the light grey of "c2d15b", then the dark grey of
                // "8aba2a" for a country found at the first tap.
                EXPECT_EQ(colourOf(s, key), round == 1 ? "a5a5a5ff" : "7a7a7aff") << key;
            } else {
                // Past the four-flags wait of 0.5 s and the highlight's 0.3 s.
                s.send(screen == "sixCountry" || screen == "fourGuessCountry" ? "wait 0.6"
                                                                              : "wait 0.4");
            }
        }
        EXPECT_EQ(round, rounds);
        ASSERT_TRUE(s.waitForScreen("endLevel"));
        s.send("frames 2");
        // One attempt too many, so `rounds` of `rounds + 1` were right. With 10 rounds that is 100
        // / 11 * 10 = 90.9, shown as 91 %.
        expected = std::llround(100.0 / (rounds + 1) * rounds);
        EXPECT_EQ(s.text(s.find("scoreLabel", "Label")), std::to_string(expected) + " %");
        shownTime = s.text(s.find("tameLabel", "Label")).value_or("");
        ASSERT_TRUE(s.ok("tap-node " + s.find("ButtonBack", "Button")));
        ASSERT_TRUE(s.waitForScreen("mainMenu"));
        // The main menu must show the new best at once, in the same run, before the restart checks
        // that it was stored.
        EXPECT_EQ(s.text(kEuropeProgress),
                  game::menus::text::progressText(static_cast<double>(expected)));
    }
    // Another seed on the same directory: what matches now comes from the stored data and not from
    // a repeated run.
    Session again(dir_, 6);
    ASSERT_TRUE(again.waitForScreen("mainMenu"));
    EXPECT_EQ(again.text(kEuropeProgress),
              game::menus::text::progressText(static_cast<double>(expected)));
    ASSERT_TRUE(again.ok("tap-node " + kGrid1 + "contEUR/EUR"));
    ASSERT_TRUE(again.waitForScreen("menuType"));
    // Under the accuracy, the level's time as the end screen showed it, to the whole second:
    // "Time  0:13.4" there is "0:13" here.
    ASSERT_TRUE(shownTime.starts_with("Time  ") && shownTime.size() > 8) << shownTime;
    // Cuts the 6 characters of "Time  " from the front and the 2 of the tenths from the end. "Time
    // 0:13.4" has 12 characters, so 12 - 8 = 4 are kept from position 6, "0:13". The length check
    // above keeps the subtraction from wrapping round.
    EXPECT_EQ(
        again.text(kModes + stem + "/difficulty/ButtonEasy/easyLabel"),
        "Easy " + std::to_string(expected) + "%\n" + shownTime.substr(6, shownTime.size() - 8));
}

// A quick second tap on the right button of six countries lands on the next card's button in
// the same place: it must be no answer at all, the next card's buttons take presses 0.5 s on.
TEST(SixCountriesScenario, QuickSecondTapOnTheRightButtonIsNoAttempt) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("atlastap-six-double-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (int seed : {3, 5, 8}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Session s(dir, seed);
        ASSERT_TRUE(openEurope(s, "sixCountry", "sixCountry"));
        // Past the 0.3 s after which the highlight starts; without it no country blinks and the
        // card cannot be read.
        s.send("wait 0.4");
        const std::string asked = askedCountry(s, "sixCountry");
        ASSERT_FALSE(asked.empty());
        std::string at;
        for (const auto& b : choices(s, kButtons, "ButtonSmall")) {
            if (b["country"] == asked) {
                const auto& r = b["rect"];
                // The centre of the button as fixed coordinates, taken before the first tap: a
                // rectangle of 40, 600, 200, 60 gives "140 630". Tapping by node or country would
                // not hit the same place twice regardless of the card.
                at = std::to_string(std::lround(double(r[0]) + double(r[2]) / 2)) + " " +
                     std::to_string(std::lround(double(r[1]) + double(r[3]) / 2));
            }
        }
        ASSERT_FALSE(at.empty());
        ASSERT_TRUE(s.ok("tap " + at));
        // No wait between the taps, so the second arrives while the new card's buttons still
        // refuse presses.
        ASSERT_TRUE(s.ok("tap " + at));
        // One round done and a score still at 100: a counted second tap would have shown in one of
        // the two.
        EXPECT_EQ(s.text("UI/Scene/timePanel/card/row/currRound"), "1");
        EXPECT_EQ(s.text("UI/Scene/timePanel/card/row/scoreLabel"), "100")
            << "the second tap counted as an answer";
        // Long enough for the buttons to take presses again and for the new highlight to start,
        // which askedCountry() needs.
        s.send("wait 0.5");
        const std::string next = askedCountry(s, "sixCountry");
        ASSERT_FALSE(next.empty());
        ASSERT_TRUE(answerWith(s, "sixCountry", next));
        EXPECT_EQ(s.text("UI/Scene/timePanel/card/row/currRound"), "2") << "presses work again";
        EXPECT_EQ(s.text("UI/Scene/timePanel/card/row/scoreLabel"), "100");
    }
    std::filesystem::remove_all(dir);
}

// The back button during a level asks first: "keep playing" goes on with the level as it was,
// "leave" goes to the main menu.
TEST(LeaveScenario, BackButtonDuringALevelAsksBeforeItIsLeft) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("atlastap-leave-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        Session s(dir, 5);
        ASSERT_TRUE(openEurope(s, "countryName", "countryByName"));
        const std::string asked = s.text(kName).value_or("");
        // One right answer first, so that there is progress which "keep playing" could lose.
        ASSERT_TRUE(s.ok("tap-country " + asked));
        const std::string back = "UI/Scene/buttonBack/ButtonBack";
        const std::string buttons = "UI/Scene/confirmDialog/card/column/buttons/";
        ASSERT_TRUE(s.ok("tap-node " + back));
        s.send("wait 0.5");
        // The question lies over the quiz as part of its scene, so the screen's name does not
        // change while it is open.
        EXPECT_EQ(s.screen(), "countryByName");
        ASSERT_TRUE(s.ok("tap-node " + buttons + "ButtonCancel"));
        s.send("wait 0.2");
        EXPECT_EQ(s.screen(), "countryByName");
        EXPECT_EQ(s.text("UI/Scene/timePanel/card/row/currRound"), "1") << "the level goes on";
        // The same button must ask again after a cancelled question.
        ASSERT_TRUE(s.ok("tap-node " + back));
        s.send("wait 0.2");
        ASSERT_TRUE(s.ok("tap-node " + buttons + "ButtonConfirm"));
        EXPECT_TRUE(s.waitForScreen("mainMenu"));
    }
    std::filesystem::remove_all(dir);
}

// Cyrillic letters are two bytes in UTF-8, led by 0xD0 to 0xD3; a name of Latin letters has none.
bool cyrillicOnly(const std::string& name) {
    bool letters = false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c >= 0xD0 && c <= 0xD3) {
            letters = true;
            // Skips the second byte of the letter, which is 0x80 or above and would be taken for a
            // foreign letter below.
            ++i;
        } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80) {
            return false;
        }
    }
    // Digits, spaces and hyphens are allowed but are not enough: an empty name or "12" gives
    // false, as no Cyrillic letter was seen.
    return letters;
}

// A Russian player reads the capital on the card in Russian, and taps its country.
TEST(CapitalScenario, RussianCardShowsTheCapitalInCyrillic) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("atlastap-capital-ru-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        Session s(dir, 5, {"--locale", "ru_RU"});
        ASSERT_TRUE(s.waitForScreen("mainMenu"));
        ASSERT_TRUE(s.ok("tap-node " + kGrid1 + "contEUR/EUR"));
        ASSERT_TRUE(s.waitForScreen("menuType"));
        ASSERT_TRUE(s.ok("tap-node " + kModes + "capitalCountry/butMain"));
        s.send("wait 0.2");
        ASSERT_TRUE(s.ok("tap-node " + kModes + "capitalCountry/difficulty/ButtonEasy"));
        ASSERT_TRUE(s.waitForScreen("capitalCountry"));
        s.send("frames 2");
        for (int round = 0; round < 3; ++round) {
            const auto d = s.dump(kName);
            const auto* label = DriverProcess::node(d, kName);
            ASSERT_TRUE(label && label->contains("shown"));
            // "text" stays the untranslated capital, the one the data file knows, while "shown" is
            // what the player reads. The country is looked up by the first, the script is checked
            // on the second.
            const std::string capital = (*label)["text"];
            const std::string shown = (*label)["shown"];
            EXPECT_TRUE(cyrillicOnly(shown)) << capital << " shows as " << shown;
            const auto it = europe().byCapital.find(capital);
            ASSERT_NE(it, europe().byCapital.end()) << capital;
            ASSERT_TRUE(s.ok("tap-country " + it->second));
            s.send("wait 0.4");
        }
    }
    std::filesystem::remove_all(dir);
}

// The screen name serves as the name of the case; GoogleTest needs these to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(MapTapModes, VariantScenario,
                         ::testing::Values(VariantCase{"blastCountry", "blastCountry"},
                                           VariantCase{"capitalCountry", "capitalCountry"},
                                           VariantCase{"flagCountry", "flagCountry"},
                                           VariantCase{"sixCountry", "sixCountry"},
                                           VariantCase{"fourGuessCountry", "guessFour"}),
                         [](const auto& info) { return std::string(info.param.screen); });

// The style menu in a quiz as a player uses it: dropped open, a flat style chosen, closed by a
// press outside; the next start of the game draws the map in that style.
TEST(StyleMenuScenario, FlatStyleRecoloursTheMapIsStoredAndShownByTheNextRun) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("atlastap-quiz-style-" + std::to_string(::getpid()));
    // A style left behind in the directory would change the colour the first run is expected to
    // start with.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string menu = "UI/Scene/menuDrop";
    // A failed ASSERT leaves only this lambda and the test body goes on, which is why the first
    // run checks the country's name right afterwards.
    auto openQuiz = [](Session& s) {
        ASSERT_TRUE(s.waitForScreen("mainMenu"));
        ASSERT_TRUE(s.ok("tap-node " + kGrid1 + "contEUR/EUR"));
        ASSERT_TRUE(s.waitForScreen("menuType"));
        ASSERT_TRUE(s.ok("tap-node " + kModes + "countryName/butMain"));
        s.send("wait 0.2");
        ASSERT_TRUE(s.ok("tap-node " + kModes + "countryName/difficulty/ButtonEasy"));
        ASSERT_TRUE(s.waitForScreen("countryByName"));
        s.send("frames 2");
    };
    std::string key;
    {
        Session s(dir, 5);
        openQuiz(s);
        key = s.text(kName).value_or("");
        ASSERT_FALSE(key.empty());
        EXPECT_EQ(colourOf(s, key), "ebd497ff") << "the first start's style";
        ASSERT_TRUE(s.ok("tap-node UI/Scene/ButtonMenuDrop"));
        s.send("wait 0.2");
        // The node is only tested for null, so it does not matter that the dump it points into is
        // a temporary.
        ASSERT_TRUE(DriverProcess::node(s.dump(menu), menu)) << "the menu dropped open";
        // "colorPal3": orange land on a dark sea.
        ASSERT_TRUE(s.ok("tap-node " + menu + "/layout/gridCol/colorPal3/button"));
        EXPECT_EQ(colourOf(s, key), "fe9929ff");
        ASSERT_TRUE(s.ok("tap 5 900"));
        s.send("wait 0.2");
        // The driver refuses to dump a path that is not there, so a failed command is the proof
        // that the menu is gone.
        EXPECT_FALSE(s.ok("dump " + menu)) << "a press outside closed it";
        EXPECT_EQ(colourOf(s, key), "fe9929ff") << "the choice stays";
    }
    Session again(dir, 6);
    openQuiz(again);
    // With another seed the card may ask for another country, so the name is read again before its
    // colour is compared.
    const std::string asked = again.text(kName).value_or("");
    EXPECT_EQ(colourOf(again, asked), "fe9929ff");
    std::filesystem::remove_all(dir);
}

}  // namespace
