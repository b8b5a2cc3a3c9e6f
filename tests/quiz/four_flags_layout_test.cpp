#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/ui/texture_rect.hpp"
#include "game/explore/flag_node_2d.hpp"
#include "quiz_fixture.hpp"

namespace game::quiz {
namespace {

using testing::QuizFixture;

// What the player sees of one flag: the share of its picture that lies in the free part of the
// map and under no flag drawn over it, and its longer side in window pixels.
struct FlagSight {
    float uncovered = 0.0f;
    float longSide = 0.0f;
    // A point of the flag that nothing covers, nearest its middle (window pixels).
    glm::vec2 tapAt{0.0f};
};

bool onPicture(const explore::FlagNode2d& f, glm::vec2 layoutPoint) {
    const glm::vec2 q = f.picture().toLocal(layoutPoint);
    const glm::vec2 size = f.picture().size();
    return q.x >= 0.0f && q.y >= 0.0f && q.x <= size.x && q.y <= size.y;
}

// `drawn` in draw order; flag i is covered by the flags after it.
FlagSight sight(const std::vector<explore::FlagNode2d*>& drawn, std::size_t i,
                const engine::Rect2& area, float uiScale) {
    constexpr int kColumns = 24, kRows = 16;
    const explore::FlagNode2d& f = *drawn[i];
    const glm::vec2 size = f.picture().size();
    FlagSight out;
    int free = 0;
    float nearest = 1e9f;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const glm::vec2 local((c + 0.5f) / kColumns * size.x, (r + 0.5f) / kRows * size.y);
            const glm::vec2 p = f.picture().toGlobal(local);
            bool covered = !area.contains(p);
            for (std::size_t j = i + 1; j < drawn.size() && !covered; ++j)
                covered = drawn[j]->visible() && onPicture(*drawn[j], p);
            if (covered)
                continue;
            ++free;
            if (const float d = glm::distance(local, size * 0.5f); d < nearest) {
                nearest = d;
                out.tapAt = p * uiScale;
            }
        }
    }
    out.uncovered = static_cast<float>(free) / (kColumns * kRows);
    const glm::vec2 o = f.picture().toGlobal(glm::vec2(0.0f));
    out.longSide = std::max(glm::distance(f.picture().toGlobal({size.x, 0.0f}), o),
                            glm::distance(f.picture().toGlobal({0.0f, size.y}), o)) *
                   uiScale;
    return out;
}

class FourFlagsLayoutTest : public QuizFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void standAt(float height) {
        map::ContinentBase& map = screen()->continentBase();
        map.rig().camMove.y = height;
        map.rig().camRayHeight = height;
        map._zoomByButtons({}, 0.0f);
        frames(2);
    }
};

