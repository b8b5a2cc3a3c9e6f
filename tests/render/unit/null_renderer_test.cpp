#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <set>

#include "engine/core/log.hpp"
#include "engine/render/camera_3d.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/immediate_lines_3d.hpp"
#include "engine/render/mesh_instance_3d.hpp"
#include "engine/render/null/null_renderer.hpp"
#include "engine/render/primitive_meshes.hpp"
#include "engine/render/texture_cache.hpp"

namespace engine {
namespace {

std::shared_ptr<Material> makeMaterial(const std::string& name) {
    auto shader = std::make_shared<const Shader>(
        "map", ShaderStage::Spatial, "", "",
        std::vector<ParamDecl>{{"TextureCol", ParamType::Texture, TextureRef{}},
                               {"ColorMapMult", ParamType::Color, glm::vec4{1.0f}}});
    return std::make_shared<Material>(name, shader);
}

// A camera above the origin looking straight down at a row of boxes along x.
struct MapScene {
    Node root{"scene"};
    Camera3D* camera = nullptr;
    std::shared_ptr<MeshData> box = makeBoxMesh({1.0f, 1.0f, 1.0f});
    std::shared_ptr<Material> shared = makeMaterial("mat0");
    std::shared_ptr<Material> other = shared->duplicate("mat1");

    MapScene() {
        camera = root.emplaceChild<Camera3D>("camera");
        camera->setPosition({0.0f, 20.0f, 0.0f});
        camera->setRotationDegrees({-90.0f, 0.0f, 0.0f});
        camera->setCurrent(true);
    }
    MeshInstance3D* add(const std::string& name, float x, std::shared_ptr<Material> material,
                        Node* parent = nullptr) {
        auto* instance = (parent ? parent : &root)->emplaceChild<MeshInstance3D>(name);
        instance->setMesh(box);
        instance->setMaterialOverride(std::move(material));
        instance->setPosition({x, 0.0f, 0.0f});
        return instance;
    }
};

std::vector<std::string> names(const RenderStats& stats) {
    std::vector<std::string> out;
    for (const auto& ref : stats.visibleInstances)
        out.push_back(ref ? ref->name() : "<gone>");
    return out;
}

TEST(NullRenderer, DrawsTheVisibleMeshesInViewGroupedByMaterial) {
    MapScene scene;
    scene.add("France", -2.0f, scene.shared);
    scene.add("Japan", 0.0f, scene.other);
    scene.add("Spain", 2.0f, scene.shared);
    scene.add("Chile", 500.0f, scene.shared);  // far outside the view
    scene.add("Peru", 4.0f, scene.other)->setVisible(false);
    auto* hidden = scene.root.emplaceChild<Node3D>("hidden");
    hidden->setVisible(false);
    scene.add("Fiji", 1.0f, scene.shared, hidden);  // visible itself, under a hidden parent
    scene.add("Plain", 3.0f, nullptr);              // no material: the renderer's own

    NullRenderer renderer;
    renderer.setViewportSize({800, 600});
    renderer.renderFrame(&scene.root, nullptr);
    const RenderStats& stats = renderer.stats();
    EXPECT_TRUE(stats.hadCamera);
    EXPECT_EQ(stats.meshDraws, 4);
    // Each material once, its meshes together, in tree order within it.
    auto drawn = names(stats);
    ASSERT_EQ(drawn.size(), 4u);
    auto at = [&](const std::string& n) {
        return std::find(drawn.begin(), drawn.end(), n) - drawn.begin();
    };
    EXPECT_EQ(at("Spain"), at("France") + 1);
    EXPECT_NE(at("Japan"), 4);
    EXPECT_NE(at("Plain"), 4);
    EXPECT_EQ(stats.materialChanges, 3);
    EXPECT_EQ(stats.shaderChanges, 2);  // one map shader, one plain
    EXPECT_EQ(stats.drawCalls, 4);
    EXPECT_EQ(renderer.uploadedMeshCount(), 1u);  // one box shared by every instance
    // The camera learns the viewport it is drawn into, so its picks match the frame.
    EXPECT_EQ(scene.camera->viewportSize(), glm::ivec2(800, 600));
}

TEST(NullRenderer, ClearsToTheEnvironmentAndCountsLinesAndTheCanvas) {
    MapScene scene;
    NullRenderer renderer;
    renderer.setClearColor({0.0f, 0.0f, 0.0f, 1.0f});
    renderer.renderFrame(&scene.root, nullptr);
    EXPECT_EQ(renderer.stats().clearColor, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));

