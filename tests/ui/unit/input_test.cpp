/*
 * Checks how pointer input finds its control and what becomes of it: hit testing under transforms,
 * which presses are kept from the map beneath the UI, button signals, and scrolling by drag, wheel
 * and fling. The last two tests look at the draw list instead, for opacity, draw order and
 * clipping. Events are sent through the fixture's press, move, release and send, whose result
 * tells whether the UI consumed the event. Layout is run after controls are placed and before they
 * are hit or drawn, and time passes only where a test calls ui.update.
 */
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "tests/ui/unit/ui_fixture.hpp"

namespace engine::testing {
namespace {

using InputTest = UiFixture;

// Moves one card through several transforms and probes a point inside and a point outside each
// time. The points are chosen so that ignoring the transform gives a wrong answer for at least one
// of them.
TEST_F(InputTest, HitTestingFollowsScaleRotationShearAndTheWindowScale) {
    auto* holder = add<Control>(root, "holder");
    // The holder has no size of its own, so it only offsets the card, to x 100 to 200 and y 100 to
    // 120, and a miss on the card finds nothing. It also shows that a child can be hit outside its
    // parent's rectangle.
    holder->setRect({{100.0f, 100.0f}, {0.0f, 0.0f}});
    auto* card = add<Panel>(*holder, "card");
    card->setRect({{0.0f, 0.0f}, {100.0f, 20.0f}});
    // The centre of the card, (150, 110) in layout units; the transforms below leave this point
    // where it is.
    card->setPivot({50.0f, 10.0f});
    ui.layout();

    struct Case {
        const char* what;
        float rotation;
        glm::vec2 scale;
        glm::mat2 basis;
        glm::vec2 inside;  // layout units
        glm::vec2 outside;
    };
    const float quarter = std::numbers::pi_v<float> / 2.0f;
    const std::vector<Case> cases = {
        {"plain", 0.0f, {1, 1}, glm::mat2{1.0f}, {195, 115}, {150, 125}},
        // Turned upright about its centre (150, 110): 20 wide, 100 tall.
        {"rotated", quarter, {1, 1}, glm::mat2{1.0f}, {150, 155}, {195, 115}},
        // Twice as large about its centre: x from 50 to 250, y from 90 to 130.
        {"scaled", 0.0f, {2, 2}, glm::mat2{1.0f}, {245, 128}, {150, 135}},
        // Sheared along x by 1: the bottom edge is 20 units to the right of the top edge.
        {"sheared", 0.0f, {1, 1}, glm::mat2{1.0f, 0.0f, 1.0f, 1.0f}, {208, 119}, {92, 119}},
    };
    // Each case sets rotation, scale and basis together, so nothing is left over from the case
    // before. For the shear, y 119 is 9 units below the pivot, which moves the card's span there
    // from 100 to 200 over to 109 to 209: x 208 is inside and 92 is not.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        card->setRotation(c.rotation);
        card->setScale(c.scale);
        card->setBasis(c.basis);
        EXPECT_EQ(ui.controlAt(c.inside), card);
        EXPECT_EQ(ui.controlAt(c.outside), nullptr);
    }

