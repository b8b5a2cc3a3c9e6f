/*
 * Sets up what a menu needs to run without a real window or ads network: settings in a temporary
 * folder, a scripted ads provider, the project's assets and translations, a scene tree and the UI
 * attached to it. A test registers its screens, changes to one and moves time on with frame() or
 * run(), while context() hands the screens the fixture's own objects.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/ads/fake_ads_provider.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/io/resource_cache.hpp"
#include "engine/io/resource_root.hpp"
#include "engine/io/translation_catalogue.hpp"
#include "engine/platform/headless/headless_platform.hpp"
#include "engine/render/material_library.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/menus/ads_global.hpp"
#include "game/menus/font_shelf.hpp"
#include "game/menus/menu_context.hpp"
#include "game/state/global.hpp"

namespace menus_test {

// A scene tree with the layout, a headless window and a scripted ads network.
class MenuWidgetTest : public ::testing::Test {
protected:
    using Global = game::Global;
    using FontShelf = game::menus::FontShelf;
    using AdsGlobal = game::menus::AdsGlobal;
    static constexpr const char* kSettingsPass = "0123456789abcdef";
    MenuWidgetTest()
        : dir_(std::filesystem::temp_directory_path() /
               ("atlastap-menus-" + std::to_string(::getpid()))),
          platform_({1080, 2340}),
          resources_(engine::ResourceRoot(ATLASTAP_SOURCE_DIR "/assets")),
          materials_(engine::MaterialLibrary::directoryReader(ATLASTAP_SOURCE_DIR "/assets")),
          fonts_(resources_) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        global_ = std::make_unique<Global>(dir_, kSettingsPass, [](int, float) {});
        auto fake = std::make_unique<engine::FakeAdsProvider>();
        // ads_ takes over the provider, so the plain pointer is kept before the move and is good
        // for as long as ads_ holds it.
        fake_ = fake.get();
        ads_ = std::make_unique<AdsGlobal>(*global_, std::move(fake));
        ui_.attach(tree_);
        ui_.setDefaultFont(fonts_.shared("resize1"));
        ui_.setWindowSize(glm::vec2(platform_.windowSizePixels()));
        tree_.registerScreen("screen", [] {
            auto c = std::make_unique<engine::Control>("screen");
            c->setLayoutPreset(engine::LayoutPreset::FullRect);
            return c;
        });
        tree_.registerScreen("next", [] { return std::make_unique<engine::Node>("next"); });
        tree_.changeScreenNow("screen");
    }
    // Leaving the last screen here destroys it while the members still live; ui_ is declared after
    // tree_ and would otherwise go before the menus that were given it.
    ~MenuWidgetTest() override {
        tree_.changeScreenNow("next");
        std::filesystem::remove_all(dir_);
    }

    engine::Node& screen() { return *tree_.currentScreen(); }
    // One frame as the game runs it: the tree, then layout and the drawn-frame calls.
    void frame(double dt = 1.0 / 60.0) {
        // Answers from the ads network are handled first, so the tree can act on them in the same
        // frame.
        fake_->poll();
        tree_.processFrame(dt);
        ui_.update(dt);
        ui_.layout();
        tree_.frameDrawn();
        tree_.idle();
    }
    void run(double seconds, double dt = 0.005) {
        // The 1e-9 keeps rounding in the summed steps from adding a frame: 0.08 s in steps of
        // 0.005 gives 16 frames.
        for (double t = 0.0; t < seconds - 1e-9; t += dt)
            frame(dt);
    }

    // The order of the members counts: fonts_ is built from resources_ and ads_ from *global_, so
    // each stands after what it uses.
    std::filesystem::path dir_;
    engine::HeadlessPlatform platform_;
    engine::ResourceCache resources_;
    engine::MaterialLibrary materials_;
    FontShelf fonts_;
    std::unique_ptr<Global> global_;
    engine::FakeAdsProvider* fake_ = nullptr;
    std::unique_ptr<AdsGlobal> ads_;
    engine::TranslationCatalogue catalogue_ =
        engine::TranslationCatalogue::fromDirectory(ATLASTAP_SOURCE_DIR "/assets/translations");
    engine::SceneTree tree_;
    engine::UiRoot ui_;

    game::menus::MenuContext context() {
        return {*global_, *ads_, platform_, ui_, materials_, resources_, catalogue_, fonts_};
    }
};

}  // namespace menus_test
