#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/camera_3d.hpp"
#include "engine/render/compact_texels.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/render/draw_list_2d.hpp"
#include "engine/render/mesh_instance_3d.hpp"
#include "engine/render/null/null_renderer.hpp"
#include "engine/render/primitive_meshes.hpp"
#include "engine/render/texture_texels.hpp"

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
            if (i == 1000)
                list.pushClip({100, 100, 600, 400});
            if (i == 1600)
                list.popClip();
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

// The renderer's own work for one frame of the world map: 250 country slabs on five shared
// materials, walked, culled against the view of a continent, each at its level of detail, and
// grouped by material.
void BM_Frame3DMap250Countries(benchmark::State& state) {
    engine::Node root("map");
    auto* camera = root.emplaceChild<engine::Camera3D>("camera");
    camera->setPosition({0.0f, 60.0f, 40.0f});
    camera->setRotationDegrees({-55.0f, 0.0f, 0.0f});
    camera->setCurrent(true);
    auto shader = std::make_shared<const engine::Shader>(
        "map", engine::ShaderStage::Spatial, "", "",
        std::vector<engine::ParamDecl>{
            {"ColorMapMult", engine::ParamType::Color, glm::vec4{1.0f}}});
    std::vector<std::shared_ptr<engine::Material>> sets;
    for (int i = 0; i < 5; ++i)
        sets.push_back(std::make_shared<engine::Material>("mat" + std::to_string(i), shader));
    std::vector<std::shared_ptr<engine::MeshData>> meshes;
    for (int i = 0; i < 250; ++i) {
        meshes.push_back(engine::makeBoxMesh({8.0f, 0.6f, 8.0f}));
        // Levels of detail as the map's slabs have them, so that each instance's choice of
        // level is part of the frame.
        auto& box = *meshes.back();
        const std::vector<std::uint32_t> full = box.indices;
        for (std::uint32_t count : {24u, 12u, 6u})
            box.indices.insert(box.indices.end(), full.begin(), full.begin() + count);
        box.lods = {{0, 36, 0.0f}, {36, 24, 0.05f}, {60, 12, 0.2f}, {72, 6, 0.8f}};
        auto* country = root.emplaceChild<engine::MeshInstance3D>("country" + std::to_string(i));
        country->setMesh(meshes.back());
        country->setMaterialOverride(sets[(i * 7) % 5]);
        // A 25 by 10 grid over a world about 990 by 495 units.
        country->setPosition({-495.0f + 40.0f * (i % 25), 0.0f, -247.0f + 50.0f * (i / 25)});
    }
    engine::NullRenderer renderer;
    renderer.setViewportSize({1280, 720});
    for (auto _ : state) {
        renderer.renderFrame(&root, nullptr);
        benchmark::DoNotOptimize(renderer.stats().meshDraws);
    }
    state.counters["drawn"] = renderer.stats().meshDraws;
}
BENCHMARK(BM_Frame3DMap250Countries)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Making a texture ready for upload off the frame's thread: premultiplied texels and every
// smaller level, for a map texture (grey, 2048 x 1605) and the flag atlas (RGBA, 2001 x 1880),
// the sizes the game loads before its first map frame.
void BM_PrepareTexels(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const auto format =
        state.range(2) == 4 ? engine::TextureFormat::Rgba8 : engine::TextureFormat::Grey8;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height *
                                     engine::bytesPerTexel(format));
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 13);
    for (auto _ : state) {
        const engine::TextureTexels texels =
            engine::prepareTexels(width, height, format, pixels, true);
        benchmark::DoNotOptimize(texels.levels.back().texels.data());
    }
    state.SetLabel(format == engine::TextureFormat::Rgba8 ? "RGBA" : "grey");
}
BENCHMARK(BM_PrepareTexels)
    ->Args({2048, 1605, 1})
    ->Args({2001, 1880, 4})
    ->Unit(benchmark::kMillisecond);

// The flag atlas coming back from its compact copy when the main menu returns from a map: its
// bands unpacked on four threads and copied into place, as they are into the GL texture (the
// driver's own allocation of the texture is not in this figure). bytesHeld is the copy's size.
void BM_UnpackFlagAtlasCopy(benchmark::State& state) {
    const engine::TextureCache::Image image =
        engine::TextureCache::fileLoader(ATLASTAP_SOURCE_DIR "/assets")("img/flags_atlas.png");
    const engine::CompactTexels packed = engine::CompactTexels::pack(engine::prepareTexels(
        image.width, image.height, engine::TextureFormat::Rgba8, image.rgba, true));
    engine::TextureTexels into = packed.sizes();
    for (engine::MipLevel& level : into.levels)
        level.texels.resize(static_cast<std::size_t>(level.width) * level.height * 4);
    for (auto _ : state) {
        packed.unpackInto(4, [&](int l, int y, int rows, const std::uint8_t* band) {
            engine::MipLevel& level = into.levels[static_cast<std::size_t>(l)];
            const std::size_t row = static_cast<std::size_t>(level.width) * 4;
            std::copy_n(band, row * rows, level.texels.begin() + row * y);
        });
        benchmark::DoNotOptimize(into.levels.front().texels.data());
    }
    state.counters["bytesHeld"] = static_cast<double>(packed.size());
}
BENCHMARK(BM_UnpackFlagAtlasCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
