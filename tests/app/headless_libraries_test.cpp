#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A headless run (the tests, the driver, the benchmarks) loads none of the libraries of the
// window, the sound card or the network: each would add its own dependencies, dozens of them, to
// the loading at every start. A direct call into one of them, or a link to it, brings that back.
TEST(HeadlessLibraries, NoWindowSoundOrNetworkLibraryIsLoaded) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("atlastap-libraries-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "data");
    // A screen with a sound, the map and the screen that asks the network.
    std::ofstream(dir / "run.drive") << "open menuSettings\nframes 1\nopen mapPreview\nframes 1\n"
                                        "open exploreMap3D\nframes 1\nquit\n";
    // The C library's loader names every library it opens when LD_DEBUG=files.
    const std::string command = "LD_DEBUG=files '" ATLASTAP_DRIVE_EXE "' --headless --data-dir '" +
                                (dir / "data").string() + "' '" + (dir / "run.drive").string() +
                                "' 2>&1 >/dev/null";
    std::string log;
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::array<char, 4096> chunk{};
    while (const std::size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe))
        log.append(chunk.data(), n);
    const int status = ::pclose(pipe);
    std::filesystem::remove_all(dir);
    ASSERT_EQ(status, 0) << log;
    ASSERT_NE(log.find("file=libc.so.6"), std::string::npos) << "no loader trace:\n" << log;
    for (const char* library : {"libSDL2-2.0.so", "libSDL2_mixer", "libcurl"}) {
        EXPECT_EQ(log.find(std::string("file=") + library), std::string::npos)
            << library << " was loaded";
    }
}

}  // namespace
