#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/runtime/runtime.hpp"
#include "app/runtime/screens.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/render/material.hpp"
#include "game/map/continent_base.hpp"
#include "game/map/map_country_inst.hpp"
#include "game/map/tags.hpp"
#include "game/quiz/quiz_mode.hpp"
#include "game/quiz/quiz_screen.hpp"
#include "game/state/global.hpp"

namespace game::quiz::testing {

// The whole game, headless on the virtual clock, with its own scratch settings folder; a quiz
// screen is opened as the mode menu would open it.
class QuizFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    QuizFixture()
        : dir_(std::filesystem::temp_directory_path() /
               ("atlastap_quiz_" + std::to_string(::getpid()) + "_" +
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
    ~QuizFixture() override {
        runtime_.reset();
        std::filesystem::remove_all(dir_);
    }

    Global& global() { return runtime_->global(); }
    engine::SceneTree& tree() { return runtime_->tree(); }

    QuizScreen& open(const QuizMode& mode, const std::string& continent, int levelSize) {
        global().ContinentSelect = continent;
        global().levelDiff = levelSize;
        global().levelName = std::string(mode.stem) + "easy";
        tree().changeScreenNow(mode.screen);
        frames(1);
        auto* s = dynamic_cast<QuizScreen*>(tree().currentScreen());
        EXPECT_NE(s, nullptr) << "the quiz screen did not open";
        return *s;
    }
    QuizScreen* screen() { return dynamic_cast<QuizScreen*>(tree().currentScreen()); }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            runtime_->step(kFrame);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

    map::MapCountryInst* country(const std::string& key) {
        return screen()->continentBase().country(key);
    }
    static glm::vec4 mult(const map::MapCountryInst* c) {
        return c->material()->getColor(map::MapCountryInst::kColorMapMult);
    }
    // A country of the screen's continent other than the one asked for and not yet answered.
    std::string wrongCountry() {
        for (map::MapCountryInst* c : screen()->continentBase().countries()) {
            if (c->hasTag(map::tags::kFirstMap) && c->name() != screen()->countryMain()) {
                return c->name();
            }
        }
        ADD_FAILURE() << "no country left to tap wrongly";
        return {};
    }
    // A country of the continent that the level never asks for.
    std::string countryOutsideLevel() {
        QuizScreen* s = screen();
        for (map::MapCountryInst* c : s->continentBase().countries()) {
            if (!c->hasTag(s->continent()) || c->name() == s->countryMain())
                continue;
            bool queued = false;
            for (const auto& k : s->cardQueue())
                queued = queued || k == c->name();
            if (!queued)
                return c->name();
        }
        ADD_FAILURE() << "every country of the continent is in the level";
        return {};
    }
    // Answers the present card right.
    void answer() { screen()->checkAnswer(screen()->countryMain()); }
    int countTagged(std::string_view tag) {
        return static_cast<int>(tree().nodesWithTag(tag).size());
    }

    std::filesystem::path dir_;
    std::unique_ptr<app::Runtime> runtime_;
};

}  // namespace game::quiz::testing
