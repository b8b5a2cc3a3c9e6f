/*
 * Joins a vertical slider to the tilt of the current screen's map. The saved setting gives the
 * slider its start value; each later change is saved first and then tweened into the map. The map
 * is looked up at every change, so the control also works on a screen without one.
 */
#include "game/map/cam_tilt.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "game/map/continent_base.hpp"

namespace game::map {

namespace {
// The slider's own width: its grabber of 28 with a little room; the touch target reaches the
// window's edge.
constexpr float kWidth = 36.0f;
constexpr float kHeight = 200.0f;
// With the width, the slider ends at 4 + 36 = 40 units, inside the 44-unit control column.
constexpr float kEdge = 4.0f;
}  // namespace

CamTilt::CamTilt(Global& global) : Control("camTilt"), global_(global) {
    setMouseFilter(engine::MouseFilter::Ignore);
    slider_ =
        emplaceChild<engine::Slider>("cameraTiltSlider", engine::Slider::Orientation::Vertical);
    slider_->setLayoutPreset(engine::LayoutPreset::FullRect);
    // The same 1 to 80 over which the camera rig remaps the tilt value.
    slider_->setRange(1.0, 80.0);
    slider_->setStep(1.0);
    setCustomMinimumSize({kWidth, kHeight});
    tween_ = emplaceChild<engine::Tween>("Tween");
}

void CamTilt::placeAtLeftEdge() {
    setLayoutPreset(engine::LayoutPreset::CenterLeft, false);
    setOffsets(kEdge, -kHeight * 0.5f, kEdge + kWidth, kHeight * 0.5f);
}

void CamTilt::onReady() {
    const auto saved =
        engine::variantToReal(global_.get_setting("settings", "cameraTiltSliderValue"));
    if (!saved)
        engine::logWarn("map", "cameraTiltSliderValue is not a number; showing 65");
    slider_->setValue(saved.value_or(65.0));
    // Connected after the start value, so opening a screen neither saves nor glides.
    slider_->valueChanged.connect(this,
                                  [this](double v) { _on_cameraTiltSlider_value_changed(v); });
}

// Null while the control is outside a tree, or when the current screen has no continentBase node.
ContinentBase* CamTilt::map() const {
    engine::Node* screen = tree() ? tree()->currentScreen() : nullptr;
    return screen ? screen->getNodeAs<ContinentBase>("continentBase") : nullptr;
}

void CamTilt::_on_cameraTiltSlider_value_changed(double value) {
    global_.set_setting("settings", "cameraTiltSliderValue", value);
    global_.save_settings();
    ContinentBase* m = map();
    if (!m)
        return;
    // The glide lasts a second and the map may go before it ends, so each step checks the
    // reference instead of using the pointer.
    engine::NodeRef<ContinentBase> ref(m);
    // An unfinished glide is dropped, or two would set the tilt at once; the new one starts from
    // the rig's present value.
    tween_->stopAll();
    tween_->interpolate<float>(
        this,
        [ref](const float& v) {
            if (ContinentBase* mm = ref.get())
                mm->camTiltSliderChange(v);
        },
        m->rig().cameraTiltSliderValue, static_cast<float>(value), kGlideSeconds,
        engine::Trans::Linear, engine::Ease::InOut);
    tween_->start();
}

}  // namespace game::map
