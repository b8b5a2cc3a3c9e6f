#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "app/runtime/runtime.hpp"
#include "app/runtime/screens.hpp"
#include "engine/core/scene_tree.hpp"
#include "game/state/global.hpp"

namespace tests_support {

// The whole game, headless on the virtual clock, with its own scratch settings folder that goes
// when the test ends. `restart` starts the game again on the same folder, as the next run would.
class GameFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit GameFixture(const std::string& name)
        : dir_(std::filesystem::temp_directory_path() /
               ("atlastap_" + name + "_" + std::to_string(::getpid()) + "_" +
                std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(dir_);
        restart(11);
    }
    ~GameFixture() override {
        runtime_.reset();
        std::filesystem::remove_all(dir_);
    }

    void restart(std::optional<std::uint64_t> seed) {
        runtime_.reset();
        app::RuntimeOptions options;
        options.window = false;
        options.virtualClock = true;
        options.dataDir = dir_;
        options.seed = seed;
        options.windowSize = windowSize_;
        runtime_ = std::make_unique<app::Runtime>(options);
        app::registerScreens(*runtime_);
    }

    game::Global& global() { return runtime_->global(); }
    engine::SceneTree& tree() { return runtime_->tree(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            runtime_->step(kFrame);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

    std::filesystem::path dir_;
    // Read by restart(): set it, then restart, for another window.
    glm::ivec2 windowSize_{540, 960};
    std::unique_ptr<app::Runtime> runtime_;
};

}  // namespace tests_support