    // Pointer events arrive in window pixels: at a scale of 2 the plain card's point (195, 115)
    // is the pixel (390, 230).
    card->setRotation(0.0f);
    card->setScale({1, 1});
    card->setBasis(glm::mat2{1.0f});
    ui.setWindowSize({1920.0f, 1080.0f});
    EXPECT_TRUE(press({390.0f, 230.0f}));
    EXPECT_TRUE(release({390.0f, 230.0f}));
    // Pixel 410 is layout x 205, 5 units past the card's right edge. A release belonging to a
    // press that was not consumed is not consumed either.
    EXPECT_FALSE(press({410.0f, 230.0f}));
    EXPECT_FALSE(release({410.0f, 230.0f}));
}

TEST_F(InputTest, WhatControlsTakeNeverReachesTheMap) {
    auto* screen = add<Control>(root, "screen");
    screen->setLayoutPreset(LayoutPreset::FullRect);  // Pass by default: the map lies beneath
    auto* caption = add<Label>(*screen, "caption", "Chad");
    caption->setRect({{0.0f, 0.0f}, {200.0f, 50.0f}});
    auto* button = add<Button>(*screen, "button", "Go");
    button->setRect({{0.0f, 100.0f}, {200.0f, 50.0f}});
    auto* card = add<Panel>(*screen, "card");
    card->setRect({{300.0f, 0.0f}, {200.0f, 200.0f}});
    // Pictures pass presses on: to the card under one, to the map under the other.
    auto* cardFlag = add<TextureRect>(*card, "flag");
    // Relative to the card, so on screen it covers x 310 to 350 and y 150 to 190, and the probe at
    // (320, 160) falls on it.
    cardFlag->setRect({{10.0f, 150.0f}, {40.0f, 40.0f}});
    auto* mapFlag = add<TextureRect>(*screen, "mapFlag");
    mapFlag->setRect({{0.0f, 200.0f}, {40.0f, 40.0f}});
    auto* ghost = add<Panel>(*screen, "ghost");
    ghost->setRect({{600.0f, 0.0f}, {100.0f, 100.0f}});
    // Still visible as far as the flag goes, yet at zero opacity it must not take presses.
    ghost->setOpacity(0.0f);
    auto* hidden = add<Panel>(*screen, "hidden");
    hidden->setRect({{800.0f, 0.0f}, {100.0f, 100.0f}});
    hidden->setVisible(false);
    ui.layout();

    struct Case {
        const char* what;
        glm::vec2 at;
        bool consumed;
    };
    // The move and the release must give the same answer as the press, since the finger belongs to
    // whoever got the press. The shift of 3 units keeps every point over the same target.
    for (const Case& c : std::vector<Case>{{"label", {50, 25}, false},
                                           {"button", {50, 125}, true},
                                           {"card", {350, 50}, true},
                                           {"picture on the card", {320, 160}, true},
                                           {"picture on the map", {20, 220}, false},
                                           {"fully transparent card", {650, 50}, false},
                                           {"hidden card", {850, 50}, false},
                                           {"empty screen", {50, 400}, false}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(press(c.at), c.consumed);
        EXPECT_EQ(move(c.at + glm::vec2{3.0f, 0.0f}), c.consumed);
        EXPECT_EQ(release(c.at + glm::vec2{3.0f, 0.0f}), c.consumed);
    }

    // A finger pressed on the map stays the map's when it slides over a control, and one
    // pressed on a control stays the control's when it slides off.
    EXPECT_FALSE(press({50.0f, 400.0f}, 1));
    EXPECT_TRUE(press({350.0f, 50.0f}, 2));
    EXPECT_FALSE(move({350.0f, 50.0f}, 1));
    EXPECT_TRUE(move({50.0f, 400.0f}, 2));
    EXPECT_FALSE(release({350.0f, 50.0f}, 1));
    EXPECT_TRUE(release({50.0f, 400.0f}, 2));

    // The control on top (the later sibling) takes the press.
    auto* cover = add<Panel>(*screen, "cover");
    // Covers only the left half of the button, which spans x 0 to 200. Of the two presses below,
    // the one at x 50 goes to the cover and the one at x 150 to the button, hence a single signal.
    cover->setRect({{0.0f, 90.0f}, {100.0f, 100.0f}});
    int presses = 0;
    button->pressed.connect([&] { ++presses; });
    ui.layout();
    EXPECT_EQ(ui.controlAt({50.0f, 125.0f}), cover);
    press({50.0f, 125.0f});
    release({50.0f, 125.0f});
    press({150.0f, 125.0f});
    release({150.0f, 125.0f});
    EXPECT_EQ(presses, 1);
}

TEST_F(InputTest, ButtonSignalsAPressOnlyWhenReleasedOverIt) {
    auto* button = add<Button>(root, "button", "OK");
    button->setRect({{0.0f, 0.0f}, {100.0f, 50.0f}});
    // All four signals write to one list, so the comparisons check their order as well as their
    // number.
    std::vector<std::string> seen;
    button->buttonDown.connect([&] { seen.push_back("down"); });
    button->buttonUp.connect([&] { seen.push_back("up"); });
    button->pressed.connect([&] { seen.push_back("pressed"); });
    button->toggled.connect([&](bool on) { seen.push_back(on ? "on" : "off"); });
    ui.layout();

    press({10, 10});
    EXPECT_TRUE(button->isHeld());
    release({20, 20});
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "pressed"}));

    seen.clear();
    press({10, 10});
    // x 150 is past the button's right edge at 100. The button stops being held at once, and the
    // release gives "up" without "pressed".
    move({150, 10});
    EXPECT_FALSE(button->isHeld());
    release({150, 10});
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up"}));

    seen.clear();
    button->setToggleMode(true);
    for (int i = 0; i < 2; ++i) {
        press({10, 10});
        release({10, 10});
    }
    // The toggle signal comes after "up" and before "pressed", so a handler of "pressed" runs once
    // the new state has been announced.
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "on", "pressed", "down", "up", "off",
                                              "pressed"}));

    // Disabled: the press is kept from the map, but nothing happens.
    seen.clear();
    button->setDisabled(true);
    EXPECT_TRUE(press({10, 10}));
    EXPECT_TRUE(release({10, 10}));
    EXPECT_TRUE(seen.empty());

    // Disabling during a press ends it without a press signal.
    button->setDisabled(false);
    press({10, 10});
    button->setDisabled(true);
    release({10, 10});
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up"}));
}

