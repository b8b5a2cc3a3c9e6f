#include "game/map/country_markers.hpp"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/ui/layout_scale.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "game/map/continent_base.hpp"
#include "game/map/map_country_inst.hpp"

namespace game::map {

namespace {
// A country drawn smaller than kShowBelow (layout units across) gets its full marker; from
// kShowBelow to kHideAbove the marker fades out as the country grows into view.
constexpr float kShowBelow = 3.0f;
constexpr float kHideAbove = 6.0f;
// A marker closer than kCrowded to a bigger country's marker is hidden; from kCrowded to
// kApart it fades in. Markers may touch, never pile up.
constexpr float kCrowded = 9.0f;
constexpr float kApart = 13.0f;
// Every continent opens below kFullBelowHeight, so its small countries show there; towards the
// world view, where nearly every country is small, the markers fade out rather than cover the map
// with dots (the tap areas stay).
constexpr float kFullBelowHeight = 170.0f;
constexpr float kGoneAboveHeight = 250.0f;
// The map textures are a light relief a little darker than white; the disc matches the land.
constexpr float kTextureShade = 0.94f;
constexpr float kOutlineShade = 0.55f;

float ramp(float v, float from, float to) {
    return std::clamp((v - from) / (to - from), 0.0f, 1.0f);
}
}  // namespace

CountryMarkers::CountryMarkers(ContinentBase& map) : Control("markers"), map_(&map) {
    setLayoutPreset(engine::LayoutPreset::FullRect);
    setMouseFilter(engine::MouseFilter::Ignore);
    setProcessing(true);
}

void CountryMarkers::process(double) {
    update();
}

void CountryMarkers::update() {
    markers_.clear();
    ContinentBase* map = map_.get();
    if (!map)
        return;
    const float shown = 1.0f - ramp(map->rig().height(), kFullBelowHeight, kGoneAboveHeight);
    if (shown <= 0.0f)
        return;
    const float s = map->uiScale();
    const glm::vec2 viewport(map->viewProjection().viewport());
    std::vector<ContinentBase::OnScreen> small;
    for (const ContinentBase::OnScreen& o : map->playedOnScreen()) {
        if (o.size < kHideAbove * s && o.centre.x >= 0.0f && o.centre.y >= 0.0f &&
            o.centre.x <= viewport.x && o.centre.y <= viewport.y)
            small.push_back(o);
    }
    // Bigger countries keep their markers where markers crowd.
    std::sort(small.begin(), small.end(), [](const auto& a, const auto& b) {
        return a.country->per > b.country->per;
    });
    std::vector<glm::vec2> kept;
    engine::LayoutScale layout;
    layout.setWindowSize(viewport);
    for (const ContinentBase::OnScreen& o : small) {
        float nearest = kApart * s;
        for (const glm::vec2 k : kept)
            nearest = std::min(nearest, glm::distance(k, o.centre));
        const float own = (1.0f - ramp(o.size, kShowBelow * s, kHideAbove * s)) *
                          ramp(nearest, kCrowded * s, kApart * s);
        if (own <= 0.0f)
            continue;
        if (own >= 0.5f)
            kept.push_back(o.centre);
        const float opacity = shown * own;
        const engine::Material* m = o.country->material();
        glm::vec4 colour = m ? m->getColor(MapCountryInst::kColorMapMult) : glm::vec4(1.0f);
        colour = glm::vec4(glm::vec3(colour) * kTextureShade, 1.0f);
        markers_.push_back({o.country->nameCountry, layout.toLayout(o.centre), colour, opacity});
    }
}

void CountryMarkers::draw(engine::UiCanvas& canvas) {
    const float r = kDiameter * 0.5f;
    const float outer = r + kOutline;
    for (const Marker& m : markers_) {
        const glm::vec4 edge(glm::vec3(m.colour) * kOutlineShade, m.opacity);
        canvas.roundedRect({m.centre - glm::vec2(outer), glm::vec2(2.0f * outer)}, edge, outer);
        canvas.roundedRect({m.centre - glm::vec2(r), glm::vec2(2.0f * r)},
                           glm::vec4(glm::vec3(m.colour), m.opacity), r);
    }
}

}  // namespace game::map
