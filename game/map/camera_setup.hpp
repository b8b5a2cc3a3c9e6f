#pragma once

#include <array>
#include <utility>

// Every number that shapes the map's camera lives here, with the reason behind it. The map is
// about 1140 units wide (x in [-495, 650]: Oceania lies east of the 180° meridian in one piece)
// and 450 deep (z in [-250, 200]); its country centres span 965 units (Canada's at -327 to
// Pitcairn's at 637); a Belgium-sized country is about 8 x 5 units.
namespace game::map::camera_setup {

// Rig height limits. Every curve below is sampled by a remap of the height over this range.
inline constexpr float kMinCamZoom = 15.0f;
inline constexpr float kMaxCamZoom = 280.0f;

// The view camera looks at the rig's ground point from a distance along its view axis. The
// distance is not the height itself: the zoom range must reach from the whole map (about 1000
// units across the shorter side of a portrait window) down to about 20 units (Belgium fills a
// third of the view or more), a ratio of ~50 where the height range gives only ~19. So the
// distance follows the height on a line through these two pairs. Taps cast rays 1000 units
// long, so at the top every visible country must lie nearer than that: 760 keeps the far
// corners of the map at ~990.
inline constexpr float kViewDistanceAtMin = 22.0f;
inline constexpr float kViewDistanceAtMax = 760.0f;

// Field of view across the shorter side of the window, so that portrait and landscape windows
// both see every country centre of the map at the top height (73); it narrows towards the
// ground (50), where a wide lens would show the horizon over a tilted map.
inline constexpr float kFovShortSideAtMinDeg = 50.0f;
inline constexpr float kFovShortSideAtMaxDeg = 73.0f;
// The top edge of the view stays this far below the horizon whatever the tilt and the window's
// shape: a tall portrait window has a much wider vertical field than its shorter side.
inline constexpr float kHorizonMarginDeg = 4.0f;
inline constexpr float kNear = 1.0f;
inline constexpr float kFar = 6000.0f;

// The measuring camera for panning looks straight down from the rig's height. The wider its
// field, the more map a drag moves; 104 degrees makes a drag follow the finger one to one near
// height 60 (where distance/height is ~2.5 = tan(52) / tan(26.7)), a little slower above, and
// still lets its rays of 1000 units reach the plate at every corner of a tall phone window
// (aspect 2.2) from the top.
inline constexpr float kRayCamFovShortSideDeg = 104.0f;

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
// small (k·65 = 16 degrees) so the whole map fits and stays within reach of a tap; near the
// ground a tilt value of 65 gives a clear oblique view of 49 degrees.
inline constexpr CurvePoints kCamZoomRotate{{{0.0f, 0.25f}, {0.5f, 0.55f}, {1.0f, 0.75f}}};

// Focus offset factor o along z, over the same parameter as the tilt: o times the tilt spread
// (1 to 40) places the focused point a little above the middle of the view, clear of the
// country banner at the bottom. At the top it stays small so that the whole map still fits.
inline constexpr CurvePoints kCamOffsetZBanner{{{0.0f, 0.3f}, {0.5f, 0.2f}, {1.0f, 0.15f}}};

}  // namespace game::map::camera_setup