TEST_F(InputTest, AHandlerMayRemoveTheButtonItWasCalledFrom) {
    auto* panel = add<Control>(root, "panel");
    auto* close = add<Button>(*panel, "close");
    close->setRect({{0.0f, 0.0f}, {50.0f, 50.0f}});
    // detachChild hands back ownership of the panel and the result is dropped here, so the panel
    // and its button are destroyed while the button's own signal is still being delivered. The
    // release must still finish and report that it was consumed.
    close->pressed.connect([&] { root.detachChild(panel); });
    ui.layout();
    press({10, 10});
    EXPECT_TRUE(release({10, 10}));
    EXPECT_EQ(root.childCount(), 0u);
}

// A list of 20 buttons, 100 units each, in a view 300 tall. With no separation, row i starts at
// 100 * i, and the furthest scroll is 2000 - 300 = 1700.
class ScrollTest : public UiFixture {
protected:
    void SetUp() override {
        scroll = add<ScrollContainer>(root, "scroll");
        scroll->setRect({{0.0f, 0.0f}, {200.0f, 300.0f}});
        auto* list = add<VBoxContainer>(*scroll, "list");
        list->setSeparation(0.0f);
        for (int i = 0; i < 20; ++i) {
            auto* b = add<Button>(*list, "row" + std::to_string(i));
            b->setCustomMinimumSize({0.0f, 100.0f});
            rows.push_back(b);
        }
        ui.layout();
    }
    ScrollContainer* scroll = nullptr;
    std::vector<Button*> rows;
};

