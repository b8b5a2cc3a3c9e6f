#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace menus_test {

// One run of the scripted driver, fed a command at a time: each send() returns the lines the
// driver printed for that command, its closing "ok" or "error: ..." included.
class DriveSession {
public:
    DriveSession(const std::filesystem::path& dataDir, std::vector<std::string> extraArgs = {});
    ~DriveSession();
    DriveSession(const DriveSession&) = delete;
    DriveSession& operator=(const DriveSession&) = delete;

    std::vector<std::string> send(const std::string& command);
    // True when the command ended with "ok".
    bool ok(const std::string& command);
    nlohmann::json dump(const std::string& path = "");
    std::string screen();
    // The text of the control at a path of the current screen; empty when there is none.
    std::optional<std::string> text(const std::string& path);
    // Runs `wait` steps of `seconds` until the screen is `name` (at most `tries` of them).
    bool waitForScreen(const std::string& name, double seconds = 0.1, int tries = 100);

private:
    int toChild_ = -1;
    FILE* fromChild_ = nullptr;
    int pid_ = -1;
};

// Paths of the main menu's continent grid, the mode menu's mode grid and the quiz screen.
inline const std::string kGrid1 = "resizeCont/layout/mainButtons/centerBox/grid1/";
inline const std::string kModes = "resizeCont/layout/mainButtons/centrContainer/grid/";
inline const std::string kQuizName = "UI/Scene/countryNameLabel/card/labName";
inline const std::string kRounds = "UI/Scene/timePanel/card/row/allRound";

// From the main menu to the first card of a mode of Europe.
void openLevel(DriveSession& drive, const std::string& stem, const std::string& difficulty);
// Answers every card of a country-by-name level, with one wrong tap first in round 1.
// Returns the number of rounds.
int playCountryByName(DriveSession& drive);

}  // namespace menus_test
