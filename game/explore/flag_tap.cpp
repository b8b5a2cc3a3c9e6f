#include "game/explore/flag_tap.hpp"

#include <glm/geometric.hpp>

#include "engine/core/node.hpp"
#include "game/explore/flag_node_2d.hpp"

namespace game::explore {

FlagNode2d* FlagTap::feed(const engine::GestureEvent& g, float tapPixels) {
    using K = engine::GestureEvent::Kind;
    switch (g.kind) {
        case K::SingleDrag:
        case K::MultiDrag:
        case K::Pinch:
            // The press became a pan or a zoom of the map.
            spoiled_ = !waiting_;
            return nullptr;
        case K::SingleTap:
            return nullptr;
        case K::SingleTouch:
            break;
    }
    if (waiting_) {
        pressPosition_ = g.position;
        waiting_ = false;
        spoiled_ = false;
    }
    if (g.touches > 0)
        return nullptr;
    const bool tap =
        !spoiled_ && !g.cancelled && glm::distance(g.position, pressPosition_) < tapPixels;
    waiting_ = true;
    spoiled_ = false;
    return tap ? hitTest(g.position) : nullptr;
}

FlagNode2d* FlagTap::hitTest(glm::vec2 point) const {
    // Topmost first: the flag drawn over the others is the one the player sees and means.
    for (const engine::TapHit& hit :
         physics_.intersectPoint(point, engine::PhysicsWorld::kAllLayers,
                                 engine::PhysicsWorld::kMaxTapHits, &overlay_)) {
        for (engine::Node* n = hit.owner; n && n != &overlay_; n = n->parent()) {
            auto* flag = dynamic_cast<FlagNode2d*>(n);
            if (flag && !flag->isQueuedForDeletion())
                return flag;
        }
    }
    return nullptr;
}

}  // namespace game::explore
