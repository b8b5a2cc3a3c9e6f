/*
 * Lays visible children out in a row or a column, with one code path that swaps the axes by the
 * vertical flag. The minimum size adds up the children along the main axis and takes the largest
 * across it. Arranging first collects each child's minimum, then settles the sizes of expanding
 * children, and last walks the items in order to place them.
 */
#include "engine/ui/box_container.hpp"

#include <algorithm>
#include <vector>

namespace engine {

BoxContainer::BoxContainer(std::string name, bool vertical)
    : Container(std::move(name)), vertical_(vertical) {}

glm::vec2 BoxContainer::contentMinimumSize() const {
    float along = 0.0f;
    float across = 0.0f;
    int count = 0;
    forEachVisibleChildControl([&](Control& c) {
        const glm::vec2 m = c.combinedMinimumSize();
        along += vertical_ ? m.y : m.x;
        across = std::max(across, vertical_ ? m.x : m.y);
        ++count;
    });
    // Gaps lie only between children, so three children add two separations and a single child or
    // none adds nothing.
    if (count > 1) {
        along += separation_ * static_cast<float>(count - 1);
    }
    return vertical_ ? glm::vec2{across, along} : glm::vec2{along, across};
}

void BoxContainer::arrangeChildren() {
    struct Item {
        Control* control;
        float min;
        float size;
        bool expand;
    };
    std::vector<Item> items;
    forEachVisibleChildControl([&](Control& c) {
        const glm::vec2 m = c.combinedMinimumSize();
        const unsigned flags = vertical_ ? c.verticalSizeFlags() : c.horizontalSizeFlags();
        items.push_back(
            {&c, vertical_ ? m.y : m.x, vertical_ ? m.y : m.x, (flags & SizeExpand) != 0});
    });
    if (items.empty()) {
        return;
    }
    const float length = vertical_ ? size().y : size().x;
    const float across = vertical_ ? size().x : size().y;
    const float gaps = separation_ * static_cast<float>(items.size() - 1);
    float minTotal = gaps;
    for (const Item& item : items) {
        minTotal += item.min;
    }

    // Expanding children share the space left by the others in proportion to their ratios;
    // one whose share would be below its minimum keeps its minimum and leaves the sharing,
    // and the rest share again.
    bool anyExpand = false;
    {
        // Can be negative when the box is shorter than its minimum; the shares then fall below the
        // minimums and the children overflow the end instead of shrinking.
        float space = length - gaps;
        std::vector<Item*> sharing;
        for (Item& item : items) {
            if (item.expand) {
                sharing.push_back(&item);
            } else {
                space -= item.min;
            }
        }
        anyExpand = !sharing.empty();
        bool settled = false;
        while (!settled && !sharing.empty()) {
            settled = true;
            // Summed anew on each pass, since a child that left takes its ratio with it. If the
            // rest all have ratio zero, their share is zero and they end at their minimums.
            float ratios = 0.0f;
            for (Item* item : sharing) {
                ratios += std::max(0.0f, item->control->stretchRatio());
            }
            for (auto it = sharing.begin(); it != sharing.end(); ++it) {
                const float share =
                    ratios > 0.0f ? space * std::max(0.0f, (*it)->control->stretchRatio()) / ratios
                                  : 0.0f;
                // With 300 to share, equal ratios and minimums of 150, 0 and 0, the first child's
                // share of 100 is too small. It keeps 150, and the next pass gives the others 75
                // each.
                if (share < (*it)->min) {
                    space -= (*it)->min;
                    (*it)->size = (*it)->min;
                    // Erasing invalidates the iterator, so the loop must stop here; sizes already
                    // set in this pass are overwritten by the next one.
                    sharing.erase(it);
                    settled = false;
                    break;
                }
                (*it)->size = share;
            }
        }
    }

    float pos = 0.0f;
    // Alignment matters only when no child expands, as expanding children take up the free space
    // themselves.
    if (!anyExpand) {
        const float free = std::max(0.0f, length - minTotal);
        if (alignment_ == Alignment::Center) {
            // Rounded down so that an odd remainder does not start the children on a half unit: 5
            // free gives 2.
            pos = std::floor(free * 0.5f);
        } else if (alignment_ == Alignment::End) {
            pos = free;
        }
    }
    for (const Item& item : items) {
        const Rect2 slot = vertical_ ? Rect2{{0.0f, pos}, {across, item.size}}
                                     : Rect2{{pos, 0.0f}, {item.size, across}};
        // An expanding child without Fill sits in its share by its shrink flags.
        fitChildInRect(*item.control, slot);
        pos += item.size + separation_;
    }
}

}  // namespace engine
