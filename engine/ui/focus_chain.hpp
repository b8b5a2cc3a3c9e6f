#pragma once

#include <cstddef>
#include <vector>

#include "engine/ui/ui_types.hpp"

namespace engine {

class Control;
class UiRoot;

// The controls that Tab walks, in reading order (rows from the top, each from the left): every
// shown and enabled button and every focusable field that a press at its middle would reach,
// so that what an open panel covers is left out. A control in a scroll list counts when the
// list can be reached, wherever it is scrolled to.
std::vector<Control*> focusChain(const UiRoot& ui);

// The indices of the rectangles in reading order: rows from the top (a row holds every
// rectangle whose middle lies within the height of its top-most one), each from the left.
std::vector<std::size_t> readingOrder(const std::vector<Rect2>& rects);

// Scrolls the lists around the control so that it is in view.
void scrollIntoView(Control& control);

}  // namespace engine
