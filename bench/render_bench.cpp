#include <benchmark/benchmark.h>

#include "engine/render/draw_list_2d.hpp"
#include "engine/render/null/null_renderer.hpp"

namespace {

// One frame of a busy menu: 2,000 quads as the UI emits them, in runs over a few textures
// (glyph pages, icons, panels) with a clip for a scrolling list, filled into the draw list
// and handed to the renderer.
void BM_Frame2DBatch2000Quads(benchmark::State& state) {
    engine::NullRenderer renderer;
    renderer.setViewportSize({1280, 720});
    engine::DrawList2D list;
    for (auto _ : state) {
        list.clear();
        for (int i = 0; i < 2000; ++i) {
            if (i == 1000) list.pushClip({100, 100, 600, 400});
            if (i == 1600) list.popClip();
            const float x = static_cast<float>((i * 37) % 1200);
            const float y = static_cast<float>((i * 13) % 700);
            const glm::vec2 corners[4] = {{x, y}, {x + 12, y}, {x + 12, y + 16}, {x, y + 16}};
            // Runs of 40 quads per texture, as labels of one font page come out.
            const auto texture = static_cast<engine::TextureId>(1 + (i / 40) % 4);
            list.addQuad(texture, corners, {0.0f, 0.0f, 0.1f, 0.1f}, {0.27f, 0.27f, 0.27f, 1.0f},
                         texture == 1);
        }
        renderer.renderFrame(nullptr, &list);
        benchmark::DoNotOptimize(renderer.stats().canvasCommands);
    }
    state.counters["commands"] = static_cast<double>(list.commands().size());
}
BENCHMARK(BM_Frame2DBatch2000Quads)->Unit(benchmark::kMicrosecond);

}  // namespace