    scene.root.emplaceChild<Environment>("environment")
        ->setBackgroundColor({0.5f, 0.76f, 0.82f, 1.0f});
    auto* lines = scene.root.emplaceChild<ImmediateLines3D>("lines");
    lines->addLine({0, 0, 0}, {1, 0, 0}, {1, 0, 0, 1});
    lines->addLine({0, 0, 0}, {0, 0, 1}, {1, 0, 0, 1});
    DrawList2D canvas;
    const glm::vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    canvas.addQuad(0, corners, {0, 0, 1, 1}, glm::vec4{1.0f});
    canvas.addQuad(9, corners, {0, 0, 1, 1}, glm::vec4{1.0f});
    renderer.renderFrame(&scene.root, &canvas);
    const RenderStats& stats = renderer.stats();
    EXPECT_EQ(stats.clearColor, glm::vec4(0.5f, 0.76f, 0.82f, 1.0f));
    EXPECT_EQ(stats.lineSegments, 2);
    EXPECT_EQ(stats.canvasCommands, 2);
    EXPECT_EQ(stats.drawCalls, 3);  // all lines in one call, then two canvas commands
}

TEST(NullRenderer, WithoutACameraOnlyTheCanvasIsDrawnOverTheEnvironmentsColour) {
    Node root;
    auto* instance = root.emplaceChild<MeshInstance3D>("box");
    instance->setMesh(makeBoxMesh({1, 1, 1}));
    root.emplaceChild<Environment>("environment")->setBackgroundColor({0.2f, 0.4f, 0.6f, 1.0f});
    NullRenderer renderer;
    renderer.renderFrame(&root, nullptr);
    EXPECT_FALSE(renderer.stats().hadCamera);
    EXPECT_EQ(renderer.stats().meshDraws, 0);
    EXPECT_EQ(renderer.uploadedMeshCount(), 0u);
    EXPECT_EQ(renderer.stats().clearColor, glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
}

// An idle screen is not drawn again; any change of what a frame shows is.
TEST(NullRenderer, SkipsAFrameOnlyWhenItWouldDrawWhatTheLastOneDrew) {
    MapScene scene;
    MeshInstance3D* france = scene.add("France", 0.0f, scene.shared);
    DrawList2D canvas;
    const glm::vec2 corners[4] = {{0, 0}, {8, 0}, {8, 8}, {0, 8}};
    canvas.addQuad(0, corners, {0, 0, 1, 1}, glm::vec4{1.0f});
    NullRenderer renderer;
    renderer.setViewportSize({800, 600});
    EXPECT_TRUE(renderer.renderFrame(&scene.root, &canvas)) << "off by default";
    EXPECT_TRUE(renderer.renderFrame(&scene.root, &canvas));
    renderer.setSkipUnchangedFrames(true);
    EXPECT_TRUE(renderer.renderFrame(&scene.root, &canvas)) << "the first frame is drawn";
    EXPECT_FALSE(renderer.renderFrame(&scene.root, &canvas));
    EXPECT_EQ(renderer.stats().meshDraws, 1) << "what the frame holds is still counted";

    const TextureId texture = renderer.createTexture(2, 2, TextureFormat::Rgba8, nullptr);
    const std::uint8_t texel[4] = {1, 2, 3, 4};
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"a mesh moves", [&] { france->setPosition({0.5f, 0.0f, 0.0f}); }},
        {"a colour changes", [&] { scene.shared->setColor("ColorMapMult", {1, 0, 0, 1}); }},
        {"a mesh hides", [&] { france->setVisible(false); }},
        {"the camera moves", [&] { scene.camera->setPosition({0.0f, 21.0f, 0.0f}); }},
        {"a 2D quad changes colour",
         [&] {
             canvas.clear();
             canvas.addQuad(0, corners, {0, 0, 1, 1}, glm::vec4{0.5f});
         }},
        {"a texture changes", [&] { renderer.updateTexture(texture, 0, 0, 1, 1, texel); }},
        {"the window is resized", [&] { renderer.setViewportSize({600, 800}); }},
        {"a frame is asked for", [&] { renderer.drawNextFrame(); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        EXPECT_TRUE(renderer.renderFrame(&scene.root, &canvas)) << what;
        EXPECT_FALSE(renderer.renderFrame(&scene.root, &canvas)) << what << ", then nothing";
    }
}

TEST(NullRenderer, FreesMeshDataNobodyHoldsAtTheNextFrame) {
    MapScene scene;
    auto* instance = scene.add("France", 0.0f, scene.shared);
    NullRenderer renderer;
    renderer.renderFrame(&scene.root, nullptr);
    EXPECT_EQ(renderer.uploadedMeshCount(), 1u);
    scene.box.reset();
    instance->setMesh(makePlaneMesh({2, 2}));  // the box is gone everywhere now
    renderer.renderFrame(&scene.root, nullptr);
    EXPECT_EQ(renderer.uploadedMeshCount(), 1u);
    instance->setMesh(nullptr);
    renderer.renderFrame(&scene.root, nullptr);
    EXPECT_EQ(renderer.uploadedMeshCount(), 0u);
}

TEST(NullRenderer, KeepsTextureSizesAndRefusesBadUpdates) {
    NullRenderer renderer;
    std::vector<std::uint8_t> rgba(4 * 3 * 4, 255);
    const TextureId a = renderer.createTexture(4, 3, TextureFormat::Rgba8, rgba.data());
    const TextureId b = renderer.createTexture(16, 8, TextureFormat::R8, nullptr);
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(renderer.textureSize(a), glm::ivec2(4, 3));
    EXPECT_EQ(renderer.textureSize(b), glm::ivec2(16, 8));
    EXPECT_EQ(renderer.textureFormat(b), TextureFormat::R8);
    EXPECT_EQ(renderer.textureSize(0), glm::ivec2(1, 1));

    std::vector<std::string> errors;
    {
        LogCapture capture(
            [&](LogLevel, std::string_view, std::string_view m) { errors.emplace_back(m); });
        renderer.updateTexture(b, 10, 0, 8, 8, rgba.data());  // runs past the right edge
        renderer.updateTexture(999, 0, 0, 1, 1, rgba.data());
    }
    EXPECT_EQ(errors.size(), 2u);
    const std::size_t before = renderer.textureBytesReceived();
    renderer.updateTexture(b, 8, 0, 8, 8, rgba.data());
    EXPECT_EQ(renderer.textureBytesReceived(), before + 64);

    renderer.destroyTexture(a);
    EXPECT_FALSE(renderer.hasTexture(a));
    EXPECT_EQ(renderer.textureSize(a), glm::ivec2(0));
    EXPECT_EQ(renderer.textureCount(), 1u);
}

TEST(NullRenderer, ReadsBackABlankImageOfTheViewport) {
    NullRenderer renderer;
    renderer.setViewportSize({7, 5});
    renderer.renderFrame(nullptr, nullptr);
    const auto pixels = renderer.readPixels();
    ASSERT_EQ(pixels.size(), 7u * 5u * 4u);
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](std::uint8_t v) { return v == 0; }));
}

