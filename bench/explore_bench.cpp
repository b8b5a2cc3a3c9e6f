#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "app/runtime/runtime.hpp"
#include "app/runtime/screens.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/line_edit.hpp"
#include "game/explore/explore_map_3d.hpp"
#include "game/state/global.hpp"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The explore screen on the whole world in a 540 x 960 window, headless: every one of the 249
// names on the map and every row in the list.
class ExploreRun {
public:
    ExploreRun()
        : dir_(std::filesystem::temp_directory_path() /
               ("atlastap-explore-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir_);
        app::RuntimeOptions options;
        options.window = false;
        options.virtualClock = true;
        options.dataDir = dir_;
        options.seed = 5;
        runtime_ = std::make_unique<app::Runtime>(options);
        app::registerScreens(*runtime_);
        runtime_->global().ContinentSelect = "WORLD";
        runtime_->tree().changeScreenNow(game::explore::ExploreMap3D::kName);
        frames(60);
    }
    ~ExploreRun() {
        runtime_.reset();
        std::filesystem::remove_all(dir_);
    }
    game::explore::ExploreMap3D* screen() {
        return dynamic_cast<game::explore::ExploreMap3D*>(runtime_->tree().currentScreen());
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            runtime_->step(kFrame);
    }
    app::Runtime& runtime() { return *runtime_; }

private:
    std::filesystem::path dir_;
    std::unique_ptr<app::Runtime> runtime_;
};

// One frame of the screen as a player leaves it: France selected (flag, banner, green), the
// list open with all 249 rows, every name placed.
void BM_ExploreFrameWithListAndSelection(benchmark::State& state) {
    ExploreRun run;
    game::explore::ExploreMap3D* s = run.screen();
    s->selectCountry("France", "");
    s->_on_ButtonOpenList_pressed();
    run.frames(90);
    for (auto _ : state)
        run.runtime().step(kFrame);
    if (run.screen() != s)
        state.SkipWithError("the explore screen was left");
}
BENCHMARK(BM_ExploreFrameWithListAndSelection)->Unit(benchmark::kMicrosecond);

// One keystroke in the search field over the world's 249 rows: the field's change of text,
// the match of every translated name and the rows shown or hidden.
void BM_SearchKeystroke(benchmark::State& state) {
    ExploreRun run;
    game::explore::ExploreMap3D* s = run.screen();
    const std::array<const char*, 4> texts{"s", "sa", "s", ""};
    std::size_t i = 0;
    for (auto _ : state) {
        s->searchLineEdit().setText(texts[i++ % texts.size()]);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMicrosecond);

// A selection from the list until the next frame has been made: the camera glide, the flag,
// the banner, the colours and the pointer, then the frame that shows them.
void BM_SelectionToNextFrame(benchmark::State& state) {
    ExploreRun run;
    game::explore::ExploreMap3D* s = run.screen();
    const std::array<const char*, 4> keys{"France", "Monaco", "Japan", "Brazil"};
    std::size_t i = 0;
    for (auto _ : state) {
        // The pause between selections is a rule for players, not for the measure.
        s->setCanNotClick(false);
        s->selectCountry(keys[i++ % keys.size()], "");
        run.runtime().step(kFrame);
    }
}
BENCHMARK(BM_SelectionToNextFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
