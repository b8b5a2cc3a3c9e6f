/*
 * Checks keyboard focus: which buttons Tab visits and in what order, when the focus ring shows,
 * and how Enter and Space act on the focused button. FocusScreen builds one screen in its
 * constructor, and both key tests start from a fresh one, so focus, ring and scroll offset do not
 * carry over between them. Keys go in through ui.key, whose result tells whether the UI took the
 * key. The last test calls readingOrder directly on bare rectangles, without the screen.
 */
#include <string>
#include <vector>

#include "tests/ui/unit/ui_fixture.hpp"

namespace engine::testing {
namespace {

using FocusTest = UiFixture;

KeyEvent keyPress(KeyEvent::Key key, bool shift = false) {
    KeyEvent e;
    e.key = key;
    e.shift = shift;
    return e;
}

std::vector<std::string> names(const std::vector<Control*>& chain) {
    std::vector<std::string> out;
    for (const Control* c : chain)
        out.push_back(c->name());
    return out;
}

// Two rows of buttons placed out of tree order, a disabled one, a hidden one, one under an
// opaque panel and a list whose second row lies below its fold, with a button beside it.
class FocusScreen : public FocusTest {
  protected:
    // Ends with a layout pass, so a test can ask for the focus chain at once. "right" is added
    // before "left" on purpose: a chain that merely followed the tree would fail.
    FocusScreen() {
        auto button = [&](Node& parent, const char* name, Rect2 r) {
            auto* b = add<Button>(parent, name, name);
            b->setRect(r);
            return b;
        };
        // Middles at 40 and 50 (one row despite the step), then a row at 140.
        right = button(root, "right", {{300, 20}, {100, 60}});
        left = button(root, "left", {{20, 30}, {100, 40}});
        below = button(root, "below", {{20, 120}, {100, 40}});
        button(root, "off", {{150, 120}, {100, 40}})->setDisabled(true);
        button(root, "hidden", {{300, 120}, {100, 40}})->setVisible(false);
        covered = button(root, "covered", {{500, 120}, {100, 40}});
        auto* sheet = add<Panel>(root, "sheet");
        // Spans x 480 to 680 and y 100 to 200, which takes in the whole of "covered" (500 to 600,
        // 120 to 160). As the later sibling it lies on top.
        sheet->setRect({{480, 100}, {200, 100}});
        sheet->setMouseFilter(MouseFilter::Stop);
        button(root, "side", {{300, 300}, {100, 40}});
        list = add<ScrollContainer>(root, "list");
        list->setRect({{20, 300}, {200, 100}});
        auto* rows = add<VBoxContainer>(*list, "rows");
        for (const char* name : {"row1", "row2"}) {
            auto* b = add<Button>(*rows, name, name);
            // At 90 units or more per row in a list 100 tall, row2 shows at most its top 10 units
            // until the list scrolls.
            b->setCustomMinimumSize({200, 90});
        }
        ui.layout();
    }
    Button* right = nullptr;
    Button* left = nullptr;
    Button* below = nullptr;
    Button* covered = nullptr;
    ScrollContainer* list = nullptr;
};

TEST_F(FocusScreen, TabWalksWhatAPressCouldReachInReadingOrder) {
    const std::vector<std::string> order{"left", "right", "below", "side", "row1", "row2"};
    EXPECT_EQ(names(ui.focusChain()), order);

    EXPECT_FALSE(ui.focusVisible()) << "no ring before the first Tab";
    ui.key(keyPress(KeyEvent::Key::Escape));
    EXPECT_FALSE(ui.keyboardUsed()) << "a phone's back button is no keyboard";
    EXPECT_TRUE(ui.key(keyPress(KeyEvent::Key::Tab)));
    EXPECT_TRUE(ui.focusVisible());
    EXPECT_TRUE(ui.keyboardUsed());
    EXPECT_EQ(ui.focused(), left);
    // The first of six entries has the focus, so five more Tabs reach the last.
    for (int i = 0; i < 5; ++i)
        ui.key(keyPress(KeyEvent::Key::Tab));
    EXPECT_EQ(ui.focused()->name(), "row2");
    ui.layout();
    EXPECT_GT(list->scroll().y, 0.0f) << "the list scrolls to the row Tab reached";
    EXPECT_GE(ui.focused()->globalRect().position.y, list->globalRect().position.y);
    EXPECT_EQ(names(ui.focusChain()), order) << "the order does not change as the list scrolls";

    ui.key(keyPress(KeyEvent::Key::Tab));
    EXPECT_EQ(ui.focused(), left) << "the walk wraps round";
    ui.key(keyPress(KeyEvent::Key::Tab, true));
    EXPECT_EQ(ui.focused()->name(), "row2") << "Shift+Tab goes back";
}

TEST_F(FocusScreen, EnterAndSpacePressTheFocusedButtonOnlyWhileTheRingShows) {
    int presses = 0;
    int downs = 0;
    right->pressed.connect([&] { ++presses; });
    right->buttonDown.connect([&] { ++downs; });
    EXPECT_FALSE(ui.key(keyPress(KeyEvent::Key::Enter))) << "nothing focused: the screen's key";

    ui.key(keyPress(KeyEvent::Key::Tab));
    ui.key(keyPress(KeyEvent::Key::Tab));
    ASSERT_EQ(ui.focused(), right);
    EXPECT_TRUE(ui.key(keyPress(KeyEvent::Key::Enter)));
    EXPECT_TRUE(ui.key(keyPress(KeyEvent::Key::Space)));
    // Follows one Enter and one Space, so counts that stay at 2 show the repeat added nothing.
    KeyEvent held = keyPress(KeyEvent::Key::Enter);
    held.repeat = true;
    ui.key(held);  // a held key presses once
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(downs, 2) << "a key press is a whole press, down and up";

    // A press of the pointer hides the ring; Enter no longer presses anything.
    press({700, 500});
    release({700, 500});
    EXPECT_FALSE(ui.focusVisible());
    EXPECT_FALSE(ui.key(keyPress(KeyEvent::Key::Enter)));
    EXPECT_EQ(presses, 2);
}

TEST(ReadingOrder, RowsFromTheTopEachFromTheLeft) {
    // A tall card beside two short ones: the short upper one shares its row.
    const std::vector<Rect2> rects{{{200, 0}, {100, 100}},
                                   {{0, 10}, {100, 40}},
                                   {{0, 60}, {100, 40}},
                                   {{0, 200}, {100, 40}}};
    // Rectangle 1 lies left of the tall rectangle 0 and so comes first; rectangle 2, though also
    // at x 0, forms the next row.
    EXPECT_EQ(readingOrder(rects), (std::vector<std::size_t>{1, 0, 2, 3}));
}

}  // namespace
}  // namespace engine::testing
