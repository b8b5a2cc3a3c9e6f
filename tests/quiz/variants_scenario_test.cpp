#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/menus/menu_text.hpp"
#include "tests/support/driver_process.hpp"

namespace {

using testing_support::DriverProcess;

const std::string kGrid1 = "resizeCont/layout/mainButtons/centerBox/grid1/";
const std::string kModes = "resizeCont/layout/mainButtons/centrContainer/grid/";
const std::string kName = "UI/Scene/countryNameLabel/card/labName";
const std::string kRounds = "UI/Scene/timePanel/card/row/allRound";
const std::string kEuropeProgress = kGrid1 + "contEUR/progressBox/progress";

// The European records of the data file, for reading the answer off a capital or a flag.
struct Europe {
    std::map<std::string, std::string> byCapital;
    std::map<std::string, std::string> byFlagPath;
    std::map<std::string, std::string> capitalOf;
};

const Europe& europe() {
    static const Europe e = [] {
        Europe out;
        std::ifstream in(ATLASTAP_SOURCE_DIR "/assets/json/map3d.json");
        const auto data = nlohmann::json::parse(in);
        for (const auto& [key, r] : data.items()) {
            if (r.value("cont", "") != "Europe")
                continue;
            out.byCapital[r.value("cap", "")] = key;
            out.byFlagPath["img/flag/" + r.value("fName", "") + ".png"] = key;
            out.capitalOf[key] = r.value("cap", "");
        }
        return out;
    }();
    return e;
}

class Session {
public:
    Session(const std::filesystem::path& dir, int seed)
        : process_(ATLASTAP_DRIVE_EXE,
                   {"--headless", "--data-dir", dir.string(), "--seed", std::to_string(seed)}) {}

    bool ok(const std::string& command) { return process_.send(command).ok(); }
    void send(const std::string& command) { process_.send(command); }
    nlohmann::json dump(const std::string& path = {}) { return process_.dump(path); }
    std::string screen() { return dump("").value("screen", ""); }
    std::optional<std::string> text(const std::string& path) {
        const auto d = dump(path);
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
    bool waitForScreen(const std::string& name) {
        for (int i = 0; i < 100; ++i) {
            if (screen() == name)
                return true;
            send("wait 0.1");
        }
        return false;
    }

private:
    DriverProcess process_;
};

// What each mode's card asks, read off the screen as a player would see it.
std::string askedCountry(Session& s, const std::string& screen) {
    if (screen == "flagCountry") {
        const auto d = s.dump("UI/Scene/flagsGuess/PosFlag");
        for (const auto& n : d["nodes"]) {
            if (n.value("name", "") != "flag" || !n.contains("texture"))
                continue;
            const auto it = europe().byFlagPath.find(n["texture"].get<std::string>());
            if (it != europe().byFlagPath.end())
                return it->second;
        }
        return {};
    }
    const std::string shown = s.text(kName).value_or("");
    if (screen == "capitalCountry") {
        const auto it = europe().byCapital.find(shown);
        return it == europe().byCapital.end() ? std::string{} : it->second;
    }
    return shown;
}

std::string colourOf(Session& s, const std::string& key) {
    const std::string path = "continentBase/map/" + key;
    const auto d = s.dump(path);
    const auto* n = DriverProcess::node(d, path);
    if (!n || !n->contains("params"))
        return {};
    return (*n)["params"].value("ColorMapMult", "");
}

struct VariantCase {
    const char* screen;
    const char* stem;
};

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
    {
        Session s(dir_, 5);
        ASSERT_TRUE(s.waitForScreen("mainMenu"));
        EXPECT_EQ(s.text(kEuropeProgress), "0 %");
        ASSERT_TRUE(s.ok("tap-node " + kGrid1 + "contEUR/EUR"));
        ASSERT_TRUE(s.waitForScreen("menuType"));
        ASSERT_TRUE(s.ok("tap-node " + kModes + stem + "/butMain"));
        s.send("wait 0.2");
        ASSERT_TRUE(s.ok("tap-node " + kModes + stem + "/difficulty/ButtonEasy"));
        ASSERT_TRUE(s.waitForScreen(screen));
        s.send("frames 2");
        const int rounds = std::stoi(s.text(kRounds).value_or("0"));
        ASSERT_GT(rounds, 2);

        if (screen == "flagCountry") {
            EXPECT_FALSE(DriverProcess::node(s.dump(), "UI/Scene/countryNameLabel"))
                << "the flag screen has no name card";
        }
        int round = 0;
        for (int guard = 0; guard < 3 * rounds && s.screen() == screen && round < rounds; ++guard) {
            const std::string key = askedCountry(s, screen);
            ASSERT_FALSE(key.empty()) << "round " << round + 1 << ": cannot read the card";
            if (screen == "capitalCountry") {
                EXPECT_EQ(s.text(kName), europe().capitalOf.at(key));
            }
            if (screen == "flagCountry") {
                int cards = 0;
                const auto place = s.dump("UI/Scene/flagsGuess/PosFlag");
                for (const auto& n : place["nodes"]) {
                    for (const auto& tag : n["tags"])
                        cards += tag == "flagShow" ? 1 : 0;
                }
                EXPECT_EQ(cards, 1) << "round " << round + 1;
            }
            if (round == 0) {
                const std::string wrong = key == "France" ? "Spain" : "France";
                ASSERT_TRUE(s.ok("tap-country " + wrong));
                s.send("wait 0.1");
            }
            ASSERT_TRUE(s.ok("tap-country " + key)) << key;
            ++round;
            if (screen == "blastCountry" && round <= 2) {
                s.send("wait 1");
                // After one wrong tap the light grey of "c2d15b", then the dark grey of
                // "8aba2a" for a country found at the first tap.
                EXPECT_EQ(colourOf(s, key), round == 1 ? "a5a5a5ff" : "7a7a7aff") << key;
            } else {
                s.send("wait 0.4");
            }
        }
        EXPECT_EQ(round, rounds);
        ASSERT_TRUE(s.waitForScreen("endLevel"));
        s.send("frames 2");
        expected = std::llround(100.0 / (rounds + 1) * rounds);
        EXPECT_EQ(s.text(s.find("scoreLabel", "Label")), std::to_string(expected) + " %");
        ASSERT_TRUE(s.ok("tap-node " + s.find("ButtonBack", "Button")));
        ASSERT_TRUE(s.waitForScreen("mainMenu"));
        EXPECT_EQ(s.text(kEuropeProgress),
                  game::menus::text::progressText(static_cast<double>(expected)));
    }
    Session again(dir_, 6);
    ASSERT_TRUE(again.waitForScreen("mainMenu"));
    EXPECT_EQ(again.text(kEuropeProgress),
              game::menus::text::progressText(static_cast<double>(expected)));
    ASSERT_TRUE(again.ok("tap-node " + kGrid1 + "contEUR/EUR"));
    ASSERT_TRUE(again.waitForScreen("menuType"));
    EXPECT_EQ(again.text(kModes + stem + "/difficulty/ButtonEasy/easyLabel"),
              "Easy " + std::to_string(expected) + "%");
}

INSTANTIATE_TEST_SUITE_P(MapTapModes, VariantScenario,
                         ::testing::Values(VariantCase{"blastCountry", "blastCountry"},
                                           VariantCase{"capitalCountry", "capitalCountry"},
                                           VariantCase{"flagCountry", "flagCountry"}),
                         [](const auto& info) { return std::string(info.param.screen); });

}  // namespace
