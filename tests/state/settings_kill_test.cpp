#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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

// The child: saves a growing score, with a result that follows it, for ever, and reports each
// score whose save returned.
[[noreturn]] void saveForEver(const std::filesystem::path& dir, int report) {
    Global g(dir, kPass, nullptr);
    std::int64_t score = *engine::variantToInt(g.get_setting("player", "score"));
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
    int kills = 0, killsAfterASave = 0;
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
        ::usleep(std::uniform_int_distribution<int>(0, 6000)(random));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << status;
        ++kills;

        std::optional<std::int64_t> lastSaved;
        std::int64_t reported = 0;
        while (::read(pipeFds[0], &reported, sizeof reported) == sizeof reported)
            lastSaved = reported;
        ::close(pipeFds[0]);
        if (lastSaved)
            ++killsAfterASave;

        if (!std::filesystem::exists(path)) {
            ASSERT_EQ(onDisk, 0) << "the settings file vanished";
            continue;
        }
        ConfigFile file;
        ASSERT_TRUE(file.load(path, kPass)) << file.lastError();
        ASSERT_FALSE(file.damaged());
        const std::int64_t score = file.value("player", "score")->get<std::int64_t>();
        const std::int64_t old = lastSaved.value_or(onDisk);
        ASSERT_TRUE(score == old || score == old + 1)
            << "file holds " << score << ", last save that returned " << old;
        EXPECT_EQ(*file.value("player", "scoreDict"),
                  (Variant{{"Europe", {{"countryNameeasy", static_cast<double>(score % 101)}}}}));
        onDisk = score;
    }
    EXPECT_FALSE(std::filesystem::exists(ConfigFile::damagedPathFor(path)));
    std::printf("%d kills, %d after at least one save; %lld saves reached the disk\n", kills,
                killsAfterASave, static_cast<long long>(onDisk));
    EXPECT_GT(killsAfterASave, kills / 2) << "the kills came too early to test the saves";
}

}  // namespace
