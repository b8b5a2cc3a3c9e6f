// Picking a country on the world map: one ray from the camera against 250 country meshes of 500
// triangles each, on the country layer.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/node.hpp"
#include "engine/physics/physics_world.hpp"

namespace {

// Equals kColumns * kRows, so the patches fill the layout exactly: c % kColumns runs 0 to 24 and c
// / kColumns runs 0 to 9.
constexpr int kCountries = 250;
constexpr int kColumns = 25;
constexpr int kRows = 10;
constexpr std::uint32_t kCountryLayer = 2;

// The world gets raw pointers to the nodes. Each node is a heap object held in owners, so its
// address stays the same while that vector grows.
struct PickScene {
    engine::PhysicsWorld world;
    std::vector<std::unique_ptr<engine::Node>> owners;
    std::vector<glm::vec3> targets;
    glm::vec3 camera{0.0f, 150.0f, 220.0f};

    PickScene() {
        // The fixed seed repeats the same scene from run to run. Bumps and targets draw from this
        // one generator in turn, so a change to the grid size also moves every target.
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> bump(-0.3f, 0.3f);
        // Each country a 25 x 10 patch of quads (500 triangles) with a bumpy surface, tiled in
        // a 25 x 10 layout over a 700 x 300 map like the world's.
        const float cellW = 700.0f / kColumns, cellH = 300.0f / kRows;
        for (int c = 0; c < kCountries; ++c) {
            // Cells are 28 x 30 units. Country 27 is column 2, row 1, so its corner is x0 = -350 +
            // 56 = -294, z0 = -150 + 30 = -120.
            const float x0 = -350.0f + cellW * static_cast<float>(c % kColumns);
            const float z0 = -150.0f + cellH * static_cast<float>(c / kColumns);
            // 25 x 10 quads need one more point each way, so a row is 26 points long and that is
            // the stride in every index below.
            std::vector<glm::vec3> grid(26 * 11);
            for (int j = 0; j <= 10; ++j) {
                for (int i = 0; i <= 25; ++i) {
                    grid[j * 26 + i] = {x0 + cellW * static_cast<float>(i) / 25.0f, bump(rng),
                                        z0 + cellH * static_cast<float>(j) / 10.0f};
                }
            }
            std::vector<glm::vec3> faces;
            faces.reserve(500 * 3);
            for (int j = 0; j < 10; ++j) {
                for (int i = 0; i < 25; ++i) {
                    const glm::vec3 a = grid[j * 26 + i], b = grid[j * 26 + i + 1];
                    const glm::vec3 d = grid[(j + 1) * 26 + i], e = grid[(j + 1) * 26 + i + 1];
                    // Two triangles share the diagonal a-e, both wound clockwise seen from above.
                    // Corners are written out in full, three per triangle, without an index list.
                    faces.insert(faces.end(), {a, b, e, a, e, d});
                }
            }
            owners.push_back(std::make_unique<engine::Node>("country" + std::to_string(c)));
            world.addStaticBody(std::make_shared<const engine::TriangleMeshShape>(faces),
                                glm::mat4(1.0f), kCountryLayer, owners.back().get());
        }
        // Targets reach 10 units past the map on every side, so about 91% (700 x 300 of 720 x 320)
        // lie over it and the rest exercise misses.
        std::uniform_real_distribution<float> x(-360.0f, 360.0f), z(-160.0f, 160.0f);
        for (int r = 0; r < 1024; ++r) {
            targets.emplace_back(x(rng), 0.0f, z(rng));
        }
    }
};

// Built on the first call and shared by the three pick benchmarks. Each calls it before its loop,
// which keeps the construction out of the timing.
PickScene& scene() {
    static PickScene s;
    return s;
}

void BM_PhysicsPick(benchmark::State& state) {
    PickScene& s = scene();
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        // The mask wraps the index over the 1024 targets and needs that count to stay a power of
        // two. The direction is not normalised; the farthest target is about 545 units away,
        // within the 1000 limit.
        auto hit = s.world.intersectRay(s.camera, s.targets[i++ & 1023] - s.camera, 1000.0f,
                                        kCountryLayer);
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_rate"] =
        benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PhysicsPick);

// Walks the targets in the same order as BM_PhysicsPick, so the two times are comparable.
void BM_PhysicsPickEveryTriangle(benchmark::State& state) {
    PickScene& s = scene();
    std::size_t i = 0;
    for (auto _ : state) {
        auto hit = s.world.intersectRayEveryTriangle(s.camera, s.targets[i++ & 1023] - s.camera,
                                                     1000.0f, kCountryLayer);
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_PhysicsPickEveryTriangle)->Unit(benchmark::kMicrosecond);

// Both ways over the same 64 rays in each iteration: "every_triangle_ratio" is how many times
// longer testing every triangle took than the hierarchy.
void BM_PhysicsPickRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    PickScene& s = scene();
    double fast = 0.0, slow = 0.0;
    std::size_t i = 0;
    for (auto _ : state) {
        // Held fixed so that both loops cast the same rays; i moves on only after both, and 16
        // iterations cover all 1024 targets.
        const std::size_t first = i;
        const auto t0 = Clock::now();
        for (int r = 0; r < 64; ++r) {
            benchmark::DoNotOptimize(s.world.intersectRay(
                s.camera, s.targets[(first + r) & 1023] - s.camera, 1000.0f, kCountryLayer));
        }
        const auto t1 = Clock::now();
        for (int r = 0; r < 64; ++r) {
            benchmark::DoNotOptimize(s.world.intersectRayEveryTriangle(
                s.camera, s.targets[(first + r) & 1023] - s.camera, 1000.0f, kCountryLayer));
        }
        const auto t2 = Clock::now();
        i += 64;
        const double a = std::chrono::duration<double>(t1 - t0).count();
        fast += a;
        slow += std::chrono::duration<double>(t2 - t1).count();
    }
    // A ratio of summed times, so one noisy iteration weighs little; the guard avoids dividing by
    // zero.
    state.counters["every_triangle_ratio"] = benchmark::Counter(fast > 0.0 ? slow / fast : 0.0);
}
BENCHMARK(BM_PhysicsPickRatio)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// One frame's check of the trigger areas of the explore map: a range area per country and the
// camera's area gliding over them.
void BM_PhysicsAreasFrame(benchmark::State& state) {
    engine::PhysicsWorld world;
    const float cellW = 700.0f / kColumns, cellH = 300.0f / kRows;
    // Ten more areas than cells: the row wraps, so 250 to 259 lie exactly on 0 to 9.
    for (int c = 0; c < 260; ++c) {
        const glm::vec3 centre(-350.0f + cellW * (static_cast<float>(c % kColumns) + 0.5f), 0.0f,
                               -150.0f + cellH * (static_cast<float>(c / kColumns % kRows) + 0.5f));
        glm::mat4 m(1.0f);
        m[3] = glm::vec4(centre, 1.0f);
        world.addArea(engine::AreaShape::sphere(6.0f), m, 2, 0, nullptr, nullptr);
    }
    std::size_t reports = 0;
    // Only this area has a callback, so reports counts its notices alone. The radii add up to 66,
    // so it can touch just the four middle rows, at z = -45, -15, 15 and 45.
    const auto cam = world.addArea(engine::AreaShape::sphere(60.0f), glm::mat4(1.0f), 1, 2, nullptr,
                                   [&](std::uint32_t, engine::Node*, bool) { ++reports; });
    float x = -300.0f;
    for (auto _ : state) {
        // Moves 2 units a frame up to 302, then jumps back to -300, so the run can last any number
        // of iterations.
        x = x > 300.0f ? -300.0f : x + 2.0f;
        glm::mat4 m(1.0f);
        m[3] = glm::vec4(x, 0.0f, 0.0f, 1.0f);
        // The move comes before the update so that the overlaps are checked at this frame's
        // position.
        world.setAreaTransform(cam, m);
        world.updateAreas();
    }
    state.counters["reports_per_frame"] =
        benchmark::Counter(static_cast<double>(reports) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PhysicsAreasFrame);

}  // namespace
