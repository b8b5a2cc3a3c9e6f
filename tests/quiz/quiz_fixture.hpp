#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/platform_event.hpp"
#include "engine/render/material.hpp"
#include "game/explore/flag_node_2d.hpp"
#include "game/map/continent_base.hpp"
#include "game/map/map_country_inst.hpp"
#include "game/map/tags.hpp"
#include "game/quiz/quiz_mode.hpp"
#include "game/quiz/quiz_screen.hpp"
#include "game/state/global.hpp"
#include "tests/support/game_fixture.hpp"

namespace game::quiz::testing {

// The whole game, headless, with a quiz screen opened as the mode menu would open it.
class QuizFixture : public tests_support::GameFixture {
protected:
    QuizFixture() : GameFixture("quiz") {}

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
    // The floating flags of the four-flags quiz in draw order, but those on their way out.
    std::vector<explore::FlagNode2d*> flags() {
        std::vector<explore::FlagNode2d*> out;
        if (!screen()->flagLayer())
            return out;
        for (const auto& c : screen()->flagLayer()->children()) {
            auto* f = dynamic_cast<explore::FlagNode2d*>(c.get());
            if (f && !f->isQueuedForDeletion())
                out.push_back(f);
        }
        return out;
    }
    // A finger's press and release at a window point, a frame apart.
    void tapWindow(glm::vec2 at) {
        for (const auto kind : {engine::PointerEvent::Kind::Down, engine::PointerEvent::Kind::Up}) {
            engine::PointerEvent e;
            e.kind = kind;
            e.position = at;
            runtime_->handleEvent(e);
            frames(1);
        }
    }
    int countTagged(std::string_view tag) {
        return static_cast<int>(tree().nodesWithTag(tag).size());
    }
};

}  // namespace game::quiz::testing
