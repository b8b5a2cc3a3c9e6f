#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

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
    const std::string command = "LD_LIBRARY_PATH='" ATLASTAP_NO_MIXER_DIR "' '" ATLASTAP_DRIVE_EXE
                                "' --window --size 540x960 --data-dir '" +
                                (dir / "data").string() + "' '" + (dir / "run.drive").string() +
                                "' 2>&1";
    std::string log;
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::array<char, 4096> chunk{};
    while (const std::size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe))
        log.append(chunk.data(), n);
    const int status = ::pclose(pipe);
    std::filesystem::remove_all(dir);
    ASSERT_EQ(status, 0) << log;
    EXPECT_NE(log.find("screen menuSettings"), std::string::npos) << log;
    EXPECT_NE(log.find("[audio] warning: libSDL2_mixer-2.0.so.0 has no Mix_"), std::string::npos)
        << log;
    EXPECT_NE(log.find("playing without sound"), std::string::npos) << log;
}

}  // namespace
