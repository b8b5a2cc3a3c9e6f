#pragma once

#include "engine/core/tween.hpp"
#include "engine/ui/slider.hpp"
#include "game/state/global.hpp"

namespace game::map {

class ContinentBase;

// The tilt slider of a map screen: the chosen tilt is saved at once and the view glides to it
// in one second.
class CamTilt : public engine::Control {
public:
    static constexpr double kGlideSeconds = 1.0;
    // The map controls stand in slim columns at the window's sides, this wide, so that the
    // map's start view can keep its land clear of them.
    static constexpr float kColumnWidth = 44.0f;

    explicit CamTilt(Global& global);

    engine::Slider& cameraTiltSlider() const { return *slider_; }
    void _on_cameraTiltSlider_value_changed(double value);

    // At the middle of the left edge, in the left column.
    void placeAtLeftEdge();

    const char* typeName() const override { return "CamTilt"; }

protected:
    void onReady() override;

private:
    ContinentBase* map() const;

    Global& global_;
    engine::Slider* slider_ = nullptr;
    engine::Tween* tween_ = nullptr;
};

}  // namespace game::map
