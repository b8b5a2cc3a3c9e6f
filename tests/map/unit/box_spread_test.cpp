#include <vector>

#include <gtest/gtest.h>

#include "game/map/box_spread.hpp"

namespace game::map {
namespace {

bool apart(const engine::Rect2& a, const engine::Rect2& b) {
    return a.end().x <= b.position.x || b.end().x <= a.position.x || a.end().y <= b.position.y ||
           b.end().y <= a.position.y;
}

bool inside(const engine::Rect2& r, const engine::Rect2& area) {
    return r.position.x >= area.position.x - 1e-3f && r.position.y >= area.position.y - 1e-3f &&
           r.end().x <= area.end().x + 1e-3f && r.end().y <= area.end().y + 1e-3f;
}

// Boxes on one point, boxes pressed against the area's edges and into its corner all end
// apart and inside; boxes already apart stay where they are.
TEST(BoxSpread, PartsBoxesOnOnePointAndAtTheEdgesAndLeavesSeparateOnesAlone) {
    const engine::Rect2 area{{0.0f, 0.0f}, {400.0f, 300.0f}};
    const engine::Rect2 flag{{0.0f, -16.0f}, {48.0f, 44.0f}};
    struct Case {
        const char* what;
        std::vector<glm::vec2> anchors;
    };
    const Case cases[] = {
        {"four on one point", {{200, 150}, {200, 150}, {200, 150}, {200, 150}}},
        {"four beyond the right edge", {{420, 150}, {430, 152}, {440, 149}, {450, 150}}},
        {"four in the top left corner", {{-30, -30}, {-20, -40}, {5, 5}, {0, 0}}},
        {"a row a little too close", {{100, 100}, {140, 100}, {180, 100}, {220, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SpreadBox> boxes;
        for (glm::vec2 a : c.anchors)
            boxes.push_back({a, flag, {}});
        spreadBoxes(boxes, area, {});
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_TRUE(inside(boxes[i].rect(), area)) << i;
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_TRUE(apart(boxes[i].rect(), boxes[j].rect())) << i << " and " << j;
        }
    }
    std::vector<SpreadBox> separate{{{50, 50}, flag, {}}, {{200, 200}, flag, {}}};
    spreadBoxes(separate, area, {});
    EXPECT_EQ(separate[0].offset, glm::vec2(0.0f));
    EXPECT_EQ(separate[1].offset, glm::vec2(0.0f));
}

// Last time's offset is given up bit by bit: a box comes back toward its point over several
// calls, not at once, and ends on it once nothing is in the way.
TEST(BoxSpread, AMovedBoxComesBackToItsPointStepByStep) {
    const engine::Rect2 area{{0.0f, 0.0f}, {400.0f, 300.0f}};
    std::vector<SpreadBox> boxes{{{100, 100}, {{0, 0}, {40, 30}}, {60.0f, 0.0f}}};
    spreadBoxes(boxes, area, {4.0f, 0.25f});
    EXPECT_FLOAT_EQ(boxes[0].offset.x, 45.0f);
    for (int i = 0; i < 60; ++i)
        spreadBoxes(boxes, area, {4.0f, 0.25f});
    EXPECT_LT(boxes[0].offset.x, 0.01f);
}

}  // namespace
}  // namespace game::map
