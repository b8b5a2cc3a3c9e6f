#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "app/runtime/runtime.hpp"
#include "app/runtime/screens.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/pointer_event.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/explore/button_list.hpp"
#include "game/explore/explore_map_3d.hpp"
#include "game/explore/list_flag.hpp"
#include "game/state/global.hpp"

namespace game::explore::testing {

// The whole game, headless on the virtual clock, with its own scratch settings folder; the
// explore screen is opened as the mode menu would open it, in a 540 x 960 window (one layout
// unit a pixel).
class ExploreFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    ExploreFixture()
        : dir_(std::filesystem::temp_directory_path() /
               ("atlastap_explore_" + std::to_string(::getpid()) + "_" +
                std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(dir_);
        app::RuntimeOptions options;
        options.window = false;
        options.virtualClock = true;
        options.dataDir = dir_;
        options.seed = 11;
        runtime_ = std::make_unique<app::Runtime>(options);
        app::registerScreens(*runtime_);
    }
    ~ExploreFixture() override {
        runtime_.reset();
        std::filesystem::remove_all(dir_);
    }

    ExploreMap3D& open(const std::string& continent) {
        runtime_->global().ContinentSelect = continent;
        runtime_->tree().changeScreenNow(ExploreMap3D::kName);
        frames(2);
        auto* s = screen();
        EXPECT_NE(s, nullptr) << "the explore screen did not open";
        return *s;
    }
    ExploreMap3D* screen() { return dynamic_cast<ExploreMap3D*>(runtime_->tree().currentScreen()); }
    engine::SceneTree& tree() { return runtime_->tree(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            runtime_->step(kFrame);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

    void pointer(engine::PointerEvent::Kind kind, glm::vec2 at) {
        engine::PointerEvent e;
        e.kind = kind;
        e.position = at;
        runtime_->handleEvent(e);
        frames(1);
    }
    void press(glm::vec2 at) { pointer(engine::PointerEvent::Kind::Down, at); }
    void release(glm::vec2 at) { pointer(engine::PointerEvent::Kind::Up, at); }
    void tap(glm::vec2 at) {
        press(at);
        release(at);
    }
    void tap(const engine::Control& c) {
        const engine::Rect2 r = c.globalRect();
        tap(r.position + r.size * 0.5f);
    }
    // A finger dragged in steps of at most 10 units.
    void drag(glm::vec2 from, glm::vec2 to) {
        press(from);
        const int steps = 12;
        for (int i = 1; i <= steps; ++i)
            pointer(engine::PointerEvent::Kind::Move, from + (to - from) * (float(i) / steps));
        release(to);
    }

    std::set<std::string> shownRows() {
        std::set<std::string> out;
        for (ButtonList* row : screen()->listFlagScene().rows()) {
            if (row->visible())
                out.insert(row->buttonID);
        }
        return out;
    }
    int countTagged(std::string_view tag) {
        return static_cast<int>(tree().nodesWithTag(tag).size());
    }

    std::filesystem::path dir_;
    std::unique_ptr<app::Runtime> runtime_;
};

}  // namespace game::explore::testing
