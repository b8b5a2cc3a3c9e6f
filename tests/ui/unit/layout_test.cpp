/*
 * Checks the numbers that layout produces: how a window size becomes layout units, how anchors and
 * minimum sizes yield rectangles, and how containers place their children. Each UI test builds a
 * small tree under the fixture's root, runs ui.layout() and reads the results back from the
 * controls. After a setter changes something, ui.layout() runs again before the next geometry
 * check, so the expected values belong to the latest pass. A child's rectangle is relative to its
 * parent, not to the window.
 */
#include <vector>

#include "tests/ui/unit/ui_fixture.hpp"

namespace engine::testing {
namespace {

// The scale is the shorter window side divided by 540, and the layout area is the window divided
// by that scale: 1536 / 540 is about 2.844, and 2048 / 2.844 gives 720. A zero window counts as
// one pixel a side, which keeps the scale above zero and the layout area at 540 × 540.
TEST(LayoutScaleTest, ShorterSideIs540UnitsInEveryOrientation) {
    struct Case {
        glm::vec2 window;
        float scale;
        glm::vec2 layout;
    };
    const std::vector<Case> cases = {
        {{1080.0f, 2340.0f}, 2.0f, {540.0f, 1170.0f}},  // portrait phone
        {{2340.0f, 1080.0f}, 2.0f, {1170.0f, 540.0f}},  // the same phone turned
        {{1920.0f, 1080.0f}, 2.0f, {960.0f, 540.0f}},
        {{540.0f, 960.0f}, 1.0f, {540.0f, 960.0f}},
        {{1536.0f, 2048.0f}, 1536.0f / 540.0f, {540.0f, 720.0f}},  // portrait tablet
        {{0.0f, 0.0f}, 1.0f / 540.0f, {540.0f, 540.0f}},           // a minimised window
    };
    for (const Case& c : cases) {
        // All cases share the same expectations, so the trace tells which window size a failure
        // belongs to.
        SCOPED_TRACE(::testing::Message() << c.window.x << "x" << c.window.y);
        LayoutScale s;
        s.setWindowSize(c.window);
        EXPECT_NEAR(s.scale(), c.scale, 1e-5f);
        EXPECT_NEAR(s.layoutSize().x, c.layout.x, 1e-3f);
        EXPECT_NEAR(s.layoutSize().y, c.layout.y, 1e-3f);
        // Going to window pixels and back must return the starting point, at each scale in the
        // table.
        const glm::vec2 p{123.0f, 45.0f};
        EXPECT_NEAR(s.toLayout(s.toWindow(p)).x, p.x, 1e-3f);
    }
}

using LayoutTest = UiFixture;

TEST_F(LayoutTest, AnchorsFollowTheLayoutAreaWhenTheWindowTurns) {
    auto* bar = add<Control>(root, "bar");
    // The order is left, top, right, bottom. Top and bottom share anchor 1, so the height comes
    // from the offsets alone, 0 - (-60) = 60, while the width follows the area: 540 - 10 - 10 =
    // 520.
    bar->setAnchors(0.0f, 1.0f, 1.0f, 1.0f);
    bar->setOffsets(10.0f, -60.0f, -10.0f, 0.0f);  // a strip at the bottom, 10 in from each side
    auto* badge = add<Control>(root, "badge");
    badge->setLayoutPreset(LayoutPreset::Center);
    badge->setCustomMinimumSize({100.0f, 40.0f});
    badge->setLayoutPreset(LayoutPreset::Center);

    ui.setWindowSize({1080.0f, 2340.0f});  // portrait: 540 × 1170 units
    ui.layout();
    EXPECT_EQ(bar->rect(), (Rect2{{10.0f, 1110.0f}, {520.0f, 60.0f}}));
    // Centred on both axes: (540 - 100) / 2 = 220 and (1170 - 40) / 2 = 565.
    EXPECT_EQ(badge->rect(), (Rect2{{220.0f, 565.0f}, {100.0f, 40.0f}}));

    ui.setWindowSize({2340.0f, 1080.0f});  // landscape: 1170 × 540 units
    ui.layout();
    // The same anchors give a top edge of 540 - 60 = 480 and a width of 1170 - 20 = 1150.
    EXPECT_EQ(bar->rect(), (Rect2{{10.0f, 480.0f}, {1150.0f, 60.0f}}));
    EXPECT_EQ(badge->rect(), (Rect2{{535.0f, 250.0f}, {100.0f, 40.0f}}));
}

TEST_F(LayoutTest, MinimumSizeGrowsARectangleAndResizedFiresOnChange) {
    auto* c = add<Control>(root, "c");
    c->setRect({{20.0f, 20.0f}, {50.0f, 10.0f}});
    int resizedCount = 0;
    // Connected before the first layout, so that pass is counted too.
    c->resized.connect([&] { ++resizedCount; });
    ui.layout();
    EXPECT_EQ(resizedCount, 1);  // the first layout counts
    // Both minimums exceed the 50 × 10 rectangle, which grows to the right and down while its top
    // left corner stays at 20, 20.
    c->setCustomMinimumSize({80.0f, 30.0f});
    ui.layout();
    EXPECT_EQ(c->size(), (glm::vec2{80.0f, 30.0f}));
    EXPECT_EQ(c->position(), (glm::vec2{20.0f, 20.0f}));
    EXPECT_EQ(resizedCount, 2);
    // A pass that leaves the size as it was must not fire the signal again.
    ui.layout();
    EXPECT_EQ(resizedCount, 2);
}

TEST_F(LayoutTest, BoxesStackWithSeparationAndShareTheRestByRatio) {
    auto* box = add<VBoxContainer>(root, "box");
    box->setRect({{0.0f, 0.0f}, {200.0f, 300.0f}});
    box->setSeparation(10.0f);
    std::vector<Control*> items;
    for (float h : {30.0f, 40.0f, 50.0f}) {
        auto* c = add<Control>(*box, "item" + std::to_string(items.size()));
        c->setCustomMinimumSize({60.0f, h});
        items.push_back(c);
    }
    ui.layout();
    EXPECT_EQ(items[0]->rect(), (Rect2{{0.0f, 0.0f}, {200.0f, 30.0f}}));
    // Each top is the previous bottom plus the separation: 30 + 10 = 40, then 40 + 40 + 10 = 90.
    // The widths fill the box's 200 although the minimum is 60.
    EXPECT_EQ(items[1]->rect(), (Rect2{{0.0f, 40.0f}, {200.0f, 40.0f}}));
    EXPECT_EQ(items[2]->rect(), (Rect2{{0.0f, 90.0f}, {200.0f, 50.0f}}));
    // The widest child gives 60; the heights add up with two gaps, 30 + 40 + 50 + 2 × 10 = 140.
    EXPECT_EQ(box->combinedMinimumSize(), (glm::vec2{60.0f, 140.0f}));

    // A hidden child takes no room; an expanding one takes what is left; a child that does
    // not fill across keeps its width, centred.
    items[0]->setVisible(false);
    items[1]->setVerticalSizeFlags(SizeFill | SizeExpand);
    items[2]->setHorizontalSizeFlags(SizeShrinkCenter);
    ui.layout();
    // The hidden item takes its gap away with it, so one separation remains: 300 - 50 - 10 = 240.
    EXPECT_EQ(items[1]->rect(), (Rect2{{0.0f, 0.0f}, {200.0f, 240.0f}}));
    // Centred across the box: (200 - 60) / 2 = 70.
    EXPECT_EQ(items[2]->rect(), (Rect2{{70.0f, 250.0f}, {60.0f, 50.0f}}));

    auto* row = add<HBoxContainer>(root, "row");
    row->setRect({{0.0f, 0.0f}, {400.0f, 50.0f}});
    row->setSeparation(0.0f);
    auto* a = add<Control>(*row, "a");
    auto* b = add<Control>(*row, "b");
    auto* wide = add<Control>(*row, "wide");
    a->setHorizontalSizeFlags(SizeFill | SizeExpand);
    b->setHorizontalSizeFlags(SizeFill | SizeExpand);
    b->setStretchRatio(3.0f);
    wide->setCustomMinimumSize({100.0f, 0.0f});
    ui.layout();
    // The fixed child takes 100 of 400, and the other 300 is split 1 to 3 into 75 and 225; a keeps
    // the default ratio of 1.
    EXPECT_FLOAT_EQ(a->size().x, 75.0f);
    EXPECT_FLOAT_EQ(b->size().x, 225.0f);
    EXPECT_FLOAT_EQ(wide->position().x, 300.0f);

    // An expander whose share would be under its minimum keeps the minimum; the other shares
    // what remains.
    a->setCustomMinimumSize({250.0f, 0.0f});
    ui.layout();
    // The share of 75 is below the new minimum of 250, so a leaves the split with 250 and b
    // receives 300 - 250 = 50.
    EXPECT_FLOAT_EQ(a->size().x, 250.0f);
    EXPECT_FLOAT_EQ(b->size().x, 50.0f);
}

TEST_F(LayoutTest, WrappingTextInABoxSettlesInOneLayout) {
    auto* box = add<VBoxContainer>(root, "box");
    // The height starts at zero, so the final height comes wholly from the children. The label's
    // height depends on its wrapped width, so the width has to reach it before heights are summed,
    // all within a single pass.
    box->setRect({{0.0f, 0.0f}, {200.0f, 0.0f}});
    box->setSeparation(0.0f);
    auto* name = add<Label>(*box, "name", "Central African Republic");
    name->setAutowrap(true);
    auto* below = add<Control>(*box, "below");
    below->setCustomMinimumSize({0.0f, 10.0f});
    ui.layout();
    ASSERT_EQ(name->lineCount(), 2u);  // wrapped at the box's 200 units, not measured unwrapped
    EXPECT_FLOAT_EQ(name->size().y, 2.0f * font->lineHeight());
    EXPECT_FLOAT_EQ(below->position().y, 2.0f * font->lineHeight());
    EXPECT_FLOAT_EQ(box->size().y, 2.0f * font->lineHeight() + 10.0f);
}

TEST_F(LayoutTest, GridOfThreeColumnsSizesColumnsAndRowsByTheirLargestCells) {
    auto* grid = add<GridContainer>(root, "grid", 3);
    grid->setSeparation(5.0f, 8.0f);
    grid->setRect({{10.0f, 10.0f}, {0.0f, 0.0f}});
    // Read in rows of three; the last row holds one cell. The first column is the largest of 50,
    // 60 and 40, the first row the largest of 20, 40 and 10.
    const std::vector<glm::vec2> mins = {{50, 20}, {30, 40}, {70, 10}, {60, 15},
                                         {20, 20}, {10, 10}, {40, 30}};
    std::vector<Control*> cells;
    for (const glm::vec2& m : mins) {
        auto* c = add<Control>(*grid, "cell" + std::to_string(cells.size()));
        c->setCustomMinimumSize(m);
        cells.push_back(c);
    }
    ui.layout();
    // Columns 60, 30, 70 wide; rows 40, 20, 30 tall.
    EXPECT_EQ(grid->size(), (glm::vec2{60 + 30 + 70 + 2 * 5, 40 + 20 + 30 + 2 * 8}));
    EXPECT_EQ(cells[0]->rect(), (Rect2{{0, 0}, {60, 40}}));
    EXPECT_EQ(cells[2]->rect(), (Rect2{{100, 0}, {70, 40}}));
    // Second row, second column: x = 60 + 5 and y = 40 + 8. The cell fills 30 × 20 though its own
    // minimum is 20 × 20.
    EXPECT_EQ(cells[4]->rect(), (Rect2{{65, 48}, {30, 20}}));
    EXPECT_EQ(cells[6]->rect(), (Rect2{{0, 76}, {60, 30}}));

    // Two columns after a change of shape: the cells move to the new rows.
    grid->setColumns(2);
    ui.layout();
    // With two columns the first is 70 wide, from cell 2, and the first row is 40 tall, from cell
    // 1. Cells 2 and 3 form the second row, at y = 40 + 8 and x = 0 and 70 + 5.
    EXPECT_EQ(cells[2]->position(), (glm::vec2{0.0f, 48.0f}));
    EXPECT_EQ(cells[3]->position(), (glm::vec2{75.0f, 48.0f}));
}

TEST_F(LayoutTest, FlowCenterAndAspectRatioContainersPlaceTheirChildren) {
    auto* flow = add<FlowContainer>(root, "flow");
    flow->setSeparation(10.0f, 5.0f);
    flow->setRect({{0.0f, 0.0f}, {200.0f, 0.0f}});
    std::vector<Control*> chips;
    // Two chips need 80 + 10 + 80 = 170 of the 200 units. A third would need 260, and 80 + 10 +
    // 150 = 240 is too wide as well, so the rows hold two, one and one.
    for (float w : {80.0f, 80.0f, 80.0f, 150.0f}) {
        auto* c = add<Control>(*flow, "chip" + std::to_string(chips.size()));
        c->setCustomMinimumSize({w, 30.0f});
        chips.push_back(c);
    }
    ui.layout();  // one call: the height follows the rows made at the width just given
    EXPECT_EQ(flow->rowCount(), 3);
    EXPECT_EQ(chips[1]->position(), (glm::vec2{90.0f, 0.0f}));
    EXPECT_EQ(chips[2]->position(), (glm::vec2{0.0f, 35.0f}));
    EXPECT_EQ(chips[3]->position(), (glm::vec2{0.0f, 70.0f}));
    // Three rows of 30 with two gaps of 5.
    EXPECT_FLOAT_EQ(flow->size().y, 100.0f);
    flow->setCentred(true);
    ui.layout();
    // Each row is centred by its own spare width: (200 - 170) / 2 = 15 for the first, (200 - 150)
    // / 2 = 25 for the last.
    EXPECT_EQ(chips[0]->position(), (glm::vec2{15.0f, 0.0f}));
    EXPECT_EQ(chips[1]->position(), (glm::vec2{105.0f, 0.0f}));
    EXPECT_EQ(chips[3]->position(), (glm::vec2{25.0f, 70.0f}));

    auto* center = add<CenterContainer>(root, "center");
    center->setRect({{0.0f, 0.0f}, {301.0f, 200.0f}});
    auto* dot = add<Control>(*center, "dot");
    dot->setCustomMinimumSize({100.0f, 50.0f});

    auto* aspect = add<AspectRatioContainer>(root, "aspect");
    aspect->setRect({{0.0f, 0.0f}, {300.0f, 300.0f}});
    aspect->setRatio(2.0f);
    auto* flag = add<Control>(*aspect, "flag");
    ui.layout();
    // The odd width leaves 201 / 2 = 100.5, and the child lands on the whole unit 100.
    EXPECT_EQ(dot->rect(), (Rect2{{100.0f, 75.0f}, {100.0f, 50.0f}}));
    // A ratio of 2 fitted inside 300 × 300 is limited by the width: 300 / 2 = 150 tall, with 75
    // above and below.
    EXPECT_EQ(flag->rect(), (Rect2{{0.0f, 75.0f}, {300.0f, 150.0f}}));
    aspect->setRatio(-1.0f);  // refused
    aspect->setStretch(AspectRatioContainer::Stretch::Cover);
    ui.layout();
    // The ratio is still 2. Cover fills the height instead, so the width becomes 600 and hangs
    // over by 150 on each side.
    EXPECT_EQ(flag->rect(), (Rect2{{-150.0f, 0.0f}, {600.0f, 300.0f}}));
}

}  // namespace
}  // namespace engine::testing
