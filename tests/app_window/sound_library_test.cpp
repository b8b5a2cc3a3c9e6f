#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/shell_command.hpp"

namespace {

// The sound library is opened only when a screen first loads a sound; on a machine whose
// SDL_mixer is missing or unusable, that screen opens, the game says why in its log and plays on
// without sound.
TEST(SoundLibrary, UnusableMixerIsLoggedAndTheGamePlaysSilently) {
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display (run under xvfb-run)";
    const auto dir = std::filesystem::temp_directory_path() /
                     ("atlastap-no-mixer-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "data");
    std::ofstream(dir / "run.drive") << "frames 1\nopen menuSettings\nframes 2\nquit\n";
    const auto result = testing_support::runShell(
        "LD_LIBRARY_PATH='" ATLASTAP_NO_MIXER_DIR "' '" ATLASTAP_DRIVE_EXE
        "' --window --size 540x960 --data-dir '" +
        (dir / "data").string() + "' '" + (dir / "run.drive").string() + "' 2>&1");
    std::filesystem::remove_all(dir);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("screen menuSettings"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("[audio] warning: libSDL2_mixer-2.0.so.0 has no Mix_"),
              std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("playing without sound"), std::string::npos) << result.output;
}

}  // namespace
