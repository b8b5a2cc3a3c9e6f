#include <glm/geometric.hpp>

#include "engine/platform/headless/headless_platform.hpp"
#include "engine/platform/platform_event.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/quiz/button_small.hpp"
#include "game/quiz/guess_table.hpp"
#include "quiz_fixture.hpp"

namespace game::quiz {
namespace {

using testing::QuizFixture;

// The map of a level under the player's fingers and through turns of the window, played through
// the game's own input and frame loop.
class MapGesturesTest : public QuizFixture {
protected:
    void finger(engine::PointerEvent::Kind kind, int id, glm::vec2 at) {
        engine::PointerEvent e;
        e.kind = kind;
        e.finger = id;
        e.position = at;
        e.fromMouse = false;
        runtime_->handleEvent(e);
        frames(1);
    }
    void settle(map::ContinentBase& map) {
        frames(3);
        for (int i = 0; i < 200 && map.focusGliding(); ++i)
            frames(1);
    }
    // The map point under a window point, on the map plane.
    static glm::vec3 under(const map::ContinentBase& map, glm::vec2 screen) {
        const glm::vec3 o = map.camBase().rayOrigin(screen);
        const glm::vec3 d = map.camBase().rayDirection(screen);
        return o - d * (o.y / d.y);
    }
};

// Two fingers spread or close about a point: the map point between them stays there while they
// move and after they lift, with no fling from the zoom's own re-alignment.
TEST_F(MapGesturesTest, ThePinchedPointStaysUnderTheFingersAfterTheyLift) {
    using K = engine::PointerEvent::Kind;
    struct Case {
        const char* continent;
        glm::vec2 centre;
        float change;  // px the fingers spread, per move
    };
    for (const Case& c : {Case{"Africa", {200.0f, 420.0f}, 12.0f},
                          Case{"Africa", {360.0f, 600.0f}, -10.0f},
                          Case{"Europe", {200.0f, 520.0f}, 16.0f}}) {
        SCOPED_TRACE(std::string(c.continent) + " at " + std::to_string(c.centre.x) + "," +
                     std::to_string(c.centre.y) + " by " + std::to_string(c.change));
        QuizScreen& s = open(kCountryByName, c.continent, 5);
        map::ContinentBase& map = s.continentBase();
        settle(map);
        const glm::vec3 held = under(map, c.centre);
        const float startHeight = map.rig().height();
        float half = 60.0f;
        finger(K::Down, 0, c.centre - glm::vec2(half, 0.0f));
        finger(K::Down, 1, c.centre + glm::vec2(half, 0.0f));
        for (int i = 0; i < 10; ++i) {
            half += c.change / 2.0f;
            finger(K::Move, 0, c.centre - glm::vec2(half, 0.0f));
            finger(K::Move, 1, c.centre + glm::vec2(half, 0.0f));
            EXPECT_LE(glm::distance(map.camBase().project(held), c.centre), 4.0f) << "move " << i;
        }
        EXPECT_NE(map.rig().height(), startHeight) << "the pinch zooms";
        finger(K::Up, 1, c.centre + glm::vec2(half, 0.0f));
        finger(K::Up, 0, c.centre - glm::vec2(half, 0.0f));
        seconds(1.0);
        const glm::vec2 seen = map.camBase().project(held);
        EXPECT_LE(glm::distance(seen, c.centre), 4.0f) << "1 s after lifting, at " << seen.x << ","
                                                       << seen.y;
    }
}

// A turn of the window keeps what the player looks at: the untouched start view is framed again
// for the new shape, and in six countries the card's country stays in the middle of the map
// area, clear of the answer buttons.
TEST_F(MapGesturesTest, ATurnOfTheWindowKeepsTheCardsCountryOrReframesTheStart) {
    QuizScreen& s = open(kSixCountry, "North America", 5);
    map::ContinentBase& map = s.continentBase();
    settle(map);
    const float portraitHeight = map.rig().height();
    runtime_->headless()->setWindowSize({960, 540});
    settle(map);
    EXPECT_NE(map.rig().height(), portraitHeight) << "the start view is framed for the new shape";
    const engine::Rect2 area = map.mapArea();
    int inArea = 0, played = 0;
    for (map::MapCountryInst* c : map.countries()) {
        if (!c->hasTag("North America"))
            continue;
        ++played;
        inArea += area.contains(map.camBase().project(c->cntr));
    }
    EXPECT_GE(inArea, 0.85 * played);

    for (ButtonSmall* b : s.guessTable()->buttons()) {
        if (b->country == s.countryMain()) {
            b->but().pressed.emit();
            break;
        }
    }
    settle(map);
    const float scale = runtime_->ui().layoutScale().scale();
    auto check = [&](const char* when) {
        const glm::vec2 p = map.camBase().project(country(s.countryMain())->cntr);
        const engine::Rect2 a = map.mapArea();
        EXPECT_TRUE(a.contains(p)) << s.countryMain() << " " << when << " at " << p.x << "," << p.y;
        EXPECT_NEAR(p.x, a.position.x + 0.5f * a.size.x, 2.0f) << when;
        EXPECT_LT(p.y, s.guessTable()->column().globalRect().position.y * scale) << when;
    };
    check("in landscape");
    for (glm::ivec2 window : {glm::ivec2(540, 960), glm::ivec2(1920, 1080)}) {
        runtime_->headless()->setWindowSize(window);
        settle(map);
        check(window.x > window.y ? "turned back to landscape" : "turned to portrait");
    }
}

}  // namespace
}  // namespace game::quiz
