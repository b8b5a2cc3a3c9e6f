#include "game/map/map_keys.hpp"

#include <cmath>

#include "engine/core/tween.hpp"
#include "game/map/camera_setup.hpp"
#include "game/map/continent_base.hpp"
#include "game/map/zoom_but.hpp"

namespace game::map {
namespace {

// A press glides the view by this share of its distance from the map (about a fifth of what
// the view shows across, at any height).
constexpr float kPanShare = 0.2f;

}  // namespace

std::optional<glm::vec2> arrowDirection(engine::KeyEvent::Key key) {
    using K = engine::KeyEvent::Key;
    switch (key) {
        case K::Left: return glm::vec2{-1.0f, 0.0f};
        case K::Right: return glm::vec2{1.0f, 0.0f};
        case K::Up: return glm::vec2{0.0f, -1.0f};
        case K::Down: return glm::vec2{0.0f, 1.0f};
        default: return std::nullopt;
    }
}

bool mapKeyInput(ContinentBase& map, const engine::KeyEvent& key) {
    using K = engine::KeyEvent::Key;
    if (!key.pressed)
        return false;
    const std::optional<glm::vec2> arrow = arrowDirection(key.key);
    switch (key.key) {
        case K::Left:
        case K::Right:
        case K::Up:
        case K::Down: break;
        case K::Plus:
        case K::Minus: {
            if (key.repeat)
                return true;  // each press is one smooth step, as on the buttons
            const float step = key.key == K::Plus ? -ZoomBut::kStep : ZoomBut::kStep;
            map.viewTakenByPlayer();
            map.tween().interpolate<float>(
                &map, [&map, step](const float&) { map._zoomByButtons({}, step); }, 0.0f, 1.0f,
                ZoomBut::kPressSeconds, engine::Trans::Linear, engine::Ease::InOut);
            map.tween().start();
            return true;
        }
        default: return false;
    }
    namespace cs = camera_setup;
    CameraRig& rig = map.rig();
    const float distance = remap(rig.height(), cs::kMinCamZoom, cs::kMaxCamZoom,
                                 cs::kViewDistanceAtMin, cs::kViewDistanceAtMax);
    // The glide loses speed as exp(pan_smooth * t), so it covers speed / -pan_smooth in all;
    // a held key repeats before the glide has slowed much, which keeps the speed steady.
    const float speed = kPanShare * distance * -rig.pan_smooth;
    // The rig moves against its velocity (a drag's fling carries the map, not the view).
    rig._cur_vel = -*arrow * speed;
    map.events = 0;
    map.viewTakenByPlayer();
    return true;
}

}  // namespace game::map
