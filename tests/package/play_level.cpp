// Plays one level with an installed driver: the main menu, Europe, country by name on easy,
// every card answered, the end screen and the progress back on the main menu.
#include <cstdio>
#include <filesystem>
#include <string>

#include "drive_session.hpp"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DRIVER DATA_DIR\n", argv[0]);
        return 2;
    }
    using menus_test::DriveSession;
    const std::string grid = "resizeCont/layout/mainButtons/centerBox/grid1/";
    const std::string modes = "resizeCont/layout/mainButtons/centrContainer/grid/";
    DriveSession drive(argv[1], argv[2], {});
    // Returns 1 so that a failed step can end main in one statement; exit code 2 is kept for wrong
    // usage.
    const auto fail = [](const char* what) {
        std::fprintf(stderr, "play: %s\n", what);
        return 1;
    };
    // The || chain stops at the first failure, so the card is tapped only once the main menu is
    // up.
    if (!drive.waitForScreen("mainMenu") || !drive.ok("tap-node " + grid + "contEUR/EUR") ||
        !drive.waitForScreen("menuType"))
        return fail("no mode menu after the Europe card");
    // The short wait separates the tap on the mode from the tap on its difficulty button.
    if (!drive.ok("tap-node " + modes + "countryName/butMain") || !drive.ok("wait 0.2") ||
        !drive.ok("tap-node " + modes + "countryName/difficulty/ButtonEasy"))
        return fail("the easy level of country by name did not open");
    const int rounds = drive.playCountryByName(false);
    if (rounds < 1)
        return fail("the level was not played");
    if (!drive.waitForScreen("endLevel"))
        return fail("no end screen after the last card");
    drive.send("frames 2");
    // A label that can't be read becomes an empty string, which fails the comparison below like a
    // wrong score.
    const std::string score =
        drive.text("resizeCont/layout/body/main/scorePoints/column/scoreLabel").value_or("");
    if (score != "100 %")
        return fail(("the end screen shows " + score).c_str());
    if (!drive.ok("tap-node resizeCont/layout/body/buttons/ButtonBack") ||
        !drive.waitForScreen("mainMenu"))
        return fail("back did not lead to the main menu");
    const std::string progress =
        drive.text(grid + "contEUR/progressBox/progress").value_or("");
    // Only an unread label or "0 %" fails here; the exact percentage is not checked, just printed.
    if (progress == "0 %" || progress.empty())
        return fail("the main menu shows no progress for Europe");
    std::printf("played %d rounds of Europe; the end screen showed %s, the menu %s\n", rounds,
                score.c_str(), progress.c_str());
    return 0;
}
