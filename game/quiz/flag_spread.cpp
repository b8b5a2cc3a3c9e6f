#include "game/quiz/flag_spread.hpp"

#include <algorithm>
#include <array>
#include <limits>

#include <glm/geometric.hpp>

#include "game/explore/flag_node_2d.hpp"
#include "game/map/continent_base.hpp"
#include "game/map/leader_line.hpp"

namespace game::quiz {

FlagSpread::FlagSpread(map::ContinentBase& map) : Control("flags3d"), map_(&map) {
    setLayoutPreset(engine::LayoutPreset::FullRect);
    setMouseFilter(engine::MouseFilter::Ignore);
    setProcessing(true);
}

void FlagSpread::process(double) {
    update();
}

void FlagSpread::update() {
    leaders_.clear();
    map::ContinentBase* map = map_.get();
    if (!map)
        return;
    std::vector<explore::FlagNode2d*> flags;
    // Each flag's corners about its origin, as this frame will draw it: lean, tilt and scale.
    std::vector<std::array<glm::vec2, 4>> shapes;
    std::vector<map::SpreadBox> boxes;
    for (const auto& child : children()) {
        auto* f = dynamic_cast<explore::FlagNode2d*>(child.get());
        if (!f || f->isQueuedForDeletion() || !f->visible())
            continue;
        f->shearFlag();
        const glm::vec2 origin = f->toGlobal(glm::vec2(0.0f));
        const glm::vec2 size = f->picture().size();
        std::array<glm::vec2, 4> corners{glm::vec2(0.0f), {size.x, 0.0f}, size, {0.0f, size.y}};
        glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
        for (glm::vec2& p : corners) {
            p = f->picture().toGlobal(p) - origin;
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        flags.push_back(f);
        shapes.push_back(corners);
        boxes.push_back({f->anchor(), {lo, hi - lo}, f->spread});
    }
    if (flags.empty())
        return;
    // The free part of the map, in the layer's coordinates (those the flags place themselves in).
    const engine::Rect2 window = map->mapArea();
    const float s = map->uiScale();
    const glm::vec2 corner = glm::trunc(flags.front()->offsetSafe);
    const engine::Rect2 area{window.position / s - corner, window.size / s};
    map::spreadBoxes(boxes, area, {kGap, map::SpreadRules{}.pull});
    for (std::size_t i = 0; i < flags.size(); ++i) {
        explore::FlagNode2d* f = flags[i];
        // A flag that would move by less than a fraction of a unit stays: pulled back and
        // pushed off again by its neighbours, it would otherwise creep to and fro. The gap
        // between flags takes up what it leaves.
        if (glm::distance(boxes[i].offset, f->spread) >= kSettle)
            f->spread = boxes[i].offset;
        if (glm::length(f->spread) < kLeaderFrom)
            continue;
        // The line ends at the flag's nearest corner, as a pole would.
        const glm::vec2 anchor = boxes[i].anchor;
        glm::vec2 foot = anchor + f->spread + shapes[i][0];
        for (const glm::vec2 p : shapes[i]) {
            if (glm::distance(anchor + f->spread + p, anchor) < glm::distance(foot, anchor))
                foot = anchor + f->spread + p;
        }
        leaders_.push_back({anchor, foot, f->opacity()});
    }
}

void FlagSpread::draw(engine::UiCanvas& canvas) {
    for (const Leader& l : leaders_)
        map::drawLeaderLine(canvas, l.anchor, l.foot, l.opacity);
}

}  // namespace game::quiz
