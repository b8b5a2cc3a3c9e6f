/*
 * Sizes one rectangle from the container's box, the ratio and the stretch mode, then aligns each
 * visible child in it separately. Children overlap, so the minimum size is the largest of theirs,
 * not a sum.
 */
#include "engine/ui/aspect_ratio_container.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"

namespace engine {

AspectRatioContainer::AspectRatioContainer(std::string name) : Container(std::move(name)) {}

void AspectRatioContainer::setRatio(float ratio) {
    // The negated test also catches NaN; arrangeChildren() divides by the ratio, so zero must
    // never be stored.
    if (!(ratio > 0.0f) || !std::isfinite(ratio)) {
        logWarn("ui", "aspect ratio " + std::to_string(ratio) + " ignored; it must be positive");
        return;
    }
    ratio_ = ratio;
}

glm::vec2 AspectRatioContainer::contentMinimumSize() const {
    glm::vec2 m{0.0f};
    forEachVisibleChildControl([&](Control& c) { m = glm::max(m, c.combinedMinimumSize()); });
    return m;
}

void AspectRatioContainer::arrangeChildren() {
    const glm::vec2 box = size();
    glm::vec2 s = box;
    switch (stretch_) {
        case Stretch::WidthControlsHeight:
            s = {box.x, box.x / ratio_};
            break;
        case Stretch::HeightControlsWidth:
            s = {box.y * ratio_, box.y};
            break;
        case Stretch::Fit:
        case Stretch::Cover: {
            // With a 200 by 100 box and ratio 1, the full width would need height 200, so Fit
            // takes 100 by 100 and Cover 200 by 200.
            const bool widthLimits = box.x / ratio_ <= box.y;
            const bool useWidth = stretch_ == Stretch::Fit ? widthLimits : !widthLimits;
            s = useWidth ? glm::vec2{box.x, box.x / ratio_} : glm::vec2{box.y * ratio_, box.y};
            break;
        }
    }
    auto align = [](Alignment a, float free) {
        return a == Alignment::Begin ? 0.0f : a == Alignment::Center ? free * 0.5f : free;
    };
    forEachVisibleChildControl([&](Control& c) {
        const glm::vec2 size = glm::max(s, c.combinedMinimumSize());
        // A child larger than the box gets a negative offset when centred, so it overhangs both
        // sides equally.
        const glm::vec2 pos{align(alignH_, box.x - size.x), align(alignV_, box.y - size.y)};
        placeChild(c, {pos, size});
    });
}

}  // namespace engine