TEST_F(ScrollTest, ADragThatStartsOnAButtonScrollsAndCancelsThePress) {
    EXPECT_FLOAT_EQ(scroll->maxScroll().y, 1700.0f);
    int pressed = 0;
    int ups = 0;
    rows[1]->pressed.connect([&] { ++pressed; });
    rows[1]->buttonUp.connect([&] { ++ups; });
    // y 150 is the middle of row 1, which spans 100 to 200 before any scrolling.
    EXPECT_TRUE(press({100, 150}));
    move({100, 145});  // under the threshold: still the button's
    EXPECT_TRUE(rows[1]->isHeld());
    EXPECT_FLOAT_EQ(scroll->scroll().y, 0.0f);
    move({100, 120});
    EXPECT_EQ(ups, 1);
    EXPECT_FALSE(rows[1]->isHeld());
    EXPECT_FLOAT_EQ(scroll->scroll().y, 30.0f);  // the content follows the finger from the press
    move({100, 50});
    release({100, 50});
    EXPECT_FLOAT_EQ(scroll->scroll().y, 100.0f);
    EXPECT_EQ(pressed, 0);
    // Brings the rows' positions up to date with the new scroll offset: row 1 goes from 100 to 100
    // - 100 = 0.
    ui.layout();
    EXPECT_FLOAT_EQ(rows[1]->globalRect().position.y, 0.0f);
    // Rows scrolled out of view are clipped away from input too.
    EXPECT_EQ(ui.controlAt({100.0f, 10.0f}), rows[1]);
    auto* below = add<Panel>(root, "below");
    below->setRect({{0.0f, 300.0f}, {200.0f, 100.0f}});
    // Moved to the front of the child order, the panel lies beneath the scroll container. At y 350
    // an unclipped row 4 would be on top of it, so finding the panel proves the rows are clipped
    // at 300.
    root.moveChild(below, 0);
    ui.layout();
    EXPECT_EQ(ui.controlAt({100.0f, 350.0f}), below);
}

TEST_F(ScrollTest, AWheelOverAButtonScrollsTheListAroundItButNeverReachesTheMap) {
    // One wheel step is 48 units and a negative step scrolls down: -2 gives 96, then +1 goes back
    // to 48. The +5 further on would pass the top and stops at 0.
    EXPECT_TRUE(send(PointerEvent::Kind::Wheel, {100, 150}, 0, -2.0f));
    EXPECT_FLOAT_EQ(scroll->scroll().y, 96.0f);
    EXPECT_TRUE(send(PointerEvent::Kind::Wheel, {100, 150}, 0, 1.0f));
    EXPECT_FLOAT_EQ(scroll->scroll().y, 48.0f);
    // At the top the list cannot take a step up; the button above the map still keeps it.
    EXPECT_TRUE(send(PointerEvent::Kind::Wheel, {100, 150}, 0, 5.0f));
    EXPECT_FLOAT_EQ(scroll->scroll().y, 0.0f);
    EXPECT_TRUE(send(PointerEvent::Kind::Wheel, {100, 150}, 0, 1.0f));
    auto* lone = add<Button>(root, "lone", "Zoom");
    // This button has no scroll container around it, so the wheel event is consumed by the button
    // alone.
    lone->setRect({{400.0f, 0.0f}, {100.0f, 100.0f}});
    ui.layout();
    EXPECT_TRUE(send(PointerEvent::Kind::Wheel, {450, 50}, 0, 1.0f));
    EXPECT_FALSE(send(PointerEvent::Kind::Wheel, {700, 50}, 0, 1.0f)) << "the map's own wheel";
}

TEST_F(ScrollTest, AFlingKeepsScrollingAndSlowsDownUntilTheEnd) {
    press({100, 250});
    // Moves 20 units up per frame of 1/60 s, about 1200 units a second, so the finger is still
    // moving quickly when it lifts.
    for (int i = 1; i <= 5; ++i) {
        ui.update(1.0 / 60.0);
        move({100.0f, 250.0f - 20.0f * static_cast<float>(i)});
    }
    release({100, 150});
    const float afterDrag = scroll->scroll().y;
    EXPECT_FLOAT_EQ(afterDrag, 100.0f);
    ui.update(1.0 / 60.0);
    const float firstStep = scroll->scroll().y - afterDrag;
    EXPECT_GT(firstStep, 0.0f);
    // Half a second of frames, after which a step must be smaller than the first but not yet zero.
    for (int i = 0; i < 30; ++i) {
        ui.update(1.0 / 60.0);
    }
    const float before = scroll->scroll().y;
    ui.update(1.0 / 60.0);
    const float laterStep = scroll->scroll().y - before;
    EXPECT_GT(laterStep, 0.0f);
    EXPECT_LT(laterStep, firstStep);
    // Ten more seconds. The velocity must then be exactly zero, not just small, and the offset
    // must not have run past the end.
    for (int i = 0; i < 600; ++i) {
        ui.update(1.0 / 60.0);
    }
    EXPECT_EQ(scroll->velocity(), glm::vec2{0.0f});
    EXPECT_LE(scroll->scroll().y, scroll->maxScroll().y);

    // A finger that stops before it lifts does not fling.
    press({100, 250});
    ui.update(1.0 / 60.0);
    move({100, 200});
    // Twelve frames, 0.2 s, without a move: long enough for the earlier motion no longer to count.
    for (int i = 0; i < 12; ++i) {
        ui.update(1.0 / 60.0);
    }
    release({100, 200});
    EXPECT_EQ(scroll->velocity(), glm::vec2{0.0f});
}

