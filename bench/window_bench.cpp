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
#include "engine/render/renderer.hpp"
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

// The whole world seen from the top of the camera's range (1), and a few countries from its
// lowest point: over Europe where the coasts are most detailed (0), and over East Africa,
// where a wheel at the middle of the world's start view takes the camera, looking north to
// the horizon across Arabia and Europe (2): the view the whole-process measure draws.
void BM_WindowMapFrame(benchmark::State& state) {
    app::Runtime* r = windowRuntime(state);
    if (!r)
        return;
    r->tree().changeScreenNow(game::map::MapPreview::kName);
    auto* map = r->tree().currentScreen()->getNodeAs<game::map::ContinentBase>("continentBase");
    // The screen opens with a one-second glide to its start view, which moves the rig (height
    // too) every frame until it ends: the rig is set after it.
    for (int i = 0; i < 3; ++i)
        settle(*r);
    const bool top = state.range(0) == 1;
    const float h =
        top ? game::map::camera_setup::kMaxCamZoom : game::map::camera_setup::kMinCamZoom;
    const glm::vec3 at[3] = {{27.0f, h, -140.0f}, {0.0f, h, 0.0f}, {115.3f, h, 18.6f}};
    map->rig().camMove = at[state.range(0)];
    map->rig().camRayHeight = h;
    map->cameraTilt();
    map->applyRig();
    settle(*r);
    for (auto _ : state)
        r->step(kFrame);
    // The height drawn at, to show at a glance that nothing moved the camera meanwhile, and what
    // the last frame drew: steady figures beside the times, which move with the machine's load.
    state.counters["height"] = map->rig().camMove.y;
    state.counters["draws"] = r->renderer().stats().meshDraws;
    state.counters["triangles"] = static_cast<double>(r->renderer().stats().meshTriangles);
    const char* labels[3] = {"lowest height, Europe", "top height", "lowest height, East Africa"};
    state.SetLabel(labels[state.range(0)]);
}
BENCHMARK(BM_WindowMapFrame)->Arg(1)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
