/*
 * Builds a column of two zoom buttons and turns each press into a short run of zoom steps on the
 * current screen's map. The constructor wires both buttons to press with opposite signs, and press
 * lets the tween call the map. The setting is read once, in onReady, and decides whether the
 * column shows.
 */
#include "game/map/zoom_but.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "game/map/continent_base.hpp"

namespace game::map {

namespace {
// Slim buttons in the right column; with the column's room the touch target is 44.
constexpr float kButtonSize = 40.0f;
constexpr float kGap = 8.0f;
constexpr float kEdge = 4.0f;
}  // namespace

ZoomBut::ZoomBut(Global& global) : Control("zoomBut"), global_(global) {
    setMouseFilter(engine::MouseFilter::Ignore);
    auto* box = emplaceChild<engine::VBoxContainer>("VBox");
    box->setLayoutPreset(engine::LayoutPreset::FullRect);
    box->setMouseFilter(engine::MouseFilter::Ignore);
    in_ = box->emplaceChild<engine::Button>("zoomIn", "+");
    out_ = box->emplaceChild<engine::Button>("zoomOut", "-");
    for (auto* b : {in_, out_})
        b->setCustomMinimumSize({kButtonSize, kButtonSize});
    box->setSeparation(kGap);
    setCustomMinimumSize({kButtonSize, 2 * kButtonSize + kGap});
    tween_ = emplaceChild<engine::Tween>("Tween");
    in_->pressed.connect(this, [this] { press(-kStep); });
    out_->pressed.connect(this, [this] { press(kStep); });
}

// The column is 2 * 40 + 8 = 88 units high, so the offsets run from 44 above the middle to 44
// below it, and from 44 to 4 units off the right edge.
void ZoomBut::placeAtRightEdge() {
    const float h = 2 * kButtonSize + kGap;
    setLayoutPreset(engine::LayoutPreset::CenterRight, false);
    setOffsets(-kEdge - kButtonSize, -h * 0.5f, -kEdge, h * 0.5f);
}

void ZoomBut::onReady() {
    const auto& v = global_.get_setting("settings", "zoomBut");
    if (!v.is_boolean())
        engine::logWarn("map", "zoomBut is not a boolean; hiding the buttons");
    if (!(v.is_boolean() && v.get<bool>()))
        setVisible(false);
}

ContinentBase* ZoomBut::map() const {
    engine::Node* screen = tree() ? tree()->currentScreen() : nullptr;
    return screen ? screen->getNodeAs<ContinentBase>("continentBase") : nullptr;
}

void ZoomBut::press(float step) {
    // Each frame of the 0.3 s interpolation is one step of the map's zoom.
    tween_->interpolate<float>(
        this,
        [this, step](const float&) {
            // Looked up again at every step, because the screen can change while the tween runs;
            // without a map the step does nothing.
            if (ContinentBase* m = map())
                m->_zoomByButtons({}, step);
        },
        0.0f, 1.0f, kPressSeconds, engine::Trans::Linear, engine::Ease::InOut);
    tween_->start();
}

}  // namespace game::map
