/*
 * Wraps visible children into rows with one routine for both layout passes. contentMinimumSize()
 * runs flow() without placing to learn the height, and arrangeChildren() runs it again to position
 * the children and store the row count. Since both use the same breaking rule, they agree on the
 * rows whenever they are given the same width.
 */
#include "engine/ui/flow_container.hpp"

#include <algorithm>
#include <vector>

namespace engine {

FlowContainer::FlowContainer(std::string name) : Container(std::move(name)) {}

float FlowContainer::flow(float width, bool place, int* rows) const {
    std::vector<Control*> row;
    float x = 0.0f;
    float y = 0.0f;
    float rowHeight = 0.0f;
    int count = 0;
    auto finishRow = [&]() {
        if (row.empty()) {
            return;
        }
        if (place) {
            // x ends one separation past the row's last child.
            float cx = centred_ ? std::max(0.0f, (width - (x - hSeparation_)) / 2.0f) : 0.0f;
            for (Control* c : row) {
                const glm::vec2 m = c->combinedMinimumSize();
                fitChildInRect(*c, {{cx, y}, {m.x, rowHeight}});
                cx += m.x + hSeparation_;
            }
        }
        ++count;
        y += rowHeight + vSeparation_;
        row.clear();
        x = 0.0f;
        rowHeight = 0.0f;
    };
    forEachVisibleChildControl([&](Control& c) {
        const glm::vec2 m = c.combinedMinimumSize();
        // A row's first child never breaks, so one wider than the container still gets a row. At
        // width 100 and separation 4, two children of 48 fit: 52 + 48 = 100.
        if (!row.empty() && x + m.x > width + 1e-3f) {
            finishRow();
        }
        row.push_back(&c);
        x += m.x + hSeparation_;
        rowHeight = std::max(rowHeight, m.y);
    });
    finishRow();
    if (rows) {
        *rows = count;
    }
    return count > 0 ? y - vSeparation_ : 0.0f;
}

glm::vec2 FlowContainer::contentMinimumSize() const {
    float widest = 0.0f;
    forEachVisibleChildControl(
        [&](Control& c) { widest = std::max(widest, c.combinedMinimumSize().x); });
    // Recorded so that minimumSizeStale() notices when a later width makes this height out of
    // date.
    measuredWidth_ = size().x;
    return {widest, flow(std::max(size().x, widest), false, nullptr)};
}

void FlowContainer::arrangeChildren() {
    flow(size().x, true, &rows_);
}

}  // namespace engine
