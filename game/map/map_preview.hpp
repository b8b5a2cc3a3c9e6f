#pragma once

#include "engine/core/node.hpp"
#include "engine/platform/random_source.hpp"
#include "engine/ui/control.hpp"
#include "game/map/colour_schemes.hpp"
#include "game/map/continent_base.hpp"
#include "game/map/screen_interfaces.hpp"

namespace game::map {

class CamTilt;
class ZoomBut;

// A screen with the map alone, its zoom buttons and its tilt slider, in the default style: for
// trying the map out and for the driver's tests before any quiz is played.
class MapPreview : public engine::Node, public ColourSchemeHost {
public:
    static constexpr const char* kName = "mapPreview";

    MapPreview(MapContext context, engine::RandomSource& random);

    ContinentBase& continentBase() const { return *map_; }
    ColourSchemes& schemes() { return schemes_; }
    engine::Control& scene() const { return *scene_; }
    engine::Control& pointerLayer() const { return *cap_; }
    ZoomBut& zoomBut() const { return *zoomBut_; }
    CamTilt& camTilt() const { return *camTilt_; }

    void customColorMap() override { schemes_.customColorMap(); }
    void colorMap256() override { schemes_.colorMap256(); }
    void setColorContinentMapTextured(int n) override { schemes_.setColorContinentMapTextured(n); }

    const char* typeName() const override { return "MapPreview"; }

protected:
    void onReady() override;

private:
    void buildLayout(Global& global);

    ContinentBase* map_ = nullptr;
    ColourSchemes schemes_;
    engine::Control* scene_ = nullptr;
    engine::Control* cap_ = nullptr;
    ZoomBut* zoomBut_ = nullptr;
    CamTilt* camTilt_ = nullptr;
};

}  // namespace game::map
