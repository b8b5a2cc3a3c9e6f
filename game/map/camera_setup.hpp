#pragma once

#include <array>
#include <utility>

// Every number that shapes the map's camera lives here, with the reason behind it. The map is
// about 1000 units wide (x in [-500, 500]) and 450 deep (z in [-250, 200]); a Belgium-sized
// country is about 8 x 5 units.
namespace game::map::camera_setup {

// Rig height limits. Every curve below is sampled by a remap of the height over this range.
inline constexpr float kMinCamZoom = 15.0f;
inline constexpr float kMaxCamZoom = 280.0f;

// The view camera looks at the rig's ground point from kViewDistance units away along its view
// axis. The distance is not the height itself: the zoom range must reach from the whole map
// (about 1000 units across the shorter side of a portrait window, tilted) down to 28 units
// (Belgium fills a third of the view), a ratio of ~40 where the height range gives only ~19.
// So the distance follows the height on a line through these two pairs.
inline constexpr float kViewDistanceAtMin = 30.0f;
inline constexpr float kViewDistanceAtMax = 1350.0f;

// Field of view across the shorter side of the window, so that portrait and landscape windows
// both see the whole width of the map at the top height. 50 degrees keeps the top of a strongly
// tilted view below the horizon (tilt 52 + half field 25 < 90 in landscape).
inline constexpr float kFovShortSideDeg = 50.0f;
inline constexpr float kNear = 1.0f;
inline constexpr float kFar = 6000.0f;

// The measuring camera for panning looks straight down from the rig's height. Its field of view
// makes one window pixel cover as many map units as the view camera's at the middle of the zoom
// range (distance/height there is ~3.2 : tan(fov/2) = 3.2 * tan(25 deg)), so a drag follows
// the finger closely where the player pans most; it also sees every point the view sees.
inline constexpr float kRayCamFovShortSideDeg = 112.0f;

// The plate under the map catches every pan and tap ray that misses a country; it reaches far
// past the pan limits and the widest view.
inline constexpr float kBackPlateHalfSize = 4000.0f;
inline constexpr float kBackPlateDepth = -0.6f;

using CurvePoints = std::array<std::pair<float, float>, 3>;

// Pan limit factor c over remap(height, [15, 280] -> [0, 1]): low down the player must reach
// the far edges (New Zealand at x ~ 480, Greenland at z ~ -230), so c is 1.4 there; at the top
// height the whole map is in view and c = 0.4 keeps it from being dragged away.
inline constexpr CurvePoints kCamClampMoveByY{{{0.0f, 1.4f}, {0.5f, 0.9f}, {1.0f, 0.4f}}};

// Tilt factor k over remap(height, [280, 15] -> [0, 1]): at the top height the tilt is kept
// small (k·65 = 29 degrees) so the whole map fits; near the ground a tilt value of 65 gives a
// clear oblique view of 52 degrees.
inline constexpr CurvePoints kCamZoomRotate{{{0.0f, 0.45f}, {0.6f, 0.65f}, {1.0f, 0.8f}}};

// Focus offset factor o along z, over the same parameter as the tilt: o times the tilt spread
// (1 to 40) places the focused point a little above the middle of the view, clear of the
// country banner at the bottom. At the top it stays small so that the whole map still fits.
inline constexpr CurvePoints kCamOffsetZBanner{{{0.0f, 0.3f}, {0.5f, 0.2f}, {1.0f, 0.15f}}};

}  // namespace game::map::camera_setup
