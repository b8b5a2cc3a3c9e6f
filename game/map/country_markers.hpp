#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/node.hpp"
#include "engine/ui/control.hpp"

namespace game::map {

class ContinentBase;

// Small discs over the countries of the played continent that are too small to see at the
// present height, in each country's present colour, so that they also show a right answer,
// a wrong one and the hint's blink. Where markers would crowd each other (a group of islands
// seen from high up) the smaller countries' markers fade out, and fade in again as the view
// comes down and they draw apart.
class CountryMarkers : public engine::Control {
public:
    // Diameter in layout units, and the outline's width.
    static constexpr float kDiameter = 11.0f;
    static constexpr float kOutline = 1.5f;

    explicit CountryMarkers(ContinentBase& map);

    struct Marker {
        std::string key;
        glm::vec2 centre{0.0f};  // layout units
        glm::vec4 colour{1.0f};
        float opacity = 0.0f;
    };
    // The markers of the last frame, with opacity above zero.
    const std::vector<Marker>& markers() const { return markers_; }
    // Recomputes the markers for the present view; the frame does it on its own.
    void update();

    const char* typeName() const override { return "CountryMarkers"; }

protected:
    void process(double dt) override;
    void draw(engine::UiCanvas& canvas) override;

private:
    engine::NodeRef<ContinentBase> map_;
    std::vector<Marker> markers_;
};

}  // namespace game::map