TextureCache::Image solid(int w, int h) {
    return {w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, 200)};
}

TEST(TextureCache, LoadsEachPathOnceAndNamesTheFileThatFails) {
    NullRenderer renderer;
    std::vector<std::string> loads;
    TextureCache cache(renderer, [&](const std::string& path) {
        loads.push_back(path);
        if (path == "img/map/missing.png")
            throw TextureError(path + ": no such file");
        if (path == "img/map/empty.png")
            return TextureCache::Image{};
        return solid(8, 4);
    });
    const TextureId first = cache.get("img/map/mapc1.0.png");
    EXPECT_EQ(cache.get("img/map/mapc1.0.png"), first);
    EXPECT_EQ(loads.size(), 1u);
    EXPECT_EQ(renderer.textureSize(first), glm::ivec2(8, 4));
    for (const char* bad : {"img/map/missing.png", "img/map/empty.png"}) {
        try {
            cache.get(bad);
            ADD_FAILURE() << bad;
        } catch (const TextureError& error) {
            EXPECT_NE(std::string(error.what()).find(bad), std::string::npos);
        }
    }
    EXPECT_FALSE(cache.contains("img/map/missing.png"));
}

// Keeps the first level of every texture made, as it was handed over whole or in bands.
class TexelRecorder : public NullRenderer {
public:
    std::map<TextureId, std::vector<std::uint8_t>> firstLevel;

protected:
    void onCreatePreparedTexture(TextureId id, const TextureTexels& texels,
                                 TextureOptions options) override {
        firstLevel[id] = texels.levels.front().texels;
        firstLevel[id].resize(static_cast<std::size_t>(texels.width()) * texels.height() *
                              bytesPerTexel(texels.format));
        NullRenderer::onCreatePreparedTexture(id, texels, options);
    }
    void onFillTextureLevel(TextureId id, int level, int y, int width, int rows,
                            TextureFormat format, const std::uint8_t* texels) override {
        if (level != 0)
            return;
        const std::size_t row = static_cast<std::size_t>(width) * bytesPerTexel(format);
        std::copy(texels, texels + row * rows, firstLevel[id].begin() + row * y);
    }
};

