// The game's resources are read as regular files only: whatever else stands at a resource path
// (a FIFO, a folder) is refused at once with a message naming that file, never waited for or
// left to a library's error. The screen that needed it is not opened (the driver's jump to it
// fails and the screen before stays, playable); a language's catalogue falls back to another.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/shell_command.hpp"

namespace {

namespace fs = std::filesystem;

// A copy of the game's program beside a copy of its resources (hard links: nothing is copied
// twice), one of them replaced.
class InstalledCopy {
  public:
    InstalledCopy()
        : dir_(fs::temp_directory_path() / ("atlastap-resource-kinds-" + std::to_string(::getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "bin");
        fs::copy(ATLASTAP_DRIVE_EXE, dir_ / "bin" / "atlastap-drive");
        fs::copy(ATLASTAP_SOURCE_DIR "/assets", dir_ / "bin" / "assets",
                 fs::copy_options::recursive | fs::copy_options::create_hard_links);
        // A map screen reads the mesh pack and the data file when it opens; the start reads
        // the catalogue of its language.
        std::ofstream(dir_ / "script") << "open mapPreview\nframes 2\ndump\n";
    }
    ~InstalledCopy() { fs::remove_all(dir_); }

    fs::path asset(const std::string& path) const { return dir_ / "bin" / "assets" / path; }

    testing_support::ShellResult start(const std::string& locale) const {
        // The time limit turns a start that waits for ever into a failure, not a stuck test.
        return testing_support::runShell(
            "timeout 60 " + (dir_ / "bin" / "atlastap-drive").string() + " --headless --size " +
            "540x960 --locale " + locale + " --data-dir " + (dir_ / "data").string() + " " +
            (dir_ / "script").string() + " 2>&1");
    }

  private:
    fs::path dir_;
};

TEST(ResourceKinds, AnythingButAFileAtAResourcePathIsNamedAndNeverWaitedFor) {
    InstalledCopy copy;
    // The data file is read before the first screen, the mesh pack when a map screen opens,
    // the catalogue of the language at start.
    enum class Outcome { StartStops, OpenFails, Plays };
    struct Case {
        const char* path;
        bool fifo;  // else a folder
        const char* locale;
        Outcome outcome;
    };
    const Case cases[] = {
        {"mesh/map.meshes", true, "en_GB", Outcome::OpenFails},
        {"mesh/map.meshes", false, "en_GB", Outcome::OpenFails},
        {"json/map3d.json", true, "en_GB", Outcome::StartStops},
        {"json/map3d.json", false, "en_GB", Outcome::StartStops},
        {"translations/de.po", true, "de_DE", Outcome::Plays},
        {"translations/de.po", false, "de_DE", Outcome::Plays},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.fifo ? " as a FIFO" : " as a folder"));
        auto head = [](const std::string& output) { return output.substr(0, 1200); };
        const fs::path at = copy.asset(c.path);
        const fs::path kept = at.string() + ".kept";
        fs::rename(at, kept);
        if (c.fifo) {
            ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0);
        } else {
            fs::create_directory(at);
        }
        const auto run = copy.start(c.locale);
        fs::remove(at);
        fs::rename(kept, at);
        const std::string named = at.string() + ": is " + (c.fifo ? "a FIFO" : "a directory");
        EXPECT_NE(run.output.find(named), std::string::npos) << head(run.output);
        EXPECT_EQ(run.exitCode, c.outcome == Outcome::StartStops ? 1 : 0) << head(run.output);
        if (c.outcome == Outcome::StartStops)
            continue;
        EXPECT_EQ(run.output.find("error: open: " + named) != std::string::npos,
                  c.outcome == Outcome::OpenFails)
            << head(run.output);
        // The frames after a failed jump run on the screen before it, whole.
        const std::string shown = c.outcome == Outcome::Plays ? "mapPreview" : "mainMenu";
        EXPECT_NE(run.output.find("\nok\n{\"screen\":\"" + shown + "\""), std::string::npos)
            << head(run.output);
    }
}

}  // namespace
