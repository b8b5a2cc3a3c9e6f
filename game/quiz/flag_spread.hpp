#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/node.hpp"
#include "engine/ui/control.hpp"
#include "game/map/box_spread.hpp"

namespace game::map {
class ContinentBase;
}

namespace game::quiz {

// The layer of the four-flags quiz's floating flags ("flags3d"). Flags over countries that lie
// close together on the screen would pile up, the nearer country's flag over the other: each
// frame, before the flags place themselves, the layer moves them apart as little as parts
// them, keeps them inside the part of the map no card or control covers, and joins each moved
// flag to its country's centre by a thin line with a dot at the centre. Flags keep their draw
// order (the nearer country on top) where they still touch, and a tap finds a flag where it
// is drawn.
class FlagSpread : public engine::Control {
public:
    // The picture's longer side on the screen, at every height: wide enough to tell one flag
    // from another and to tap.
    static constexpr float kMinLongSide = 48.0f;
    // Room kept between two flags, and a flag moved less than kLeaderFrom keeps no line.
    static constexpr float kGap = 6.0f;
    static constexpr float kLeaderFrom = 3.0f;
    // Below this (layout units), a flag's move from one frame to the next is not made.
    static constexpr float kSettle = 0.3f;

    explicit FlagSpread(map::ContinentBase& map);

    // Places the flags for the present view; the frame does it on its own.
    void update();

    const char* typeName() const override { return "FlagSpread"; }

protected:
    void process(double dt) override;
    void draw(engine::UiCanvas& canvas) override;

private:
    struct Leader {
        glm::vec2 anchor{0.0f};
        glm::vec2 foot{0.0f};
        float opacity = 0.0f;
    };

    engine::NodeRef<map::ContinentBase> map_;
    std::vector<Leader> leaders_;
};

}  // namespace game::quiz