// A picture and a mask of its size make one texture, the mask in its alpha: kept straight, for
// it is no coverage, and read from a colour mask's red. A tall picture comes over in several
// bands of rows, each in its place.
TEST(TextureCache, AMaskedPathMakesOneTextureWithTheMaskAsItsAlpha) {
    using Texels = std::vector<std::uint8_t>;
    TexelRecorder renderer;
    constexpr int kTall = 150;
    Texels tallGrey(3 * kTall), tallMask(3 * kTall), tallMasked;
    for (std::size_t i = 0; i < tallGrey.size(); ++i) {
        tallGrey[i] = static_cast<std::uint8_t>(i % 251);
        tallMask[i] = static_cast<std::uint8_t>(i * 7 % 256);
        tallMasked.insert(tallMasked.end(), {tallGrey[i], tallMask[i]});
    }
    const std::map<std::string, TextureCache::Image> files = {
        {"grey.png", {2, 1, {10, 20}, true}},
        {"colour.png", {2, 1, {1, 2, 3, 255, 4, 5, 6, 255}}},
        {"mask.png", {2, 1, {0, 255}, true}},
        {"colour_mask.png", {2, 1, {90, 0, 0, 255, 180, 0, 0, 255}}},
        {"wide.png", {3, 1, {0, 0, 0}, true}},
        {"tall.png", {3, kTall, tallGrey, true}},
        {"tall_mask.png", {3, kTall, tallMask, true}},
    };
    TextureCache cache(
        renderer,
        [&](const std::string& path) {
            const auto found = files.find(path);
            if (found == files.end())
                throw TextureError(path + ": no such file");
            return found->second;
        },
        TextureOptions{});
    const struct {
        std::string path;
        TextureFormat format;
        Texels texels;
    } cases[] = {
        {TextureCache::maskedPath("grey.png", "mask.png"),
         TextureFormat::GreyMask8,
         {10, 0, 20, 255}},
        {TextureCache::maskedPath("colour.png", "mask.png"),
         TextureFormat::RgbMask8,
         {1, 2, 3, 0, 4, 5, 6, 255}},
        {TextureCache::maskedPath("colour.png", "colour_mask.png"),
         TextureFormat::RgbMask8,
         {1, 2, 3, 90, 4, 5, 6, 180}},
        {TextureCache::maskedPath("tall.png", "tall_mask.png"), TextureFormat::GreyMask8,
         tallMasked},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const TextureId id = cache.get(c.path);
        EXPECT_EQ(renderer.textureFormat(id), c.format);
        EXPECT_EQ(renderer.firstLevel[id], c.texels);
    }
    const struct {
        std::string path;
        const char* named;
    } bad[] = {
        {TextureCache::maskedPath("colour.png", "wide.png"), "3 x 1"},
        {TextureCache::maskedPath("colour.png", "gone.png"), "gone.png"},
        {TextureCache::maskedPath("gone.png", "mask.png"), "gone.png"},
    };
    for (const auto& b : bad) {
        try {
            cache.get(b.path);
            ADD_FAILURE() << b.path;
        } catch (const TextureError& error) {
            EXPECT_NE(std::string(error.what()).find(b.named), std::string::npos) << error.what();
        }
    }
}

