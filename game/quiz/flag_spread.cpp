#include "game/quiz/flag_spread.hpp"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/ui/ui_canvas.hpp"
#include "game/explore/flag_node_2d.hpp"
#include "game/map/continent_base.hpp"
#include "game/menus/menu_style.hpp"

namespace game::quiz {
namespace {

constexpr float kLineWidth = 1.5f;
constexpr float kDotRadius = 3.0f;
constexpr float kEdge = 1.0f;

}  // namespace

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
    // Dark on a light edge, so that the line shows over the sea and the land alike.
    const glm::vec3 ink(menus::style::text());
    for (const Leader& l : leaders_) {
        const glm::vec4 edge(1.0f, 1.0f, 1.0f, 0.8f * l.opacity);
        const glm::vec4 colour(ink, 0.9f * l.opacity);
        const float ring = kDotRadius + kEdge;
        canvas.line(l.anchor, l.foot, kLineWidth + 2.0f * kEdge, edge);
        canvas.roundedRect({l.anchor - glm::vec2(ring), glm::vec2(2.0f * ring)}, edge, ring);
        canvas.line(l.anchor, l.foot, kLineWidth, colour);
        canvas.roundedRect({l.anchor - glm::vec2(kDotRadius), glm::vec2(2.0f * kDotRadius)},
                           colour, kDotRadius);
    }
}

}  // namespace game::quiz
