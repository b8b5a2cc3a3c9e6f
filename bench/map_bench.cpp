// The map's costs that players feel: opening a map screen, framing its start view, a tap, and
// a frame of camera work with every name label or every small country's marker on screen.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/core/scene_tree.hpp"
#include "engine/io/resource_cache.hpp"
#include "engine/io/resource_root.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/material_library.hpp"
#include "game/map/collision_shape_cache.hpp"
#include "game/map/continent_base.hpp"
#include "game/map/map_country_inst.hpp"
#include "game/state/global.hpp"

namespace {

using game::map::ContinentBase;

constexpr const char* kAssets = ATLASTAP_SOURCE_DIR "/assets";

struct MapWorld {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("atlastap_map_bench_" + std::to_string(::getpid()));
    game::Global global{(std::filesystem::create_directories(dir), dir), "0123456789abcdef",
                        nullptr};
    engine::ResourceCache resources{engine::ResourceRoot(kAssets)};
    engine::MaterialLibrary materials{engine::MaterialLibrary::directoryReader(kAssets)};
    engine::PhysicsWorld physics;
    game::map::CollisionShapeCache shapes;
    engine::SceneTree tree;

    explicit MapWorld(const std::string& screen) {
        tree.registerScreen(screen, [this, screen] {
            auto s = std::make_unique<engine::Node>(screen);
            s->emplaceChild<ContinentBase>(
                game::map::MapContext{global, resources, materials, physics, &shapes});
            return s;
        });
    }
    ~MapWorld() { std::filesystem::remove_all(dir); }
    ContinentBase& open(const std::string& screen) {
        tree.changeScreenNow(screen);
        auto& map = *tree.currentScreen()->getNodeAs<ContinentBase>("continentBase");
        map.setViewportSize({1080, 1920});
        return map;
    }
};

// Opening a quiz screen's map with every mesh already loaded: country objects, materials,
// tags, collision shapes and their registration in the physics world.
void BM_MapBuild(benchmark::State& state) {
    MapWorld w("countryByName");
    w.open("countryByName");  // loads every mesh once
    for (auto _ : state) {
        auto& map = w.open("countryByName");
        benchmark::DoNotOptimize(map.countries().size());
    }
}
BENCHMARK(BM_MapBuild)->Unit(benchmark::kMillisecond);

// Every render and collision mesh read from disk and decoded into a fresh cache.
void BM_MapMeshesLoadCold(benchmark::State& state) {
    engine::ResourceRoot root(kAssets);
    engine::ResourceCache index(root);
    const auto json = index.json(ContinentBase::kDataPath);
    for (auto _ : state) {
        engine::ResourceCache cold(root);
        const auto meshes = cold.meshPack(ContinentBase::kMeshPackPath);
        std::size_t triangles = 0;
        for (const auto& [key, entry] : json->items()) {
            const std::string f = entry.at("fName").get<std::string>();
            triangles += meshes->mesh("render/" + f)->triangleCount();
            triangles += meshes->mesh("pick/" + f)->triangleCount();
        }
        benchmark::DoNotOptimize(triangles);
    }
}
BENCHMARK(BM_MapMeshesLoadCold)->Unit(benchmark::kMillisecond);

// One tap on the whole map seen from the top height: the ray from the view camera through
// the tap point and the country it lands on.
void BM_MapTapPick(benchmark::State& state) {
    MapWorld w("countryByName");
    auto& map = w.open("countryByName");
    map.setCamPositionMove({11.0f, 0.0f});
    for (int i = 0; i < 70; ++i)
        w.tree.processFrame(1.0 / 60.0);
    const glm::vec2 p = map.camBase().project(map.country("Germany")->cntr);
    for (auto _ : state)
        benchmark::DoNotOptimize(map.countryAt(p));
}
BENCHMARK(BM_MapTapPick)->Unit(benchmark::kMicrosecond);

// A frame of the explore screen while the player drags: the drag's ray, the rig, the camera
// nodes, the range area and every country's name label following its point.
void BM_MapCameraFrame250Labels(benchmark::State& state) {
    MapWorld w(ContinentBase::kExploreScreen);
    auto& map = w.open(ContinentBase::kExploreScreen);
    for (int i = 0; i < 3; ++i) {
        w.tree.processFrame(1.0 / 60.0);
        w.tree.frameDrawn();
    }
    state.counters["labels"] = static_cast<double>(map.labelText().childCount());
    map.onSingleTouch({540.0f, 960.0f}, 1);
    float x = 540.0f;
    for (auto _ : state) {
        x = x > 700.0f ? 540.0f : x + 2.0f;
        map.onSingleDrag({x, 960.0f}, {2.0f, 0.0f});
        w.tree.processFrame(1.0 / 60.0);
        w.tree.frameDrawn();
    }
}
BENCHMARK(BM_MapCameraFrame250Labels)->Unit(benchmark::kMicrosecond);

// Finding the start view of a level: the continent's box, the height that fits it into a tall
// phone's map area, and the point that centres it.
void BM_MapStartViewEurope(benchmark::State& state) {
    MapWorld w("countryByName");
    auto& map = w.open("countryByName");
    for (auto _ : state)
        benchmark::DoNotOptimize(map.frameContinent("Europe", {44.0f, 98.0f, 44.0f, 74.0f}));
}
BENCHMARK(BM_MapStartViewEurope)->Unit(benchmark::kMicrosecond);

// A frame of a world level at its start view: the rig and the markers of every country too
// small to see, placed and thinned where they crowd.
void BM_MapFrameWorldMarkers(benchmark::State& state) {
    MapWorld w("countryByName");
    auto& map = w.open("countryByName");
    map.frameContinent("WORLD", {44.0f, 98.0f, 44.0f, 74.0f});
    w.tree.processFrame(1.0 / 60.0);
    for (auto _ : state) {
        w.tree.processFrame(1.0 / 60.0);
        w.tree.frameDrawn();
    }
}
BENCHMARK(BM_MapFrameWorldMarkers)->Unit(benchmark::kMicrosecond);

}  // namespace
