// atlastap-drive: plays the real game from a script, headless or in a window.
//
//   atlastap-drive [--headless|--window] [--size WxH] [--data-dir DIR] [--locale ll_RR]
//                  [--seed N] [--ads none|fake] [--wikidata-base URL] SCRIPT
//
// SCRIPT is a file of commands, one a line, or "-" to read them one at a time from standard
// input, so that a test can read each answer before it decides its next step.
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "app/runtime/driver.hpp"
#include "app/runtime/runtime.hpp"
#include "app/runtime/screens.hpp"

namespace {

// Gives the reason and the syntax on standard error and returns 2, so that main can end with it
// directly. A caller can thus tell a bad command line or an unreadable script (2) from a failure
// while the game runs (1).
int usage(const std::string& why) {
    std::cerr << "atlastap-drive: " << why << "\n"
              << "usage: atlastap-drive [--headless|--window] [--size WxH] [--data-dir DIR] "
                 "[--locale ll_RR] [--seed N] [--ads none|fake] [--wikidata-base URL] SCRIPT\n";
    return 2;
}

// Succeeds only if the number takes up the whole text: "12" passes, while "12x", "", "-1" and a
// number too large for 64 bits fail. After "12x" the value 12 is already in out, so out must not
// be used when this returns false.
bool parseUnsigned(std::string_view text, std::uint64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end;
}

// Splits at the first x: "1280x720" gives 1280 and 720, while "1x2x3" fails because "2x3" is not a
// number. out is written only on success.
bool parseSize(std::string_view text, glm::ivec2& out) {
    const auto x = text.find('x');
    std::uint64_t w = 0, h = 0;
    // The missing x must be tested first: npos + 1 wraps to 0, so "640" would otherwise be read as
    // 640x640. The sides are compared with the limit while still 64 bits wide, before they are
    // narrowed to int.
    if (x == std::string_view::npos || !parseUnsigned(text.substr(0, x), w) ||
        !parseUnsigned(text.substr(x + 1), h) || w < 1 || h < 1 ||
        w > app::DriverCommand::kMaxWindowSide || h > app::DriverCommand::kMaxWindowSide) {
        return false;
    }
    out = {static_cast<int>(w), static_cast<int>(h)};
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Headless is only a default, and the last of --headless and --window wins. No option turns
    // off the virtual clock or the fake network.
    app::RuntimeOptions options;
    options.window = false;
    options.virtualClock = true;
    options.fakeNetwork = true;
    std::string script;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Takes the next argument and moves i past it, so that the loop does not read it again as
        // an option. It takes it whatever it looks like: in "--locale --window" the locale is
        // "--window".
        auto value = [&](std::string_view flag) -> const char* {
            if (i + 1 >= argc) return nullptr;
            (void)flag;
            return argv[++i];
        };
        if (arg == "--headless") {
            options.window = false;
        } else if (arg == "--window") {
            options.window = true;
        } else if (arg == "--size") {
            const char* v = value(arg);
            if (!v || !parseSize(v, options.windowSize)) return usage("--size takes WxH");
        } else if (arg == "--data-dir") {
            const char* v = value(arg);
            if (!v) return usage("--data-dir takes a folder");
            options.dataDir = v;
        } else if (arg == "--locale") {
            const char* v = value(arg);
            if (!v) return usage("--locale takes a locale such as de_DE");
            options.locale = v;
        } else if (arg == "--seed") {
            const char* v = value(arg);
            std::uint64_t seed = 0;
            if (!v || !parseUnsigned(v, seed)) return usage("--seed takes a whole number");
            options.seed = seed;
        } else if (arg == "--wikidata-base") {
            const char* v = value(arg);
            if (!v || !app::RuntimeOptions::acceptableWikidataBase(v)) {
                return usage("--wikidata-base takes an https address, or http://127.0.0.1:PORT/");
            }
            options.wikidataBase = v;
        } else if (arg == "--ads") {
            const char* v = value(arg);
            if (!v || (std::string_view(v) != "none" && std::string_view(v) != "fake")) {
                return usage("--ads takes none or fake");
            }
            options.fakeAds = std::string_view(v) == "fake";
        } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
            return usage("unknown option " + std::string(arg));
        } else if (script.empty()) {
            script = arg;
        } else {
            return usage("only one script");
        }
    }
    if (script.empty()) return usage("no script");

    std::ifstream file;
    std::istream* in = &std::cin;
    if (script != "-") {
        file.open(script);
        if (!file) return usage("cannot read " + script);
        in = &file;
    }

    try {
        // The runtime must outlive the driver, whose destructor still takes its callbacks off it.
        // A command that fails is reported on standard output and does not change the exit status.
        app::Runtime runtime(options);
        app::registerScreens(runtime);
        app::Driver driver(runtime, std::cout);
        driver.start(app::firstScreen());
        std::string line;
        while (std::getline(*in, line)) {
            if (!driver.runLine(line)) break;
        }
    } catch (const std::exception& e) {
        std::cerr << "atlastap-drive: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
