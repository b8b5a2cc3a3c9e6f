/*
 * Opens the explore screen inside a headless game and gives tests pointer gestures and queries on
 * it. Call open() first: the queries read the current screen. Taps and drags are all built from
 * pointer(), which runs a frame after each event, so the game reacts to one before the next
 * arrives.
 */
#pragma once

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/input/pointer_event.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/explore/button_list.hpp"
#include "game/explore/explore_map_3d.hpp"
#include "game/explore/list_flag.hpp"
#include "game/state/global.hpp"
#include "tests/support/game_fixture.hpp"

namespace game::explore::testing {

// The whole game, headless, with the explore screen opened as the mode menu would open it, in
// a 540 x 960 window (one layout unit a pixel).
class ExploreFixture : public tests_support::GameFixture {
protected:
    ExploreFixture() : GameFixture("explore") {}

    ExploreMap3D& open(const std::string& continent) {
        // Set before the change of screen, so that the continent is already chosen when the screen
        // opens.
        runtime_->global().ContinentSelect = continent;
        runtime_->tree().changeScreenNow(ExploreMap3D::kName);
        frames(2);
        auto* s = screen();
        EXPECT_NE(s, nullptr) << "the explore screen did not open";
        return *s;
    }
    // Null when another kind of screen is current.
    ExploreMap3D* screen() { return dynamic_cast<ExploreMap3D*>(runtime_->tree().currentScreen()); }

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
        // Taps the middle: a control at (100, 200) sized 40 x 20 is hit at (120, 210).
        const engine::Rect2 r = c.globalRect();
        tap(r.position + r.size * 0.5f);
    }
    // A finger dragged in steps of at most 10 units.
    void drag(glm::vec2 from, glm::vec2 to) {
        press(from);
        // The count is fixed, so a step grows with the distance: 120 units give moves of 10. The
        // twelfth lands on the target itself.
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
};

}  // namespace game::explore::testing