// A picture let go comes back as a new texture of the same size; a large one kept with a copy
// comes back without its file being read again, a small one from its file.
TEST(TextureCache, AReleasedTextureIsMadeAgainFromItsCopyOrItsFile) {
    NullRenderer renderer;
    std::map<std::string, int> loads;
    TextureCache cache(renderer, [&](const std::string& path) {
        ++loads[path];
        return path == "img/large.png" ? solid(600, 300) : solid(4, 4);
    });
    using Keep = TextureCache::Keep;
    const TextureId large = cache.get("img/large.png", Keep::TextureAndCopy);
    const TextureId small = cache.get("img/small.png", Keep::TextureAndCopy);
    const TextureId plain = cache.get("img/plain.png");
    for (const char* path : {"img/large.png", "img/small.png", "img/plain.png"})
        cache.release(path);
    cache.release("img/never.png");  // nothing to let go
    for (TextureId id : {large, small, plain})
        EXPECT_FALSE(renderer.hasTexture(id));
    EXPECT_EQ(renderer.textureCount(), 0u);

    const TextureId largeAgain = cache.get("img/large.png", Keep::TextureAndCopy);
    EXPECT_NE(largeAgain, large);
    EXPECT_EQ(renderer.textureSize(largeAgain), glm::ivec2(600, 300));
    EXPECT_EQ(cache.get("img/large.png"), largeAgain);
    EXPECT_EQ(renderer.textureSize(cache.get("img/small.png")), glm::ivec2(4, 4));
    EXPECT_EQ(renderer.textureSize(cache.get("img/plain.png")), glm::ivec2(4, 4));
    EXPECT_EQ(loads, (std::map<std::string, int>{
                         {"img/large.png", 1}, {"img/small.png", 2}, {"img/plain.png", 2}}));
}

TEST(TextureCache, ReadsPngFiles) {
    NullRenderer renderer;
    TextureCache cache(renderer, TextureCache::fileLoader(ATLASTAP_TEST_FIXTURES));
    const TextureId id = cache.get("render/check_3x2.png");
    EXPECT_EQ(renderer.textureSize(id), glm::ivec2(3, 2));
    EXPECT_THROW(cache.get("render/absent.png"), TextureError);
    // A path may not climb out of the resource folder, even to a file that exists.
    EXPECT_THROW(cache.get("../fixtures/render/check_3x2.png"), TextureError);
    EXPECT_EQ(renderer.textureBytesReceived(), 3u * 2u * 4u);

    TextureCache headless(
        renderer, TextureCache::fileLoader(ATLASTAP_TEST_FIXTURES, TextureCache::Pixels::SizeOnly));
    EXPECT_EQ(renderer.textureSize(headless.get("render/check_3x2.png")), glm::ivec2(3, 2));
    EXPECT_EQ(renderer.textureBytesReceived(), 3u * 2u * 4u);  // no pixels this time
    EXPECT_THROW(headless.get("render/not_a_picture.png"), TextureError);

    // A grey picture without alpha stays one byte per texel.
    const TextureId grey = cache.get("render/grey_3x2.png");
    EXPECT_EQ(renderer.textureFormat(grey), TextureFormat::Grey8);
    EXPECT_EQ(renderer.textureFormat(id), TextureFormat::Rgba8);
    EXPECT_EQ(renderer.textureBytesReceived(), 3u * 2u * 4u + 3u * 2u);
}