TEST_F(InputTest, OpacityMultipliesDownTheTreeAndTreeOrderIsDrawOrder) {
    auto* outer = add<Panel>(root, "outer");
    outer->setRect({{0.0f, 0.0f}, {100.0f, 100.0f}});
    StyleBox flat;
    flat.color = {1.0f, 1.0f, 1.0f, 1.0f};
    outer->setStyle(flat);
    outer->setOpacity(0.5f);
    auto* inner = add<Panel>(*outer, "inner");
    inner->setRect({{10.0f, 10.0f}, {20.0f, 20.0f}});
    StyleBox red = flat;
    red.color = {1.0f, 0.0f, 0.0f, 1.0f};
    inner->setStyle(red);
    // The alpha of inner's modulate multiplies with its parent's opacity: 0.5 * 0.5 = 0.25, the
    // value expected at vertex 4.
    inner->setModulate({1.0f, 1.0f, 1.0f, 0.5f});
    auto* off = add<Panel>(*outer, "off");
    // Its child is visible in itself and would add four vertices if hiding did not apply to the
    // whole branch.
    off->setVisible(false);
    add<Panel>(*off, "underOff")->setRect({{0.0f, 0.0f}, {10.0f, 10.0f}});
    ui.layout();

    DrawList2D list;
    ui.draw(list);
    ASSERT_EQ(list.vertices().size(), 8u);  // one quad each; nothing of the hidden branch
    EXPECT_FLOAT_EQ(list.vertices()[0].color.a, 0.5f);
    EXPECT_EQ(list.vertices()[4].color, (glm::vec4{1.0f, 0.0f, 0.0f, 0.25f}));
    EXPECT_EQ(list.vertices()[4].position, (glm::vec2{10.0f, 10.0f}));

    // A control added later draws later, over the others, at its own opacity.
    auto* top = add<Panel>(root, "top");
    top->setStyle(flat);
    top->setRect({{0.0f, 0.0f}, {5.0f, 5.0f}});
    ui.layout();
    list.clear();
    ui.draw(list);
    ASSERT_EQ(list.vertices().size(), 12u);
    // With four vertices to a quad, top owns 8 to 11, and vertex 10 is its bottom-right corner.
    // Its alpha stays at 1 because it is a child of the root, not of the half-transparent outer.
    EXPECT_EQ(list.vertices()[10].position, (glm::vec2{5.0f, 5.0f}));
    EXPECT_FLOAT_EQ(list.vertices()[8].color.a, 1.0f);
}

TEST_F(InputTest, ScrollContainersClipTheirContentInWindowPixels) {
    ui.setWindowSize({1920.0f, 1080.0f});
    auto* scroll = add<ScrollContainer>(root, "scroll");
    scroll->setRect({{10.0f, 20.0f}, {100.0f, 50.0f}});
    auto* content = add<Panel>(*scroll, "content");
    // Ten times as tall as the view, so the content would be drawn far outside it without a clip.
    content->setCustomMinimumSize({0.0f, 500.0f});
    ui.layout();
    DrawList2D list;
    ui.draw(list);
    ASSERT_FALSE(list.commands().empty());
    // Position and size, each doubled by the window scale of 2: (10, 20) becomes (20, 40) and 100
    // by 50 becomes 200 by 100.
    EXPECT_EQ(list.commands().back().clip, (glm::ivec4{20, 40, 200, 100}));
}

}  // namespace
}  // namespace engine::testing
