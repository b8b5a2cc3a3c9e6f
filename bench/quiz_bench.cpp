#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/runtime/runtime.hpp"
#include "app/runtime/screens.hpp"
#include "engine/core/scene_tree.hpp"
#include "game/quiz/quiz_screen.hpp"
#include "game/state/global.hpp"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A right answer on the world's map, from the tap reaching the screen to the drawn frame that
// shows the next card: colouring, pointer, sound, counters and the new card's text. The level
// is the whole world, so that a long run of answers stays inside one level; a fresh level is
// opened outside the timing when one ends.
void BM_RightAnswerToNextCardDrawn(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("atlastap-quiz-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        app::RuntimeOptions options;
        options.window = false;
        options.virtualClock = true;
        options.dataDir = dir;
        options.seed = 5;
        app::Runtime runtime(options);
        app::registerScreens(runtime);
        game::Global& g = runtime.global();
        g.ContinentSelect = "WORLD";
        g.levelName = "countryNamehard";
        g.levelDiff = 1000;
        engine::SceneTree& tree = runtime.tree();
        auto quiz = [&] { return dynamic_cast<game::quiz::QuizScreen*>(tree.currentScreen()); };
        auto reopen = [&] {
            tree.changeScreenNow("countryByName");
            runtime.step(kFrame);
        };
        reopen();
        for (auto _ : state) {
            game::quiz::QuizScreen* s = quiz();
            if (!s || s->cardQueue().empty()) {
                state.PauseTiming();
                reopen();
                s = quiz();
                state.ResumeTiming();
            }
            s->checkAnswer(s->countryMain());
            runtime.step(kFrame);
        }
        if (!quiz())
            state.SkipWithError("the quiz screen was left");
    }
    std::filesystem::remove_all(dir);
}

BENCHMARK(BM_RightAnswerToNextCardDrawn)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
