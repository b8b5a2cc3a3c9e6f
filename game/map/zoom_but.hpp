#pragma once

#include "engine/core/tween.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/button.hpp"
#include "game/state/global.hpp"

namespace game::map {

class ContinentBase;

// The optional zoom-in and zoom-out buttons of a map screen, shown when the player turned
// them on in the settings. A press zooms smoothly for 0.3 s.
class ZoomBut : public engine::Control {
public:
    static constexpr double kPressSeconds = 0.3;
    static constexpr float kStep = 10.0f;

    explicit ZoomBut(Global& global);

    engine::Button& zoomIn() const { return *in_; }
    engine::Button& zoomOut() const { return *out_; }
    void press(float step);
    // At the middle of the right edge, in the right column as wide as the tilt slider's.
    void placeAtRightEdge();

    const char* typeName() const override { return "ZoomBut"; }

protected:
    void onReady() override;

private:
    ContinentBase* map() const;

    Global& global_;
    engine::Button* in_ = nullptr;
    engine::Button* out_ = nullptr;
    engine::Tween* tween_ = nullptr;
};

}  // namespace game::map