TEST(TextureCache, MaterialTexturesAreLoadedWhenFirstDrawnAndAMissingOneIsReportedOnce) {
    MapScene scene;
    scene.shared->setTexture("TextureCol", std::string("img/map/mapc0.0.png"));
    scene.other->setTexture("TextureCol", std::string("img/map/gone.png"));
    scene.add("France", 0.0f, scene.shared);
    scene.add("Japan", 1.0f, scene.other);
    NullRenderer renderer;
    int loads = 0;
    TextureCache cache(renderer, [&](const std::string& path) {
        ++loads;
        if (path == "img/map/gone.png")
            throw TextureError(path + ": no such file");
        return solid(2, 2);
    });
    renderer.setTextureCache(&cache);
    std::vector<std::string> errors;
    LogCapture capture([&](LogLevel level, std::string_view, std::string_view m) {
        if (level == LogLevel::Error)
            errors.emplace_back(m);
    });
    renderer.renderFrame(&scene.root, nullptr);
    renderer.renderFrame(&scene.root, nullptr);
    EXPECT_TRUE(cache.contains("img/map/mapc0.0.png"));
    EXPECT_EQ(loads, 2);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("gone.png"), std::string::npos);
}

// Preloading returns before any file is read (the loader here waits until the test lets it
// go); each file still loads once, whether get() or a frame's prefetch takes it, and a file that
// fails names itself at its get().
TEST(TextureCache, PreloadedFilesLoadAheadOnceEachAndFailuresWaitForTheirGet) {
    NullRenderer renderer;
    std::promise<void> go;
    const std::shared_future<void> released = go.get_future().share();
    std::atomic<bool> waitedInPreload{false};
    std::mutex seenMutex;
    std::multiset<std::string> seen;
    TextureCache cache(renderer, [&](const std::string& path) {
        if (released.wait_for(std::chrono::seconds(5)) != std::future_status::ready)
            waitedInPreload = true;
        {
            std::lock_guard lock(seenMutex);
            seen.insert(path);
        }
        if (path == "img/gone.png")
            throw TextureError(path + ": no such file");
        return solid(4, 2);
    });
    cache.setLoadThreads(4);
    cache.preload({"img/flags_atlas.png", "img/gone.png", "img/map/mapc0.0.png"});
    go.set_value();
    EXPECT_FALSE(waitedInPreload);
    EXPECT_EQ(renderer.textureSize(cache.get("img/flags_atlas.png")), glm::ivec2(4, 2));
    try {
        cache.get("img/gone.png");
        ADD_FAILURE() << "a failed preload must fail its get()";
    } catch (const TextureError& error) {
        EXPECT_NE(std::string(error.what()).find("img/gone.png"), std::string::npos);
    }
    MapScene scene;
    scene.shared->setTexture("TextureCol", std::string("img/map/mapc0.0.png"));
    scene.add("France", 0.0f, scene.shared);
    renderer.setTextureCache(&cache);
    renderer.renderFrame(&scene.root, nullptr);
    EXPECT_TRUE(cache.contains("img/map/mapc0.0.png"));
    cache.preload({"img/flags_atlas.png"});  // made already: not read again
    EXPECT_EQ(seen, (std::multiset<std::string>{"img/flags_atlas.png", "img/gone.png",
                                                "img/map/mapc0.0.png"}));
}

