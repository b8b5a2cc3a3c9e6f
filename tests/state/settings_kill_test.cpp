#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>

#include "engine/io/config_file.hpp"
#include "game/state/global.hpp"
#include "tests/state/test_support.hpp"

namespace {

using engine::ConfigFile;
using engine::Variant;
using game::Global;

constexpr const char* kPass = "Kq3!wE8#rT5$yU1%";

// The child: reports the score it loaded, then saves a growing score, with a result that
// follows it, for ever, and reports each score whose save returned.
[[noreturn]] void saveForEver(const std::filesystem::path& dir, int report) {
    Global g(dir, kPass, nullptr);
    std::int64_t score = *engine::variantToInt(g.get_setting("player", "score"));
    if (::write(report, &score, sizeof score) != sizeof score)
        ::_exit(3);
    for (;;) {
        ++score;
        g.set_setting("player", "score", score);
        g.get_setting("player", "scoreDict")["Europe"]["countryNameeasy"] =
            static_cast<double>(score % 101);
        if (g.save_settings() && ::write(report, &score, sizeof score) != sizeof score)
            ::_exit(3);
    }
}

// Killed at a random moment, again and again: every time the file loads whole with the score of
// the last save that returned, or of the one under way, and nothing else.
TEST(SettingsKill, KillAtAnyMomentLeavesTheOldOrTheNewProgress) {
    state_test::TempDir dir;
    const auto path = dir / std::string(Global::SAVE_PATH);
    std::mt19937 random(20261230);
    std::int64_t onDisk = 0;
    int kills = 0, oldKept = 0, newKept = 0;
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            saveForEver(dir.path(), pipeFds[1]);
        }
        ::close(pipeFds[1]);
        // Once the child has loaded (which a sanitizer build makes slow) and saved once, a
        // random moment of the next two saves or so, however long a save takes on this disk.
        std::int64_t loaded = -1, first = -1;
        ASSERT_EQ(::read(pipeFds[0], &loaded, sizeof loaded), sizeof loaded);
        ASSERT_EQ(loaded, onDisk);
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(::read(pipeFds[0], &first, sizeof first), sizeof first);
        const auto saveUs = std::chrono::duration_cast<std::chrono::microseconds>(
                                std::chrono::steady_clock::now() - start)
                                .count();
        ::usleep(static_cast<useconds_t>(
            std::uniform_int_distribution<long long>(0, 2 * saveUs)(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << status;
        ++kills;

        std::optional<std::int64_t> lastSaved = first;
        std::int64_t reported = 0;
        while (::read(pipeFds[0], &reported, sizeof reported) == sizeof reported)
            lastSaved = reported;
        ::close(pipeFds[0]);
        ConfigFile file;
        ASSERT_TRUE(file.load(path, kPass)) << file.lastError();
        ASSERT_FALSE(file.damaged());
        const std::int64_t score = file.value("player", "score")->get<std::int64_t>();
        const std::int64_t old = lastSaved.value_or(onDisk);
        ASSERT_TRUE(score == old || score == old + 1)
            << "file holds " << score << ", last save that returned " << old;
        ++(score == old ? oldKept : newKept);
        EXPECT_EQ(*file.value("player", "scoreDict"),
                  (Variant{{"Europe", {{"countryNameeasy", static_cast<double>(score % 101)}}}}));
        onDisk = score;
    }
    EXPECT_FALSE(std::filesystem::exists(ConfigFile::damagedPathFor(path)));
    std::printf(
        "%d kills: %d kept the last save that returned, %d the one under way; %lld saves "
        "reached the disk\n",
        kills, oldKept, newKept, static_cast<long long>(onDisk));
    // Kills landed both before and after the rename of a save.
    EXPECT_GT(oldKept, 0);
    EXPECT_GT(newKept, 0);
}

}  // namespace
