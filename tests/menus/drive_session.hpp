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
    // With the driver of this build (programs that define ATLASTAP_DRIVE_EXE).
    DriveSession(const std::filesystem::path& dataDir, std::vector<std::string> extraArgs = {});
    // The same with another build of the driver (an installed one).
    DriveSession(const std::filesystem::path& driver, const std::filesystem::path& dataDir,
                 std::vector<std::string> extraArgs);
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
    // Answers every card of the country-by-name level on screen, with one wrong tap first in
    // round 1 when asked. The number of rounds, or -1 when a tap failed.
    int playCountryByName(bool wrongTapFirst = true);

    static constexpr const char* kCardName = "UI/Scene/countryNameLabel/card/labName";
    static constexpr const char* kRounds = "UI/Scene/timePanel/card/row/allRound";

private:
    int toChild_ = -1;
    FILE* fromChild_ = nullptr;
    int pid_ = -1;
};

// Paths of the main menu's continent grid, the mode menu's mode grid and the quiz screen.
inline const std::string kGrid1 = "resizeCont/layout/mainButtons/centerBox/grid1/";
inline const std::string kModes = "resizeCont/layout/mainButtons/centrContainer/grid/";
inline const std::string kQuizName = DriveSession::kCardName;
inline const std::string kRounds = DriveSession::kRounds;

// From the main menu to the first card of a mode of Europe; false when a step failed.
bool openLevel(DriveSession& drive, const std::string& stem, const std::string& difficulty);

}  // namespace menus_test
