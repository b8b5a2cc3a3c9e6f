/*
 * Centres the visible children independently of each other, so its minimum size is their largest
 * width and height, not a sum.
 */
#include "engine/ui/center_container.hpp"

#include <cmath>

#include <glm/common.hpp>

namespace engine {

glm::vec2 CenterContainer::contentMinimumSize() const {
    glm::vec2 m{0.0f};
    forEachVisibleChildControl([&](Control& c) { m = glm::max(m, c.combinedMinimumSize()); });
    return m;
}

void CenterContainer::arrangeChildren() {
    forEachVisibleChildControl([&](Control& c) {
        const glm::vec2 m = c.combinedMinimumSize();
        // A child 40 wide in 101 units starts at floor(30.5) = 30.
        placeChild(c, {glm::floor((size() - m) * 0.5f), m});
    });
}

}  // namespace engine
