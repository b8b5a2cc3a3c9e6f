// Atlas Tap in a browser: the game in the page's canvas, one frame per animation frame. The
// page's address may carry the driver's options (?locale=de_DE&seed=1&ads=fake&wikidata-base=
// http://127.0.0.1:PORT/), and window.atlastapDrive(line) runs one driver command (see
// atlastap_pre.js).
#include <emscripten/emscripten.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/runtime/driver.hpp"
#include "app/runtime/runtime.hpp"
#include "app/runtime/screens.hpp"
#include "engine/core/log.hpp"

namespace {

struct Page {
    std::unique_ptr<app::Runtime> runtime;
    std::ostringstream out;
    std::unique_ptr<app::Driver> driver;
    std::string lastReport;
    double lastFrameMs = 0.0;
};

Page* page = nullptr;

EM_JS(char*, atlastap_page_option, (const char* name), {
    const value = new URLSearchParams(location.search).get(UTF8ToString(name));
    if (value === null) return 0;
    const size = lengthBytesUTF8(value) + 1;
    const out = _malloc(size);
    stringToUTF8(value, out, size);
    return out;
});

std::optional<std::string> pageOption(const char* name) {
    char* value = atlastap_page_option(name);
    if (value == nullptr) return std::nullopt;
    std::string out(value);
    std::free(value);
    return out;
}

app::RuntimeOptions optionsFromPage() {
    app::RuntimeOptions options;
    options.window = true;
    if (auto locale = pageOption("locale")) options.locale = *locale;
    if (auto seed = pageOption("seed")) {
        std::uint64_t value = 0;
        const auto [end, error] = std::from_chars(seed->data(), seed->data() + seed->size(), value);
        if (error == std::errc{} && end == seed->data() + seed->size()) options.seed = value;
        else engine::logWarn("page", "seed is not a whole number; ignored");
    }
    options.fakeAds = pageOption("ads") == "fake";
    if (auto base = pageOption("wikidata-base")) {
        if (app::RuntimeOptions::acceptableWikidataBase(*base)) options.wikidataBase = *base;
        else engine::logWarn("page", "wikidata-base is not an https origin or http://127.0.0.1; ignored");
    }
    return options;
}

// The map's package is still loading (see atlastap_pre.js).
EM_JS(int, atlastap_map_pending, (), { return Module.atlastapMapPending ? 1 : 0; });

void frame() {
    if (atlastap_map_pending() != 0) return;
    const double now = emscripten_get_now();
    // A tab in the background gets no frames: its return must not become one huge frame.
    const double dt = std::clamp((now - page->lastFrameMs) / 1000.0, 0.0, 0.1);
    page->lastFrameMs = now;
    try {
        page->runtime->step(dt);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "atlastap: %s\n", e.what());
        emscripten_cancel_main_loop();
    }
}

}  // namespace

// One driver command; its report (the lines the desktop driver prints) stays valid until the
// next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* atlastap_drive(const char* line) {
    page->out.str("");
    page->out.clear();
    try {
        page->driver->runLine(line);
    } catch (const std::exception& e) {
        page->out << "error: " << e.what() << "\n";
    }
    page->lastReport = page->out.str();
    return page->lastReport.c_str();
}

int main() {
    try {
        page = new Page;
        page->runtime = std::make_unique<app::Runtime>(optionsFromPage());
        app::registerScreens(*page->runtime);
        page->driver = std::make_unique<app::Driver>(*page->runtime, page->out);
        page->driver->start(app::firstScreen());
    } catch (const std::exception& e) {
        // A missing or damaged resource of the game itself: one message that names the file.
        std::fprintf(stderr, "atlastap: %s\n", e.what());
        return 1;
    }
    page->lastFrameMs = emscripten_get_now();
    emscripten_set_main_loop(frame, 0, false);
    return 0;
}
