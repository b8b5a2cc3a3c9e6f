/*
 * Checks the services around the game window without needing a display: locale names, the data
 * folder, window sizes, random numbers and opening web addresses. Pure functions are run through
 * tables of input and expected output. The headless platform keeps its own clock, window and event
 * queue, so setters and injected events show their effect through getters and pollEvents(). Some
 * tests also touch process-wide environment variables or the temporary folder, and clean up at
 * their end.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/log.hpp"
#include "engine/platform/browser_launcher.hpp"
#include "engine/platform/headless/headless_platform.hpp"
#include "engine/platform/locale_name.hpp"
#include "engine/platform/user_data_dir.hpp"
#include "engine/platform/window_fit.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(LocaleName, SystemNamesBecomeLanguageUnderscoreRegion) {
    // The encoding after "." and the modifier after "@" are cut off, a script part such as Hans is
    // dropped, and case is set to lower for the language and upper for the region. "zh-Hans-CN"
    // thus gives "zh_CN". Names without a language, and malformed ones such as "en_", give an
    // empty string.
    const std::pair<const char*, const char*> cases[] = {
        {"en_US", "en_US"},
        {"en-US", "en_US"},
        {"de_DE.UTF-8", "de_DE"},
        {"ca_ES@valencia", "ca_ES"},
        {"pt_br", "pt_BR"},
        {"FR", "fr"},
        {"zh-Hans-CN", "zh_CN"},
        {"sr-Latn", "sr"},
        {"es-419", "es_419"},
        {"C", ""},
        {"POSIX", ""},
        {"C.UTF-8", ""},
        {"", ""},
        {"e1_US", ""},
        {"en_", ""},
    };
    for (const auto& [in, expected] : cases) {
        SCOPED_TRACE(in);
        EXPECT_EQ(normalizeLocale(in), expected);
    }
}

TEST(LocaleName, EnvironmentIsReadInPosixOrder) {
    const char* saved[3];
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // The text is copied because setenv may invalidate what getenv returned. Afterwards the saved
    // pointers only tell whether a variable existed.
    std::string keep[3];
    for (int i = 0; i < 3; ++i) {
        saved[i] = std::getenv(names[i]);
        if (saved[i])
            keep[i] = saved[i];
    }
    // "C" names no language and an empty value counts as unset, so the search passes over both and
    // ends at LANG.
    setenv("LC_ALL", "C", 1);
    setenv("LC_MESSAGES", "", 1);
    setenv("LANG", "nb_NO.UTF-8", 1);
    EXPECT_EQ(localeFromEnvironment(), "nb_NO");
    setenv("LC_ALL", "fr_CA.UTF-8", 1);
    EXPECT_EQ(localeFromEnvironment(), "fr_CA");
    unsetenv("LC_ALL");
    unsetenv("LANG");
    // LC_MESSAGES is still empty from above, so no variable offers a language and the default is
    // used.
    EXPECT_EQ(localeFromEnvironment(), "en_US");
    // A variable that was absent is removed again, not set to an empty string, so later tests see
    // the environment as it was.
    for (int i = 0; i < 3; ++i) {
        if (saved[i])
            setenv(names[i], keep[i].c_str(), 1);
        else
            unsetenv(names[i]);
    }
}

TEST(UserDataDir, FollowsTheXdgRules) {
    // An absolute data path is used as it is; a relative or absent one gives way to .local/share
    // under the home folder. With neither a usable data path nor a home, the result is an empty
    // path.
    EXPECT_EQ(defaultUserDataDir("/x/data", "/home/p"), fs::path("/x/data/atlastap"));
    EXPECT_EQ(defaultUserDataDir("relative/data", "/home/p"),
              fs::path("/home/p/.local/share/atlastap"));
    EXPECT_EQ(defaultUserDataDir(nullptr, "/home/p"), fs::path("/home/p/.local/share/atlastap"));
    EXPECT_EQ(defaultUserDataDir("", nullptr), fs::path());
}

TEST(HeadlessPlatform, ClockMovesOnlyWhenAdvanced) {
    HeadlessPlatform platform;
    EXPECT_TRUE(platform.hasVirtualClock());
    EXPECT_EQ(platform.ticksMs(), 0u);
    platform.advanceClockMs(16);
    platform.advanceClockMs(1000);
    EXPECT_EQ(platform.ticksMs(), 1016u);
}

TEST(HeadlessPlatform, InjectedEventsComeOutOnceInOrder) {
    HeadlessPlatform platform({800, 600});
    PointerEvent down;
    down.kind = PointerEvent::Kind::Down;
    down.position = {10, 20};
    platform.injectEvent(down);
    platform.injectEvent(TextInputEvent{"é"});
    // The resize joins the same queue as the injected events, so it comes out between the text and
    // the quit. Five calls give four events.
    platform.setWindowSize({1024, 600});
    platform.setWindowSize({1024, 600});  // no change, no event
    platform.injectEvent(QuitEvent{});

    const auto events = platform.pollEvents();
    ASSERT_EQ(events.size(), 4u);
    ASSERT_TRUE(std::holds_alternative<PointerEvent>(events[0]));
    EXPECT_EQ(std::get<PointerEvent>(events[0]).position, glm::vec2(10, 20));
    EXPECT_EQ(std::get<TextInputEvent>(events[1]).text, "é");
    EXPECT_EQ(std::get<WindowResizedEvent>(events[2]).sizePixels, glm::ivec2(1024, 600));
    EXPECT_TRUE(std::holds_alternative<QuitEvent>(events[3]));
    EXPECT_TRUE(platform.pollEvents().empty());
}

TEST(HeadlessPlatform, OrientationRequestTurnsTheWindowAndReportsTheNewSize) {
    HeadlessPlatform platform({1280, 720});
    EXPECT_EQ(platform.orientation(), 0);
    platform.setOrientation(1);
    EXPECT_EQ(platform.orientation(), 1);
    EXPECT_EQ(platform.windowSizePixels(), glm::ivec2(720, 1280));
    platform.setOrientation(1);  // already portrait
    platform.setOrientation(7);  // not an orientation
    const auto events = platform.pollEvents();
    // Of the three requests only the first changed anything: 1280 x 720 became 720 x 1280.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(std::get<WindowResizedEvent>(events[0]).sizePixels, glm::ivec2(720, 1280));
    // The safe area follows the window until it is set.
    EXPECT_EQ(platform.safeArea(), (PixelRect{{0, 0}, {720, 1280}}));
    platform.setSafeArea({{0, 80}, {720, 1160}});
    platform.setOrientation(0);
    EXPECT_EQ(platform.safeArea(), (PixelRect{{0, 80}, {720, 1160}}));
}

TEST(HeadlessPlatform, AShapeGivenByHandStaysUntilAnotherOrientationIsAsked) {
    HeadlessPlatform platform({540, 960});
    platform.setOrientation(1);
    platform.setWindowSize({1920, 1080});
    // The request is compared with the last one asked for, not with the window's present shape.
    // The window lies at 1920 x 1080, but 1 was already the last request, so nothing turns.
    platform.setOrientation(1);  // the same request again: the player's shape stays
    EXPECT_EQ(platform.windowSizePixels(), glm::ivec2(1920, 1080));
    // Asking for 0 leaves the lying window as it is but replaces the remembered request, so the
    // following 1 counts as new and swaps the sides.
    platform.setOrientation(0);
    platform.setOrientation(1);
    EXPECT_EQ(platform.windowSizePixels(), glm::ivec2(1080, 1920));
}

TEST(WindowFit, KeepsTheShapeWithinNinetyPercentOfTheUsableArea) {
    struct Case {
        glm::ivec2 size, usable, fitted;
    };
    // One scale serves both sides: the smaller of the two 90 % ratios, never above 1, with
    // fractions cut off. For 540 x 960 on 1366 x 728 the height allows 655.2, a scale of 0.6825,
    // which gives 368.55 x 655.2 and so 368 x 655. An empty usable area leaves the size alone.
    for (const Case& c : {
             Case{{540, 960}, {1920, 1080}, {540, 960}},   // fits: never made larger
             Case{{540, 960}, {1366, 728}, {368, 655}},    // a laptop: 90 % of the height
             Case{{960, 540}, {1024, 768}, {921, 518}},    // lying: 90 % of the width
             Case{{1080, 1920}, {1920, 1080}, {546, 972}}, // taller than the display
             Case{{1920, 1080}, {0, 0}, {1920, 1080}},     // no display known
         }) {
        EXPECT_EQ(fitWindowSize(c.size, c.usable), c.fitted) << c.size.x << "x" << c.size.y;
    }
    // Orientation 0 wants the longer side across and 1 wants it upright; sides already in that
    // order are not swapped.
    EXPECT_EQ(orientedSize({540, 960}, 0), glm::ivec2(960, 540));
    EXPECT_EQ(orientedSize({960, 540}, 1), glm::ivec2(540, 960));
    EXPECT_EQ(orientedSize({540, 960}, 1), glm::ivec2(540, 960));
}

TEST(HeadlessPlatform, OpensOnlyCheckedHttpsAddresses) {
    HeadlessPlatform platform;
    int warnings = 0;
    LogCapture capture([&](LogLevel level, std::string_view, std::string_view) {
        // The comparison adds 1 for a warning and 0 for other levels, so other log lines don't
        // disturb the count.
        warnings += level == LogLevel::Warn;
    });
    EXPECT_TRUE(platform.openUrl("https://en.wikipedia.org/wiki/Peru"));
    EXPECT_FALSE(platform.openUrl("http://en.wikipedia.org/wiki/Peru"));
    EXPECT_FALSE(platform.openUrl("https://en.wikipedia.org/wiki/a b"));
    EXPECT_EQ(platform.openedUrls(),
              std::vector<std::string>{"https://en.wikipedia.org/wiki/Peru"});
    EXPECT_EQ(platform.refusedUrls().size(), 2u);
    EXPECT_EQ(warnings, 2);
}

TEST(HeadlessPlatform, DataFolderIsScratchUnlessTheDriverPutsItSomewhere) {
    fs::path scratch;
    {
        HeadlessPlatform a;
        HeadlessPlatform b;
        scratch = a.userDataDir();
        EXPECT_TRUE(fs::is_directory(scratch));
        EXPECT_NE(scratch, b.userDataDir());
        const char* home = std::getenv("HOME");
        // Scratch data must not land under the player's home; the check is passed over when HOME
        // is unset or empty.
        EXPECT_FALSE(home && *home && scratch.string().starts_with(home)) << scratch;
        // A file inside makes the folder non-empty, so its removal below has to take the contents
        // too.
        std::ofstream(scratch / "config.cfg") << "x";
    }
    EXPECT_FALSE(fs::exists(scratch)) << "a scratch folder goes with its platform";

    HeadlessPlatform platform;
    const fs::path dir =
        fs::path(testing::TempDir()) / ("atlastap_data_" + std::to_string(::getpid())) / "nested";
    // Clears leftovers of an earlier run with the same process id. Neither level then exists, so
    // setUserDataDir() has to create both.
    fs::remove_all(dir.parent_path());
    ASSERT_TRUE(platform.setUserDataDir(dir));
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_EQ(platform.userDataDir(), dir);
    std::ofstream(dir / "config.cfg") << "kept";
    {
        HeadlessPlatform other;
        // This second platform ends at the brace, which must not delete a folder that was handed
        // to it.
        ASSERT_TRUE(other.setUserDataDir(dir));
    }
    EXPECT_TRUE(fs::exists(dir / "config.cfg")) << "the driver's folder is the driver's";
    fs::remove_all(dir.parent_path());
}

TEST(HeadlessPlatform, LocaleIsKeptInTheGamesForm) {
    HeadlessPlatform platform;
    EXPECT_EQ(platform.systemLocale(), "en_US");
    platform.setSystemLocale("pt-BR");
    EXPECT_EQ(platform.systemLocale(), "pt_BR");
}

TEST(RandomSource, SeedRepeatsTheRunAndRangesHold) {
    RandomSource a(42);
    RandomSource b(42);
    bool sawLow = false;
    bool sawHigh = false;
    // Both sources must be drawn from in the same order, since an extra draw on one would put them
    // out of step. With three possible values, 2000 draws make missing either end of the inclusive
    // range practically impossible.
    for (int i = 0; i < 2000; ++i) {
        const double f = a.randf();
        EXPECT_EQ(f, b.randf());
        ASSERT_GE(f, 0.0);
        ASSERT_LT(f, 1.0);
        const auto n = a.randi(3, 5);
        EXPECT_EQ(n, b.randi(3, 5));
        ASSERT_GE(n, 3);
        ASSERT_LE(n, 5);
        sawLow |= n == 3;
        sawHigh |= n == 5;
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(a.randi(9, 9), 9);
    // Bounds given the wrong way round still yield a number between them.
    const auto swapped = a.randi(5, 3);
    EXPECT_TRUE(swapped >= 3 && swapped <= 5);
}

TEST(BrowserLauncher, AddressReachesTheOpenerAsOneUntouchedArgument) {
    const fs::path dir =
        fs::path(testing::TempDir()) / ("atlastap_open_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path opener = dir / "opener";
    const fs::path out = dir / "args";
    {
        std::ofstream script(opener);
        // The script records its argument count and first argument. It writes under another name
        // and renames at the end, so the waiting loop never sees a half-written file. The inner
        // scope closes the script before it is started.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$ATLASTAP_OPENER_OUT.tmp\"\n"
               << "mv \"$ATLASTAP_OPENER_OUT.tmp\" \"$ATLASTAP_OPENER_OUT\"\n";
    }
    fs::permissions(opener, fs::perms::owner_all);
    // Set before the launch so that the opener inherits it.
    setenv("ATLASTAP_OPENER_OUT", out.c_str(), 1);

    // Characters a shell would act on; started without one, they are only text.
    const std::string address = "https://example.com/a;b$(c)&d='e'*";
    ASSERT_TRUE(parseHttpsAddress(address));
    BrowserLauncher launcher(opener.string());
    ASSERT_TRUE(launcher.launch(address));
    // launch() may return before the script is done, so this waits up to 5 seconds, 500 times 10
    // ms. If the file never appears, both strings stay empty and the checks below fail.
    for (int i = 0; i < 500 && !fs::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::string count;
    std::string received;
    std::getline(in, count);
    std::getline(in, received);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(received, address);
    unsetenv("ATLASTAP_OPENER_OUT");
    fs::remove_all(dir);
}

}  // namespace
}  // namespace engine
