#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/runtime/driver.hpp"
#include "app/runtime/runtime.hpp"
#include "app/runtime/screens.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/platform/platform.hpp"
#include "engine/ui/button.hpp"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

using app::DriverCommand;
using Kind = DriverCommand::Kind;

std::size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

std::size_t heapInUse() {
    const struct mallinfo2 m = ::mallinfo2();
    return m.uordblks + m.hblkhd;
}

// A seeded stream of what a restless player, a window manager and the screen flow can do:
// taps, drags, pinches and wheel turns anywhere, presses of the buttons on screen, typed text,
// resizes from 1 x 1 to the largest window, and changes to every screen the game registers.
class Player {
public:
    Player(app::Runtime& runtime, std::uint64_t seed) : runtime_(runtime), random_(seed) {
        screens_ = runtime.tree().screenNames();
    }

    DriverCommand next() {
        DriverCommand c;
        const int pick = uniform(0, 99);
        const glm::vec2 size = runtime_.platform().windowSizePixels();
        auto x = [&] { return real(-20.0, size.x + 20.0); };
        auto y = [&] { return real(-20.0, size.y + 20.0); };
        if (pick < 20) {
            c.kind = Kind::Tap;
            c.numbers = {x(), y()};
        } else if (pick < 35) {
            if (press(c)) return c;
            c.kind = Kind::Tap;
            c.numbers = {x(), y()};
        } else if (pick < 47) {
            c.kind = Kind::Drag;
            c.numbers = {x(), y(), x(), y(), static_cast<double>(uniform(0, 12))};
        } else if (pick < 53) {
            static constexpr Kind kinds[] = {Kind::Down, Kind::Move, Kind::Up};
            c.kind = kinds[uniform(0, 2)];
            c.numbers = {x(), y()};
        } else if (pick < 60) {
            c.kind = Kind::Pinch;
            c.numbers = {x(), y(), real(-300.0, 300.0)};
        } else if (pick < 67) {
            c.kind = Kind::Wheel;
            c.numbers = {x(), y(), static_cast<double>(uniform(-4, 4))};
        } else if (pick < 72) {
            c.kind = Kind::Resize;
            // From the smallest to the largest window, most of them of a phone's size.
            auto side = [&] {
                return uniform(0, 3) == 0 ? std::round(std::exp(real(0.0, std::log(16384.0))))
                                          : static_cast<double>(uniform(300, 2400));
            };
            c.numbers = {side(), side()};
        } else if (pick < 77) {
            c.kind = Kind::Open;
            c.text = screens_[static_cast<std::size_t>(uniform(0, int(screens_.size()) - 1))];
        } else if (pick < 88) {
            c.kind = Kind::Frames;
            c.numbers = {static_cast<double>(uniform(0, 30))};
        } else if (pick < 93) {
            c.kind = Kind::Wait;
            c.numbers = {real(0.0, 2.5)};
        } else if (pick < 97) {
            c.kind = Kind::Text;
            static const char* texts[] = {"a", "Fr", "United", " ", "ä", "日本", "\\", "zz"};
            c.text = texts[uniform(0, 7)];
        } else {
            c.kind = Kind::Dump;
        }
        return c;
    }

private:
    // A press of a button the player can see.
    bool press(DriverCommand& c) {
        engine::Node* screen = runtime_.tree().currentScreen();
        if (!screen) return false;
        std::vector<std::string> paths;
        collect(*screen, *screen, paths);
        if (paths.empty()) return false;
        c.kind = Kind::TapNode;
        c.text = paths[static_cast<std::size_t>(uniform(0, int(paths.size()) - 1))];
        return true;
    }
    static void collect(const engine::Node& node, const engine::Node& screen,
                        std::vector<std::string>& out) {
        if (const auto* b = dynamic_cast<const engine::Button*>(&node)) {
            if (b->isVisibleInTree() && !b->disabled()) out.push_back(node.pathFrom(&screen));
        }
        for (const auto& child : node.children()) collect(*child, screen, out);
    }

    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    double real(double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random_);
    }

    app::Runtime& runtime_;
    std::mt19937_64 random_;
    std::vector<std::string> screens_;
};

// The whole game under a long stream of input: no crash, no error answer, no error logged, and
// memory flat once every screen has been built a few times. Under the sanitizers, which slow
// everything tenfold and hold freed memory back on purpose, a shorter stream without the
// memory check. ATLASTAP_SOAK_COMMANDS sets another length, for a longer soak by hand.
TEST(Soak, SeededRandomCommandsAcrossEveryScreen) {
    const char* asked = std::getenv("ATLASTAP_SOAK_COMMANDS");
    const int commands = asked ? std::max(100, std::atoi(asked)) : kSanitized ? 2000 : 10000;
    const int warmUp = commands / 5;
    const auto dir = std::filesystem::temp_directory_path() /
                     ("atlastap-soak-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);

    std::vector<std::string> errors;
    engine::LogCapture capture([&](engine::LogLevel level, std::string_view sub, std::string_view m) {
        if (level == engine::LogLevel::Error) errors.push_back(std::string(sub) + ": " + std::string(m));
    });
    app::RuntimeOptions options;
    options.window = false;
    options.virtualClock = true;
    options.fakeNetwork = true;
    options.fakeAds = true;
    options.seed = 14;
    options.dataDir = dir;
    {
        app::Runtime runtime(options);
        app::registerScreens(runtime);
        std::ostringstream out;
        app::Driver driver(runtime, out);
        driver.start(app::firstScreen());
        Player player(runtime, 20261230);
        ASSERT_GE(runtime.tree().screenNames().size(), 4u);

        std::size_t rssAfterWarmUp = 0, heapAfterWarmUp = 0;
        for (int i = 0; i < commands; ++i) {
            const DriverCommand c = player.next();
            out.str({});
            const bool goOn = driver.run(c);
            const std::string answer = out.str();
            // A pressed button may be gone by the time of its press (a screen changed under
            // it): that answer is the driver's, not a fault of the game.
            const bool fine = answer.ends_with("ok\n") ||
                              (c.kind == Kind::TapNode && answer.find("error: tap-node") == 0);
            ASSERT_TRUE(fine) << "command " << i << " (kind " << static_cast<int>(c.kind)
                              << ", text \"" << c.text << "\"): " << answer;
            ASSERT_TRUE(errors.empty()) << "command " << i << ": " << errors.front();
            ASSERT_TRUE(goOn) << "the game quit at command " << i;
            if (i + 1 == warmUp) {
                malloc_trim(0);
                rssAfterWarmUp = residentBytes();
                heapAfterWarmUp = heapInUse();
            }
        }
        malloc_trim(0);
        const std::size_t rssAtEnd = residentBytes(), heapAtEnd = heapInUse();
        std::printf("soak: %d commands; after %d: resident %.1f MB, heap %.1f MB; at the end: "
                    "resident %.1f MB, heap %.1f MB\n",
                    commands, warmUp, rssAfterWarmUp / 1e6, heapAfterWarmUp / 1e6, rssAtEnd / 1e6,
                    heapAtEnd / 1e6);
        if (!kSanitized) {
            constexpr double kSlackBytes = 6e6;
            EXPECT_LT(static_cast<double>(heapAtEnd), heapAfterWarmUp + kSlackBytes);
            EXPECT_LT(static_cast<double>(rssAtEnd), rssAfterWarmUp + kSlackBytes);
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