// The start preloads the first screen's pictures before the window and its renderer exist; the
// renderer given later makes their textures from those loads.
TEST(TextureCache, PreloadsBeforeItsRendererExists) {
    std::optional<NullRenderer> renderer;  // outlives the cache, made after it
    std::atomic<int> loads{0};
    TextureCache cache([&](const std::string&) {
        ++loads;
        return solid(4, 2);
    });
    cache.setLoadThreads(2);
    cache.preload({"img/flags_atlas.png"});
    renderer.emplace();
    cache.setRenderer(*renderer);
    EXPECT_EQ(renderer->textureSize(cache.get("img/flags_atlas.png")), glm::ivec2(4, 2));
    EXPECT_EQ(loads, 1);
}

// With several threads the files a frame first needs decode at once; what a player sees must
// not change: each file loads once, textures for every material, and a missing file is still
// reported once and never retried.
TEST(TextureCache, AFramesTexturesLoadedSideBySideOnceEachWithAMissingOneReportedOnce) {
    MapScene scene;
    const std::vector<std::string> paths = {"img/map/mapc0.0.png", "img/map/mapc0.1.png",
                                            "img/map/gone.png", "img/map/mapc0.2.png"};
    for (std::size_t i = 0; i < paths.size(); ++i) {
        auto material = scene.shared->duplicate("mat" + std::to_string(i));
        material->setTexture("TextureCol", paths[i]);
        // Two countries share each material, and so its texture.
        scene.add("a" + std::to_string(i), static_cast<float>(i), material);
        scene.add("b" + std::to_string(i), static_cast<float>(i) + 0.5f, material);
    }
    NullRenderer renderer;
    std::atomic<int> loads{0};
    std::mutex seenMutex;
    std::multiset<std::string> seen;
    TextureCache cache(renderer, [&](const std::string& path) {
        ++loads;
        {
            std::lock_guard lock(seenMutex);
            seen.insert(path);
        }
        if (path == "img/map/gone.png")
            throw TextureError(path + ": no such file");
        return solid(2, 2);
    });
    cache.setLoadThreads(4);
    renderer.setTextureCache(&cache);
    std::vector<std::string> errors;
    LogCapture capture([&](LogLevel level, std::string_view, std::string_view m) {
        if (level == LogLevel::Error)
            errors.emplace_back(m);
    });
    renderer.renderFrame(&scene.root, nullptr);
    renderer.renderFrame(&scene.root, nullptr);
    EXPECT_EQ(loads.load(), 4);
    EXPECT_EQ(seen, std::multiset<std::string>(paths.begin(), paths.end()));
    EXPECT_EQ(cache.size(), 3u);
    for (const std::string& path : paths)
        EXPECT_EQ(cache.contains(path), path != "img/map/gone.png") << path;
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("gone.png"), std::string::npos);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A box of 12 triangles whose coarser levels draw its first 6 and its first 2 triangles,
// straying 0.1 and 1 unit from it.
std::shared_ptr<MeshData> boxWithLevels() {
    auto mesh = makeBoxMesh({1.0f, 1.0f, 1.0f});
    const std::vector<std::uint32_t> full = mesh->indices;
    mesh->indices.insert(mesh->indices.end(), full.begin(), full.begin() + 18);
    mesh->indices.insert(mesh->indices.end(), full.begin(), full.begin() + 6);
    mesh->lods = {{0, 36, 0.0f}, {36, 18, 0.1f}, {54, 6, 1.0f}};
    return mesh;
}

