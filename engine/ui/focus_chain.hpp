#pragma once

#include <vector>

namespace engine {

class Control;
class UiRoot;

// The controls that Tab walks, in reading order (rows from the top, each from the left): every
// shown and enabled button and every focusable field that a press at its middle would reach,
// so that what an open panel covers is left out. A control in a scroll list counts when the
// list can be reached, wherever it is scrolled to.
std::vector<Control*> focusChain(const UiRoot& ui);

// Scrolls the lists around the control so that it is in view.
void scrollIntoView(Control& control);

}  // namespace engine
