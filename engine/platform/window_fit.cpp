#include "engine/platform/window_fit.hpp"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

namespace engine {

glm::ivec2 fitWindowSize(glm::ivec2 size, glm::ivec2 usable, float share) {
    size = glm::max(size, glm::ivec2(1));
    if (usable.x <= 0 || usable.y <= 0)
        return size;
    // 0.9f is a little below 0.9: without the nudge 90 % of 1080 would come out as 971.
    const double limitX = std::floor(static_cast<double>(usable.x) * share + 1e-4);
    const double limitY = std::floor(static_cast<double>(usable.y) * share + 1e-4);
    const double scale = std::min({1.0, limitX / size.x, limitY / size.y});
    if (scale >= 1.0)
        return size;
    // The side that meets its limit must land on it exactly, not a rounding below.
    auto side = [scale](int s) { return static_cast<int>(std::floor(s * scale + 1e-9)); };
    return glm::max(glm::ivec2(side(size.x), side(size.y)), glm::ivec2(1));
}

glm::ivec2 orientedSize(glm::ivec2 size, int orientation) {
    const int lo = std::min(size.x, size.y);
    const int hi = std::max(size.x, size.y);
    return orientation == 0 ? glm::ivec2(hi, lo) : glm::ivec2(lo, hi);
}

}  // namespace engine
