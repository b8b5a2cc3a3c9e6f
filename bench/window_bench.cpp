// Frames as a player sees them, in a real window: a menu frame against a frame of the world
// map at the top and the lowest camera height. They need a display (run under xvfb-run); without
// one they report an error and the other benchmarks run on.
#include <benchmark/benchmark.h>

#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "app/runtime/runtime.hpp"
#include "app/runtime/screens.hpp"
#include "engine/core/scene_tree.hpp"
#include "game/map/camera_setup.hpp"
#include "game/map/continent_base.hpp"
#include "game/map/map_preview.hpp"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// One window for every window benchmark: opening and closing GL contexts between them would
// measure the driver's start, not frames.
app::Runtime* windowRuntime(benchmark::State& state) {
    static std::unique_ptr<app::Runtime> runtime;
    static std::string failure;
    if (!runtime && failure.empty()) {
        try {
            static const std::filesystem::path data =
                std::filesystem::temp_directory_path() /
                ("atlastap_window_bench_" + std::to_string(::getpid()));
            std::filesystem::create_directories(data);
            app::RuntimeOptions options;
            options.window = true;
            options.virtualClock = true;
            options.windowSize = {540, 960};
            options.dataDir = data;
            options.seed = 1;
            runtime = std::make_unique<app::Runtime>(options);
            app::registerScreens(*runtime);
        } catch (const std::exception& e) {
            failure = std::string("no window: ") + e.what();
        }
    }
    if (!runtime) {
        state.SkipWithError(failure.c_str());
        return nullptr;
    }
    return runtime.get();
}

void settle(app::Runtime& r) {
    for (int i = 0; i < 30; ++i)
        r.step(kFrame);
}

void BM_WindowMenuFrame(benchmark::State& state) {
    app::Runtime* r = windowRuntime(state);
    if (!r)
        return;
    r->tree().changeScreenNow("mainMenu");
    settle(*r);
    for (auto _ : state)
        r->step(kFrame);
}
BENCHMARK(BM_WindowMenuFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The whole world seen from the top of the camera's range, and a few countries from its
// lowest point, over Europe where the coasts are most detailed.
void BM_WindowMapFrame(benchmark::State& state) {
    app::Runtime* r = windowRuntime(state);
    if (!r)
        return;
    r->tree().changeScreenNow(game::map::MapPreview::kName);
    auto* map = r->tree().currentScreen()->getNodeAs<game::map::ContinentBase>("continentBase");
    const bool top = state.range(0) == 1;
    const float h =
        top ? game::map::camera_setup::kMaxCamZoom : game::map::camera_setup::kMinCamZoom;
    map->rig().camMove = top ? glm::vec3(0.0f, h, 0.0f) : glm::vec3(27.0f, h, -140.0f);
    map->rig().camRayHeight = h;
    map->cameraTilt();
    map->applyRig();
    settle(*r);
    for (auto _ : state)
        r->step(kFrame);
    state.SetLabel(top ? "top height" : "lowest height");
}
BENCHMARK(BM_WindowMapFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
