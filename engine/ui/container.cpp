/*
 * Turns a slot and a child's size flags into the child's final rectangle, one axis at a time, and
 * hands it to `placeChild`.
 */
#include "engine/ui/container.hpp"

#include <algorithm>

namespace engine {

void Container::fitChildInRect(Control& child, Rect2 slot) {
    const glm::vec2 min = child.combinedMinimumSize();
    Rect2 r = slot;
    auto axis = [](unsigned flags, float slotPos, float slotSize, float minSize, float& pos,
                   float& size) {
        // Fill wins over the shrink flags, and a slot smaller than the minimum is overrun.
        if (flags & SizeFill) {
            pos = slotPos;
            size = std::max(slotSize, minSize);
            return;
        }
        size = minSize;
        if (flags & SizeShrinkCenter) {
            // A minimum of 40 in a slot of 100 starting at 10 gives 40 centred, 70 at the end and
            // 10 otherwise.
            pos = slotPos + (slotSize - minSize) * 0.5f;
        } else if (flags & SizeShrinkEnd) {
            pos = slotPos + slotSize - minSize;
        } else {
            pos = slotPos;
        }
    };
    axis(child.horizontalSizeFlags(), slot.position.x, slot.size.x, min.x, r.position.x, r.size.x);
    axis(child.verticalSizeFlags(), slot.position.y, slot.size.y, min.y, r.position.y, r.size.y);
    placeChild(child, r);
}

}  // namespace engine