// Every card of the hard level, in both window shapes and at the height the level opens at,
// below it and above it: each flag whose country lies in front of the camera shows at least
// 60 % of itself and is at least 40 pixels long, and a tap on the asked flag where the player
// sees it answers it.
TEST_P(FourFlagsLayoutTest, EveryFlagOfEveryHardCardShowsAndTakesItsTap) {
    const std::string continent = GetParam();
    struct Shape {
        int w, h;
    };
    for (const Shape shape : {Shape{540, 960}, Shape{960, 540}}) {
        const std::string name = std::to_string(shape.w) + "x" + std::to_string(shape.h);
        SCOPED_TRACE(name);
        runtime_->handleEvent(engine::WindowResizedEvent{{shape.w, shape.h}});
        QuizScreen& s = open(kFourGuessCountry, continent, 1000);
        map::ContinentBase& map = s.continentBase();
        // The level opens with a glide into its framing; the player answers where it ends.
        while (map.focusGliding())
            frames(1);
        const float opening = map.rig().height();
        const float heights[] = {opening, std::max(map.MinCamZoom(), opening * 0.75f),
                                 std::min(map.MaxCamZoom(), opening * 1.5f)};
        float lowestAsked = 1.0f, lowestAny = 1.0f, shortest = 1e9f;
        int movedTaps = 0;
        for (int card = 0; card < s.levCountryCount(); ++card) {
            SCOPED_TRACE("card " + std::to_string(card) + ", " + s.countryMain());
            FlagSight asked, otherMoved;
            bool askedMoved = false;
            std::string other;
            for (const float h : {heights[1], heights[2], heights[0]}) {
                standAt(h);
                // Back at the opening height, the flags come back as far as room allows.
                if (h == heights[0])
                    frames(40);
                const engine::Rect2 window = map.mapArea();
                const float ui = map.uiScale();
                const engine::Rect2 area{window.position / ui, window.size / ui};
                const auto drawn = flags();
                ASSERT_EQ(drawn.size(), std::min<std::size_t>(4, s.countryGuess().size()));
                for (std::size_t i = 0; i < drawn.size(); ++i) {
                    // Below the opening height the steep view may put a far country of the
                    // continent behind the camera, where its flag hides; at the opening
                    // height every flag's country lies in front.
                    const bool behind = map.viewProjection().isBehind(drawn[i]->pos3d);
                    EXPECT_TRUE(!behind || h == heights[1]) << drawn[i]->country << " at " << h;
                    EXPECT_EQ(drawn[i]->visible(), !behind) << drawn[i]->country << " at " << h;
                    if (behind)
                        continue;
                    const FlagSight seen = sight(drawn, i, area, ui);
                    EXPECT_GE(seen.uncovered, 0.6f) << drawn[i]->country << " at " << h;
                    EXPECT_GE(seen.longSide, 40.0f) << drawn[i]->country << " at " << h;
                    lowestAny = std::min(lowestAny, seen.uncovered);
                    shortest = std::min(shortest, seen.longSide);
                    const bool moved = glm::length(drawn[i]->spread) > 3.0f;
                    if (drawn[i]->country == s.countryMain()) {
                        lowestAsked = std::min(lowestAsked, seen.uncovered);
                        asked = seen;
                        askedMoved = moved;
                    } else if (moved && h == heights[0] && other.empty()) {
                        other = drawn[i]->country;
                        otherMoved = seen;
                    }
                }
            }
            // There they stand still: none creeps back to its country and is pushed off it
            // again.
            std::vector<glm::vec2> placed;
            for (explore::FlagNode2d* f : flags())
                placed.push_back(f->position());
            frames(5);
            for (std::size_t i = 0; i < placed.size(); ++i)
                EXPECT_LT(glm::distance(flags()[i]->position(), placed[i]), 0.25f)
                    << flags()[i]->country;
            // Taps where the player sees the flags at the opening height: a moved flag of
            // another country answers that country, wrongly; the asked flag answers right.
            const glm::vec3 cam = map.rig().camMove;
            if (!other.empty() && !askedMoved) {
                const int all = s.countClickAll(), yes = s.countClickYes();
                tapWindow(otherMoved.tapAt);
                EXPECT_EQ(s.countClickAll(), all + 1) << "the tap missed " << other;
                EXPECT_EQ(s.countClickYes(), yes);
                EXPECT_EQ(map.country(other)->animations().currentAnimation(), "red") << other;
                ++movedTaps;
            }
            const int all = s.countClickAll(), yes = s.countClickYes();
            tapWindow(asked.tapAt);
            EXPECT_EQ(cam, map.rig().camMove);
            ASSERT_EQ(s.countClickYes(), yes + 1) << "the tap missed the asked flag";
            EXPECT_EQ(s.countClickAll(), all + 1);
            movedTaps += askedMoved ? 1 : 0;
            seconds(0.55);
        }
        // The level's crowds are where the moved flags are: their taps must have been tried.
        EXPECT_GT(movedTaps, 0);
        std::printf("[ four flags ] %s %s: lowest uncovered share asked %.2f, any %.2f; "
                    "shortest long side %.1f px; taps on moved flags %d\n",
                    continent.c_str(), name.c_str(), lowestAsked, lowestAny, shortest, movedTaps);
    }
}

INSTANTIATE_TEST_SUITE_P(Continents, FourFlagsLayoutTest,
                         ::testing::Values("Europe", "North America", "South America", "Africa",
                                           "Asia", "Oceania"),
                         [](const auto& info) {
                             std::string n = info.param;
                             std::erase(n, ' ');
                             return n;
                         });

}  // namespace
}  // namespace game::quiz
