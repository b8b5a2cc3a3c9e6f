/*
 * Draws the real map in a window through the GL renderer and judges the pixels: land must show its
 * scheme or answer colour, and sea its own. A test steps the scene with frames(), then calls
 * draw(), which fills pixels_ and writes a PNG; after that expectLand() and expectSea() project
 * map points into the picture and read it. The camera must stay put between draw() and those
 * checks, since they project with its current state.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/scene_tree.hpp"
#include "engine/io/png_writer.hpp"
#include "engine/io/resource_cache.hpp"
#include "engine/io/resource_root.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/platform/random_source.hpp"
#include "engine/render/gl/gl_renderer.hpp"
#include "engine/render/material_library.hpp"
#include "engine/render/texture_cache.hpp"
#include "game/map/colour_schemes.hpp"
#include "game/map/map_colour.hpp"
#include "game/map/map_country_inst.hpp"
#include "game/map/map_preview.hpp"
#include "game/state/global.hpp"
#include "tests/support/gl_window.hpp"

namespace game::map {
namespace {

using testing_support::GlWindow;

const std::filesystem::path kAssets = std::filesystem::path(ATLASTAP_SOURCE_DIR) / "assets";


struct Rgb {
    int r, g, b;
};

Rgb toRgb(glm::vec4 c) {
    return {static_cast<int>(c.r * 255.0f + 0.5f), static_cast<int>(c.g * 255.0f + 0.5f),
            static_cast<int>(c.b * 255.0f + 0.5f)};
}

// The largest difference in a single channel. Land ebd497 is (235, 212, 151) and sea 80c2d2 is
// (128, 194, 210), which gives max(107, 18, 59) = 107, well over the limit of 40 used below.
int distance(Rgb a, Rgb b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

class MapWindowTest : public ::testing::TestWithParam<glm::ivec2> {
protected:
    void SetUp() override {
        size_ = GetParam();
        std::filesystem::create_directories(dir_);
        // The order follows the dependencies: the window brings the GL context, the renderer needs
        // that context, and the texture cache is built on the renderer, which then borrows it by
        // raw pointer.
        window_ = std::make_unique<GlWindow>(size_.x, size_.y);
        ASSERT_TRUE(window_->ok()) << window_->error();
        renderer_ = std::make_unique<engine::GlRenderer>();
        renderer_->setViewportSize(size_);
        textures_ = std::make_unique<engine::TextureCache>(
            *renderer_, engine::TextureCache::fileLoader(kAssets));
        renderer_->setTextureCache(textures_.get());
        tree_.registerScreen(MapPreview::kName, [this] {
            return std::make_unique<MapPreview>(
                MapContext{global_, resources_, materials_, physics_}, random_);
        });
        tree_.changeScreenNow(MapPreview::kName);
        preview_ = dynamic_cast<MapPreview*>(tree_.currentScreen());
        map().setViewportSize(size_);
    }
    void TearDown() override {
        tree_.changeScreenNow(MapPreview::kName);  // drop materials' users before the GL context
        // Reverse of the set-up order, so the renderer still exists while the cache lets go of its
        // textures, and the context while the renderer goes.
        textures_.reset();
        renderer_.reset();
        window_.reset();
        std::filesystem::remove_all(dir_);
    }

    ContinentBase& map() { return preview_->continentBase(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            tree_.processFrame(1.0 / 60.0);
            tree_.frameDrawn();
        }
    }

    void draw(const std::string& shot) {
        renderer_->renderFrame(tree_.root(), nullptr);
        pixels_ = renderer_->readPixels();
        ASSERT_EQ(pixels_.size(), static_cast<std::size_t>(size_.x) * size_.y * 4);
        const auto file =
            std::filesystem::path(ATLASTAP_MAP_SHOTS) /
            (shot + "_" + std::to_string(size_.x) + "x" + std::to_string(size_.y) + ".png");
        EXPECT_TRUE(engine::writePng(file, size_.x, size_.y, pixels_));
    }

    // Four bytes a pixel, row after row: in a 540 wide window (10.7, 2.3) truncates to (10, 2) and
    // starts at (2 * 540 + 10) * 4 = 4360. There is no bounds check, so callers must keep the
    // point inside the window.
    Rgb pixel(glm::vec2 p) const {
        const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        const std::size_t i = (static_cast<std::size_t>(y) * size_.x + x) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }

    // The window point of a country's centre on the top of its slab.
    glm::vec2 centreOf(const std::string& key) {
        const glm::vec3 c = map().country(key)->cntr;
        return map().camBase().project(c + glm::vec3(0.0f, 0.6f, 0.0f));
    }

    void expectLand(const std::string& key, glm::vec4 colour) {
        const glm::vec2 p = centreOf(key);
        // An ASSERT in a helper leaves that helper, not the test, so a point outside the window
        // skips the pixel read and the test goes on to its next check.
        ASSERT_TRUE(p.x >= 0 && p.y >= 0 && p.x < size_.x && p.y < size_.y) << key;
        // The point must be the country itself, not a border line or a neighbour.
        const auto hit = map().castRay(map().camBase(), p, MapCountryInst::kTapLayerMask);
        ASSERT_TRUE(hit && hit->country && hit->country->name() == key) << key;
        const Rgb got = pixel(p);
        // The paper texture darkens the colour a little; the tint must stay plain to see.
        EXPECT_LE(distance(got, toRgb(colour)), 40)
            << key << " is (" << got.r << ", " << got.g << ", " << got.b << ")";
        EXPECT_GT(distance(got, toRgb(sea_)), 40) << key << " looks like the sea";
    }

    void expectSea(glm::vec3 mapPoint) {
        const glm::vec2 p = map().camBase().project(mapPoint);
        ASSERT_TRUE(p.x >= 0 && p.y >= 0 && p.x < size_.x && p.y < size_.y);
        const auto hit = map().castRay(map().camBase(), p, ContinentBase::kPanRayMask);
        // The ray has to land on something that is not a country; a ray that hits nothing fails as
        // well.
        ASSERT_TRUE(hit && !hit->country);
        EXPECT_LE(distance(pixel(p), toRgb(sea_)), 2);
    }

    glm::ivec2 size_;
    std::filesystem::path dir_ = std::filesystem::temp_directory_path() /
                                 ("atlastap_map_window_" + std::to_string(::getpid()));
    Global global_{dir_, "0123456789abcdef", nullptr};
    engine::ResourceCache resources_{engine::ResourceRoot(kAssets)};
    engine::MaterialLibrary materials_{engine::MaterialLibrary::directoryReader(kAssets)};
    engine::PhysicsWorld physics_;
    engine::RandomSource random_{3};
    // Declared after the state its screens borrow, so it is destroyed before that state. The GL
    // objects below would go even earlier, which is why TearDown() replaces the drawn screen and
    // releases them by hand.
    engine::SceneTree tree_;
    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<engine::GlRenderer> renderer_;
    std::unique_ptr<engine::TextureCache> textures_;
    MapPreview* preview_ = nullptr;
    std::vector<std::uint8_t> pixels_;
    const glm::vec4 sand_ = parseColour("ebd497").value();
    const glm::vec4 sea_ = parseColour("80c2d2").value();
};

TEST_P(MapWindowTest, WholeWorldAtItsStartViewInTheDefaultStyle) {
    frames(65);
    draw("mapWorld");
    for (const char* key : {"Brazil", "Australia", "Algeria", "China", "Kazakhstan"}) {
        expectLand(key, sand_);
    }
    // The countries share five materials: one parameter upload per set, plus the plate and
    // the neutral land.
    EXPECT_LE(renderer_->stats().materialChanges, 7);
    // Many meshes must really be drawn, or the low count of material changes would mean little.
    EXPECT_GE(renderer_->stats().meshDraws, 200);
    // The South Atlantic, halfway from Brazil's centre to Namibia's.
    expectSea(glm::mix(map().country("Brazil")->cntr, map().country("Namibia")->cntr, 0.5f));
    expectSea({-60.0f, 0.0f, -60.0f});   // the North Atlantic
}

TEST_P(MapWindowTest, EuropeFromLowDownWithOneAnsweredCountry) {
    // The first frame fits the view to the window, so the camera is moved after it; values written
    // earlier could be overwritten.
    frames(2);
    map().rig().camMove.y = 40.0f;
    map().rig().camRayHeight = 40.0f;
    map().cameraTilt();
    const glm::vec3 germany = map().country("Germany")->cntr;
    map().setCamPositionMove({germany.x, germany.z});
    MapCountryInst& poland = *map().country("Poland");
    // Countries share materials, so Poland needs its own copy before the colour changes; without
    // it, others on the same material would turn green too, and Germany and France are expected to
    // stay sand.
    copyBeforeChange(poland);
    const glm::vec4 green = parseColour("8aba2a").value();
    poland.modColorGreen = green;
    poland.colorMap(green);
    frames(65);
    draw("map40");
    expectLand("Germany", sand_);
    expectLand("France", sand_);
    expectLand("Poland", green);
    expectSea({12.0f, 0.0f, -108.0f});  // the Balearic Sea
}

// On a small island the outline covers most of the land: an answer must still colour what the
// player sees of it, from the lowest height.
TEST_P(MapWindowTest, AnswerColourShowsOnASmallIslandFromLowDown) {
    frames(2);
    map().rig().camMove.y = 15.0f;
    map().rig().camRayHeight = 15.0f;
    map().cameraTilt();
    MapCountryInst& lucia = *map().country("Saint Lucia");
    map().setCamPositionMove({lucia.cntr.x, lucia.cntr.z});
    copyBeforeChange(lucia);
    const glm::vec4 green = parseColour("8aba2a").value();
    lucia.modColorGreen = green;
    lucia.colorMap(green);
    frames(65);
    draw("mapSmallIsland");
    // The island's pixels: those in the box of its projected mesh that are not sea.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const auto& v : lucia.mesh()->positions) {
        const glm::vec2 s = map().camBase().project(v);
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    lo = glm::max(lo, glm::vec2(0.0f));
    // The loops include hi, so the limit is size - 1: at most 539 in a 540 wide window, which
    // keeps pixel() inside the buffer.
    hi = glm::min(hi, glm::vec2(size_) - 1.0f);
    int land = 0, greenish = 0;
    for (int y = static_cast<int>(lo.y); y <= static_cast<int>(hi.y); ++y) {
        for (int x = static_cast<int>(lo.x); x <= static_cast<int>(hi.x); ++x) {
            const Rgb c = pixel({static_cast<float>(x), static_cast<float>(y)});
            if (distance(c, toRgb(sea_)) <= 40)
                continue;
            ++land;
            // Green must be strictly the largest channel: the answer colour (138, 186, 42) counts,
            // plain land (235, 212, 151) does not.
            greenish += c.g > c.r && c.g > c.b;
        }
    }
    ASSERT_GT(land, 50) << "the island is too small to judge";
    EXPECT_GT(static_cast<double>(greenish) / land, 0.6) << greenish << " of " << land;
}

INSTANTIATE_TEST_SUITE_P(Windows, MapWindowTest,
                         ::testing::Values(glm::ivec2(540, 960), glm::ivec2(960, 540)),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, hence an
                             // x between the numbers, as in 540x960.
                             return std::to_string(info.param.x) + "x" +
                                    std::to_string(info.param.y);
                         });

}  // namespace
}  // namespace game::map
