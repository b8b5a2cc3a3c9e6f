/*
 * Gives the map tests a real scene tree, physics world and resource caches around a small fixture
 * map. open() registers a RecordingScreen under the wanted name and switches to it; the screen
 * builds its ContinentBase from context() and logs the map's callbacks as strings. frames() then
 * moves the tree forward at a fixed rate, so timed behaviour is repeatable.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene_tree.hpp"
#include "engine/io/resource_cache.hpp"
#include "engine/io/resource_root.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/platform/random_source.hpp"
#include "engine/render/material_library.hpp"
#include "game/map/colour_schemes.hpp"
#include "game/map/continent_base.hpp"
#include "game/map/map_colour.hpp"
#include "game/map/map_country_inst.hpp"
#include "game/map/screen_interfaces.hpp"
#include "game/state/global.hpp"

namespace game::map::testing {

// A screen that offers both callbacks and records them in order.
class RecordingScreen : public engine::Node, public CountrySelector, public AnswerChecker {
public:
    RecordingScreen(std::string name, MapContext ctx) : Node(std::move(name)) {
        // The screen owns the map as its child; the raw pointer is only a shortcut for the tests.
        map = emplaceChild<ContinentBase>(ctx);
    }
    void selectCountry(const std::string& key, const std::string& text) override {
        calls.push_back("selectCountry:" + key + ":" + text);
    }
    void checkAnswer(const std::string& key) override { calls.push_back("checkAnswer:" + key); }

    ContinentBase* map = nullptr;
    std::vector<std::string> calls;
};

// Six square countries of 10 x 10 units on a small map: Westland and Eastland (Europe, sets 2
// and 1), Northland (Asia, set 2, like Westland), Southland (Africa, small), "Isles of Longer
// Names" (Asia, 21 characters) and Polar Station (Antarctica).
class MapFixture : public ::testing::Test {
protected:
    // The comma expression creates the directory before Global receives its path, and dir_ is
    // declared first so that it is ready by then. The random suffix keeps parallel runs apart.
    MapFixture()
        : dir_(std::filesystem::temp_directory_path() /
               ("atlastap_map_" + std::to_string(std::random_device{}()))),
          global_((std::filesystem::create_directories(dir_), dir_), "0123456789abcdef", nullptr),
          resources_(engine::ResourceRoot(ATLASTAP_TEST_FIXTURES "/map")),
          materials_(engine::MaterialLibrary::directoryReader(ATLASTAP_SOURCE_DIR "/assets")) {}
    ~MapFixture() override { std::filesystem::remove_all(dir_); }

    MapContext context() { return {global_, resources_, materials_, physics_}; }

    RecordingScreen& open(const std::string& screenName) {
        tree_.registerScreen(screenName, [this, screenName] {
            return std::make_unique<RecordingScreen>(screenName, context());
        });
        tree_.changeScreenNow(screenName);
        auto* s = dynamic_cast<RecordingScreen*>(tree_.currentScreen());
        // Screen positions in the tests refer to this 800 x 600 view.
        s->map->setViewportSize({800, 600});
        return *s;
    }

    void frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) {
            tree_.processFrame(dt);
            tree_.frameDrawn();
        }
    }

    std::filesystem::path dir_;
    Global global_;
    engine::ResourceCache resources_;
    engine::MaterialLibrary materials_;
    engine::PhysicsWorld physics_;
    // Declared after the objects that context() hands out, so the tree and its screens are
    // destroyed before them.
    engine::SceneTree tree_;
    // A fixed seed makes random choices repeat from run to run.
    engine::RandomSource random_{7};
};

}  // namespace game::map::testing
