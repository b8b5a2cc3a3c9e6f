#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/runtime/runtime.hpp"
#include "app/runtime/screens.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/io/translation_catalogue.hpp"
#include "game/menus/languages.hpp"
#include "game/state/global.hpp"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// From the mode menu of Europe to the first drawn frame of a quiz screen, headless, with the
// meshes and textures already in the caches from an earlier visit (as on every level after the
// first). The mode menu itself is built outside the timing.
void BM_ModeMenuToQuizFirstFrame(benchmark::State& state, const char* screen) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("atlastap-menus-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        app::RuntimeOptions options;
        options.window = false;
        options.virtualClock = true;
        options.dataDir = dir;
        options.seed = 3;
        app::Runtime runtime(options);
        app::registerScreens(runtime);
        runtime.global().ContinentSelect = "Europe";
        runtime.global().levelName = "countryNameeasy";
        runtime.global().levelNameStr = "country by name";
        runtime.global().levelDiff = 26;
        engine::SceneTree& tree = runtime.tree();
        // The first visit fills the caches.
        tree.changeScreenNow(screen);
        runtime.step(kFrame);
        for (auto _ : state) {
            state.PauseTiming();
            tree.changeScreenNow("menuType");
            runtime.step(kFrame);
            state.ResumeTiming();
            tree.changeScreen(screen);
            // The change is applied at the end of the tree's frame; the same step lays the new
            // screen out and draws it.
            runtime.step(kFrame);
        }
        if (tree.currentScreenName() != screen)
            state.SkipWithError("the quiz screen did not open");
    }
    std::filesystem::remove_all(dir);
}

BENCHMARK_CAPTURE(BM_ModeMenuToQuizFirstFrame, countryByName, "countryByName")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_ModeMenuToQuizFirstFrame, flagCountry, "flagCountry")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A change of language on the mode menu of Europe until the next frame is drawn: the locale
// changes as the language list changes it, and every label of the screen lays its text out
// again in the new language. Each round goes to the language and back, so that both halves
// are real changes; the time is per change.
void BM_LanguageChangeToNextFrameOnModeMenu(benchmark::State& state, const char* code) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("atlastap-lang-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        app::RuntimeOptions options;
        options.window = false;
        options.virtualClock = true;
        options.dataDir = dir;
        app::Runtime runtime(options);
        app::registerScreens(runtime);
        runtime.global().ContinentSelect = "Europe";
        runtime.tree().changeScreenNow("menuType");
        runtime.step(kFrame);
        const std::string there = code;
        const std::string back = "en";
        bool away = false;
        for (auto _ : state) {
            away = !away;
            game::menus::useLocale(runtime.catalogue(), runtime.ui(), away ? there : back);
            runtime.step(kFrame);
        }
        if (runtime.catalogue().locale() != (away ? there : back))
            state.SkipWithError("the language did not change");
    }
    std::filesystem::remove_all(dir);
}

BENCHMARK_CAPTURE(BM_LanguageChangeToNextFrameOnModeMenu, de, "de")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_LanguageChangeToNextFrameOnModeMenu, ja, "ja")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
