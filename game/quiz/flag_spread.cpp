#include "game/quiz/flag_spread.hpp"

#include <algorithm>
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
    std::vector<map::SpreadBox> boxes;
    for (const auto& child : children()) {
        auto* f = dynamic_cast<explore::FlagNode2d*>(child.get());
        if (!f || f->isQueuedForDeletion() || !f->visible())
            continue;
        // The flag's shape as this frame will draw it: lean, tilt and scale, about its origin.
        f->shearFlag();
        const glm::vec2 origin = f->toGlobal(glm::vec2(0.0f));
        glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
        const glm::vec2 size = f->picture().size();
        for (const glm::vec2 p : {glm::vec2(0.0f), glm::vec2(size.x, 0.0f), size,
                                  glm::vec2(0.0f, size.y)}) {
            const glm::vec2 q = f->picture().toGlobal(p) - origin;
            lo = glm::min(lo, q);
            hi = glm::max(hi, q);
        }
        flags.push_back(f);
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
        boxes[i].offset = f->spread;
        if (glm::length(f->spread) < kLeaderFrom)
            continue;
        // The line ends at the flag's nearest corner, as a pole would.
        const glm::vec2 origin = f->toGlobal(glm::vec2(0.0f));
        const glm::vec2 size = f->picture().size();
        const glm::vec2 at = boxes[i].anchor + boxes[i].offset;
        glm::vec2 foot = at;
        float best = std::numeric_limits<float>::max();
        for (const glm::vec2 p : {glm::vec2(0.0f), glm::vec2(size.x, 0.0f), size,
                                  glm::vec2(0.0f, size.y)}) {
            const glm::vec2 q = at + f->picture().toGlobal(p) - origin;
            if (const float d = glm::distance(q, boxes[i].anchor); d < best) {
                best = d;
                foot = q;
            }
        }
        leaders_.push_back({boxes[i].anchor, foot, f->opacity()});
    }
}

void FlagSpread::draw(engine::UiCanvas& canvas) {
    for (const Leader& l : leaders_)
        map::drawLeaderLine(canvas, l.anchor, l.foot, l.opacity);
}

}  // namespace game::quiz
