/*
 * Lays visible children out in a row-major grid whose track sizes come from the children's
 * minimums. measure() builds the tracks afresh for both passes: contentMinimumSize() adds them up
 * with the gaps, while arrangeChildren() first lets share() enlarge the expanding ones and then
 * gives each child its cell. No tracks are kept between passes, so a changed column count or child
 * minimum shows up at the next one.
 */
#include "engine/ui/grid_container.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/log.hpp"

namespace engine {

struct GridContainer::Tracks {
    std::vector<Control*> cells;
    std::vector<float> widths;
    std::vector<float> heights;
    std::vector<bool> expandColumn;
    std::vector<bool> expandRow;
};

GridContainer::GridContainer(std::string name, int columns)
    : Container(std::move(name)), columns_(std::max(1, columns)) {}

void GridContainer::setColumns(int columns) {
    if (columns < 1) {
        logWarn("ui",
                "a grid needs at least one column; " + std::to_string(columns) + " becomes 1");
        columns = 1;
    }
    columns_ = columns;
}

GridContainer::Tracks GridContainer::measure() const {
    Tracks t;
    // Hidden children take no cell, so the ones after them move up.
    forEachVisibleChildControl([&](Control& c) { t.cells.push_back(&c); });
    const std::size_t cols = static_cast<std::size_t>(columns_);
    // Rounds up so that a part-filled last row counts: 7 cells in 3 columns give (7 + 2) / 3 = 3
    // rows.
    const std::size_t rows = (t.cells.size() + cols - 1) / cols;
    // With fewer children than columns, the unused columns get no track and so add no gaps.
    const std::size_t usedCols = std::min(cols, t.cells.size());
    t.widths.assign(usedCols, 0.0f);
    t.heights.assign(rows, 0.0f);
    t.expandColumn.assign(usedCols, false);
    t.expandRow.assign(rows, false);
    for (std::size_t i = 0; i < t.cells.size(); ++i) {
        const std::size_t col = i % cols;
        const std::size_t row = i / cols;
        const glm::vec2 m = t.cells[i]->combinedMinimumSize();
        t.widths[col] = std::max(t.widths[col], m.x);
        t.heights[row] = std::max(t.heights[row], m.y);
        if (t.cells[i]->horizontalSizeFlags() & SizeExpand) {
            t.expandColumn[col] = true;
        }
        if (t.cells[i]->verticalSizeFlags() & SizeExpand) {
            t.expandRow[row] = true;
        }
    }
    return t;
}

glm::vec2 GridContainer::contentMinimumSize() const {
    const Tracks t = measure();
    glm::vec2 m{0.0f};
    for (float w : t.widths) {
        m.x += w;
    }
    for (float h : t.heights) {
        m.y += h;
    }
    if (t.widths.size() > 1) {
        m.x += hSeparation_ * static_cast<float>(t.widths.size() - 1);
    }
    if (t.heights.size() > 1) {
        m.y += vSeparation_ * static_cast<float>(t.heights.size() - 1);
    }
    return m;
}

namespace {
// Gives the space beyond the tracks' minimums to the expanding tracks, equally; an expanding
// track already wider than an equal share keeps its width and the others share the rest.
void share(std::vector<float>& sizes, const std::vector<bool>& expand, float available) {
    std::vector<std::size_t> sharing;
    float fixed = 0.0f;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        if (expand[i]) {
            sharing.push_back(i);
        } else {
            fixed += sizes[i];
        }
    }
    float space = available - fixed;
    bool settled = false;
    // Three expanding tracks of 50, 10 and 10 in a space of 90: the share is 30, the 50 is taken
    // out, and the remaining 40 gives the other two 20 each. If the space is below the minimums,
    // tracks drop out until those left fit, so none shrinks.
    while (!settled && !sharing.empty()) {
        settled = true;
        const float each = space / static_cast<float>(sharing.size());
        for (auto it = sharing.begin(); it != sharing.end(); ++it) {
            if (sizes[*it] > each) {
                space -= sizes[*it];
                // Erasing invalidates the iterator and changes the share, so the scan starts over
                // with a new one.
                sharing.erase(it);
                settled = false;
                break;
            }
        }
        if (settled) {
            for (std::size_t i : sharing) {
                sizes[i] = each;
            }
        }
    }
}
}  // namespace

void GridContainer::arrangeChildren() {
    Tracks t = measure();
    // Without cells there are no tracks, and the unsigned size() - 1 below would wrap round to a
    // huge gap.
    if (t.cells.empty()) {
        return;
    }
    const float gapsX = hSeparation_ * static_cast<float>(t.widths.size() - 1);
    const float gapsY = vSeparation_ * static_cast<float>(t.heights.size() - 1);
    share(t.widths, t.expandColumn, size().x - gapsX);
    share(t.heights, t.expandRow, size().y - gapsY);
    const std::size_t cols = static_cast<std::size_t>(columns_);
    float y = 0.0f;
    for (std::size_t row = 0; row < t.heights.size(); ++row) {
        float x = 0.0f;
        for (std::size_t col = 0; col < t.widths.size(); ++col) {
            const std::size_t i = row * cols + col;
            // Cells fill in order, so the first missing index ends the last row.
            if (i >= t.cells.size()) {
                break;
            }
            fitChildInRect(*t.cells[i], {{x, y}, {t.widths[col], t.heights[row]}});
            x += t.widths[col] + hSeparation_;
        }
        y += t.heights[row] + vSeparation_;
    }
}

}  // namespace engine
