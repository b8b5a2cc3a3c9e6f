/*
 * Sets up a screen with the map, its zoom buttons and its tilt slider. The constructor creates the
 * map and lays out the controls; onReady then picks the continent, colours it and moves the camera
 * to frame it.
 */
#include "game/map/map_preview.hpp"

#include "game/map/cam_tilt.hpp"
#include "game/map/tags.hpp"
#include "game/map/zoom_but.hpp"

namespace game::map {

// map_ is declared before schemes_ and so is initialised first; schemes_ needs the finished map.
MapPreview::MapPreview(MapContext context, engine::RandomSource& random)
    : Node(kName),
      map_(emplaceChild<ContinentBase>(context)),
      schemes_(*map_, random, ColourSchemes::Answers::Keep) {
    buildLayout(context.global);
}

// continentBase, then UI/Scene with the pointer layer "cap", the zoom buttons at the right
// edge and the tilt slider at the left.
void MapPreview::buildLayout(Global& global) {
    auto* ui = emplaceChild<engine::Control>("UI");
    ui->setLayoutPreset(engine::LayoutPreset::FullRect);
    ui->setMouseFilter(engine::MouseFilter::Ignore);
    scene_ = ui->emplaceChild<engine::Control>("Scene");
    scene_->setLayoutPreset(engine::LayoutPreset::FullRect);
    scene_->setMouseFilter(engine::MouseFilter::Ignore);
    cap_ = scene_->emplaceChild<engine::Control>("cap");
    cap_->setLayoutPreset(engine::LayoutPreset::FullRect);
    cap_->setMouseFilter(engine::MouseFilter::Ignore);

    zoomBut_ = scene_->emplaceChild<ZoomBut>(global);
    zoomBut_->placeAtRightEdge();
    camTilt_ = scene_->emplaceChild<CamTilt>(global);
    camTilt_->placeAtLeftEdge();
}

void MapPreview::onReady() {
    Global& global = map_->global();
    // With nothing selected the world tag stands in, and both the colouring and the framing below
    // use the result.
    schemes_.continent =
        global.ContinentSelect.empty() ? std::string(tags::kWorld) : global.ContinentSelect;
    schemes_.setColorContinent(schemes_.continent);
    schemes_.setColorSet256();
    // The width of the slider's column serves as the margin on all four sides.
    const float side = CamTilt::kColumnWidth;
    map_->setCamPositionMove(map_->frameContinent(schemes_.continent, {side, side, side, side}));
}

}  // namespace game::map
