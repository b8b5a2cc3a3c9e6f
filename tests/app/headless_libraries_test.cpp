#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/shell_command.hpp"

namespace {

using testing_support::runShell;

// A folder of its own for one driver run: its data folder and its script.
struct RunFolder {
    std::filesystem::path dir;
    explicit RunFolder(const std::string& name, const std::string& script)
        : dir(std::filesystem::temp_directory_path() /
              ("atlastap-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir / "data");
        std::ofstream(dir / "run.drive") << script;
    }
    ~RunFolder() { std::filesystem::remove_all(dir); }
    std::string driverArgs() const {
        return "--data-dir '" + (dir / "data").string() + "' '" + (dir / "run.drive").string() +
               "'";
    }
};

// A headless run (the tests, the driver, the benchmarks) loads none of the libraries of the
// window, the sound card or the network: each would add its own dependencies, dozens of them, to
// the loading at every start. A direct call into one of them, or a link to it, brings that back.
TEST(HeadlessLibraries, NoWindowSoundOrNetworkLibraryIsLoaded) {
    // A screen with a sound, the map and the screen that asks the network.
    const RunFolder run("libraries",
                        "open menuSettings\nframes 1\nopen mapPreview\nframes 1\n"
                        "open exploreMap3D\nframes 1\nquit\n");
    // The C library's loader names every library it opens when LD_DEBUG=files.
    const auto result = runShell("LD_DEBUG=files '" ATLASTAP_DRIVE_EXE "' --headless " +
                                 run.driverArgs() + " 2>&1 >/dev/null");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    ASSERT_NE(result.output.find("file=libc.so.6"), std::string::npos) << "no loader trace:\n"
                                                                       << result.output;
    for (const char* library : {"libSDL2-2.0.so", "libSDL2_mixer", "libcurl"}) {
        EXPECT_EQ(result.output.find(std::string("file=") + library), std::string::npos)
            << library << " was loaded";
    }
}

// libcurl is loaded by the first request; where it is missing or unusable, the encyclopedia
// button's request fails with a logged reason and the game plays on.
TEST(HeadlessLibraries, UnusableNetworkLibraryFailsTheRequestOnly) {
    const std::string banner = "UI/Scene/countryBanner/Pos/countryNameExplore/flag1/ButtonDetail";
    const std::string wiki = "UI/Scene/banners/flagDetailBanner/ButtonWiki";
    const RunFolder run("no-curl",
                        "open exploreMap3D\nwait 1.2\ntap-country France\nwait 1.2\n"
                        "tap-node " +
                            banner + "\nwait 0.8\ntap-node " + wiki +
                            "\nframes 3\nwait 0.5\ndump\nquit\n");
    // Port 9 (discard) on this machine: nothing would answer, and nothing is asked.
    const auto result = runShell("LD_LIBRARY_PATH='" ATLASTAP_NO_CURL_DIR "' '" ATLASTAP_DRIVE_EXE
                                 "' --headless --wikidata-base http://127.0.0.1:9/ " +
                                 run.driverArgs() + " 2>&1");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("[net] error: libcurl.so.4 has no curl_"), std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("\"screen\":\"exploreMap3D\""), std::string::npos)
        << "the explore screen is still shown:\n"
        << result.output;
}

// With no display SDL would make its window on a driver that shows nothing, and the game would
// run there unseen at full speed: it stops at once with one message that says why.
TEST(HeadlessLibraries, GameWithoutADisplayStopsWithOneMessage) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("atlastap-no-display-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto result =
        runShell("env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_HOME='" + dir.string() +
                 "' timeout 60 '" ATLASTAP_GAME_EXE "' 2>&1");
    std::filesystem::remove_all(dir);
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find("atlastap: no display to open the window on"),
              std::string::npos)
        << result.output;
}

}  // namespace