TEST(NullRenderer, DrawsTheCoarsestLevelOfDetailThatStaysWithinAPixel) {
    MapScene scene;
    scene.box = boxWithLevels();
    scene.add("Chad", 0.0f, scene.shared);
    NullRenderer renderer;
    renderer.setViewportSize({540, 960});
    struct Case {
        float height;
        std::size_t triangles;
    };
    // At a vertical field of 75 degrees over 960 pixels a unit at distance d spans about
    // 625 / d pixels: 0.1 unit fits a pixel beyond ~63, 1 unit beyond ~625.
    for (const Case c : {Case{5.0f, 12u}, Case{40.0f, 12u}, Case{100.0f, 6u}, Case{700.0f, 2u}}) {
        scene.camera->setPosition({0.0f, c.height, 0.0f});
        renderer.renderFrame(&scene.root, nullptr);
        EXPECT_EQ(renderer.stats().meshTriangles, c.triangles) << "from height " << c.height;
    }
    // The full box has no levels: it is drawn whole however far.
    scene.add("Niger", 0.5f, scene.other)->setMesh(makeBoxMesh({1.0f, 1.0f, 1.0f}));
    renderer.renderFrame(&scene.root, nullptr);
    EXPECT_EQ(renderer.stats().meshTriangles, 2u + 12u);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A large mesh in two parts far apart, as a country with islands across the map: 2048 small
// triangles at each of the given x positions, one part after the other in the index list.
std::shared_ptr<MeshData> twoParts(float firstX, float secondX) {
    auto mesh = std::make_shared<MeshData>();
    for (const float x : {firstX, secondX}) {
        for (int i = 0; i < 2048; ++i) {
            const auto base = static_cast<std::uint32_t>(mesh->positions.size());
            const float z = -1.0f + static_cast<float>(i) / 1024.0f;
            for (const glm::vec3 corner : {glm::vec3(x, 0, z), glm::vec3(x + 0.5f, 0, z),
                                           glm::vec3(x, 0, z + 0.001f)}) {
                mesh->positions.push_back(corner);
                mesh->normals.emplace_back(0.0f, 1.0f, 0.0f);
                mesh->uvs.emplace_back(0.0f);
            }
            mesh->indices.insert(mesh->indices.end(), {base, base + 1, base + 2});
        }
    }
    return mesh;
}

TEST(NullRenderer, ThePartsOfALargeMeshOutOfViewAreNotDrawn) {
    struct Case {
        float firstX, secondX;
        int draws;
        std::size_t triangles;
    };
    // The camera at height 20 sees about 15 units around the origin.
    for (const Case c : {Case{0.0f, 0.0f, 1, 4096u},       // all in view
                         Case{0.0f, 300.0f, 1, 2048u},     // one part far east
                         Case{-300.0f, 300.0f, 0, 0u}}) {  // the box spans the view, no part
        // Also when the mesh's owner lets its arrays go once uploaded: the chunks were taken
        // before, and a later frame and a later instance see the same mesh.
        for (const bool release : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.firstX << ", " << c.secondX
                                            << (release ? ", arrays let go" : ""));
            MapScene scene;
            scene.box = twoParts(c.firstX, c.secondX);
            const MeshInstance3D* norway = scene.add("Norway", 0.0f, scene.shared);
            NullRenderer renderer;
            renderer.setViewportSize({540, 960});
            int uploads = 0;
            if (release) {
                renderer.setMeshUploaded([&](const MeshData& mesh) {
                    ++uploads;
                    ASSERT_EQ(&mesh, scene.box.get());
                    scene.box->releaseArrays();
                });
            }
            renderer.renderFrame(&scene.root, nullptr);
            EXPECT_EQ(renderer.stats().meshDraws, c.draws);
            EXPECT_EQ(renderer.stats().meshTriangles, c.triangles);
            if (!release)
                continue;
            EXPECT_EQ(uploads, 1);
            EXPECT_TRUE(scene.box->positions.empty() && scene.box->indices.empty());
            const MeshInstance3D* again = scene.add("Norway again", 0.0f, scene.shared);
            EXPECT_EQ(again->boundsMin(), norway->boundsMin());
            EXPECT_EQ(again->boundsMax(), norway->boundsMax());
            renderer.renderFrame(&scene.root, nullptr);
            EXPECT_EQ(uploads, 1);
            EXPECT_EQ(renderer.stats().meshDraws, 2 * c.draws);
            EXPECT_EQ(renderer.stats().meshTriangles, 2 * c.triangles);
        }
    }
}

}  // namespace
}  // namespace engine
