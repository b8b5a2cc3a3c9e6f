#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/runtime/runtime.hpp"
#include "app/runtime/screens.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/ui/control.hpp"
#include "game/explore/flag_node_2d.hpp"
#include "game/quiz/quiz_mode.hpp"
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

// A headless run on a four-flags level of the whole world (one card per country), with its
// own scratch settings folder.
class FourFlagsRun {
public:
    FourFlagsRun()
        : dir_(std::filesystem::temp_directory_path() /
               ("atlastap-flags-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir_);
        app::RuntimeOptions options;
        options.window = false;
        options.virtualClock = true;
        options.dataDir = dir_;
        options.seed = 5;
        runtime_ = std::make_unique<app::Runtime>(options);
        app::registerScreens(*runtime_);
        game::Global& g = runtime_->global();
        g.ContinentSelect = "WORLD";
        g.levelName = "guessFourhard";
        g.levelDiff = 1000;
        reopen();
    }
    ~FourFlagsRun() {
        runtime_.reset();
        std::filesystem::remove_all(dir_);
    }

    app::Runtime& runtime() { return *runtime_; }
    game::quiz::QuizScreen* quiz() {
        return dynamic_cast<game::quiz::QuizScreen*>(runtime_->tree().currentScreen());
    }
    void reopen() {
        runtime_->tree().changeScreenNow(game::quiz::kFourGuessCountry.screen);
        // Past the flags' fade-in.
        for (int i = 0; i < 30; ++i)
            runtime_->step(kFrame);
    }
    // Answers the present card right.
    void answer() {
        game::quiz::QuizScreen* s = quiz();
        for (const auto& c : s->flagLayer()->children()) {
            auto* f = dynamic_cast<game::explore::FlagNode2d*>(c.get());
            if (f && f->country == s->countryMain()) {
                s->checkAnswerButton(f->country, f);
                return;
            }
        }
    }
    std::size_t flagCount() {
        game::quiz::QuizScreen* s = quiz();
        return s && s->flagLayer() ? s->flagLayer()->childCount() : 0;
    }

private:
    std::filesystem::path dir_;
    std::unique_ptr<app::Runtime> runtime_;
};

// One frame of a four-flags level while the player looks for the flag: the map's camera work,
// the four flags projected, sheared and their tap areas placed, the depth sort, the layout and
// the drawing into the null renderer.
void BM_FourFlagsFrame(benchmark::State& state) {
    FourFlagsRun run;
    for (auto _ : state) {
        game::explore::sortFlag2d(*run.quiz()->flagLayer());
        run.runtime().step(kFrame);
    }
    if (run.flagCount() != 4)
        state.SkipWithError("the level does not show four flags");
}

BENCHMARK(BM_FourFlagsFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The frame, 0.5 s after a right flag, in which the next card comes: the name card and the
// four new flags with their pictures, fields and tap areas, sorted by depth. The answer and the
// wait before it are outside the timing.
void BM_FourFlagsNextCardFrame(benchmark::State& state) {
    FourFlagsRun run;
    // The frame loop's clock decides in which frame the wait ends: count it once.
    int waitFrames = 0;
    {
        const std::string answered = run.quiz()->countryMain();
        run.answer();
        while (run.quiz()->countryMain() == answered && waitFrames < 120) {
            run.runtime().step(kFrame);
            ++waitFrames;
        }
        run.runtime().step(kFrame);
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (!run.quiz() || run.quiz()->cardQueue().empty())
            run.reopen();
        const std::string answered = run.quiz()->countryMain();
        run.answer();
        for (int i = 0; i < waitFrames - 1; ++i)
            run.runtime().step(kFrame);
        const bool early = run.quiz()->countryMain() != answered;
        state.ResumeTiming();
        run.runtime().step(kFrame);
        state.PauseTiming();
        if (early || run.quiz()->countryMain() == answered || run.flagCount() != 4) {
            state.SkipWithError("the timed frame did not make the next card's four flags");
            break;
        }
        // Past the flags' fade-in, as a player waits before tapping.
        for (int i = 0; i < 30; ++i)
            run.runtime().step(kFrame);
        state.ResumeTiming();
    }
}

BENCHMARK(BM_FourFlagsNextCardFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
