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
// both see the whole width of the map at the top height (88: a portrait window's map area,
// between the control columns, is about 450 of its 540 units, and must hold the map's 1145
// units with the view distance kept short enough for the taps' rays to reach its corners), with
// room for the map controls at the sides; it narrows towards the ground (50), where a wide lens
// would show the horizon over a tilted map.
inline constexpr float kFovShortSideAtMinDeg = 50.0f;
inline constexpr float kFovShortSideAtMaxDeg = 88.0f;
// The top edge of the view stays this far below the horizon whatever the tilt and the window's
// shape: a tall portrait window has a much wider vertical field than its shorter side.
inline constexpr float kHorizonMarginDeg = 4.0f;
inline constexpr float kNear = 1.0f;
inline constexpr float kFar = 6000.0f;

// The plate under the map catches every pan and tap ray that misses a country; it reaches far
// past the pan limits and the widest view.
inline constexpr float kBackPlateHalfSize = 4000.0f;
inline constexpr float kBackPlateDepth = -0.6f;

using CurvePoints = std::array<std::pair<float, float>, 3>;

// A focus glide stands the rig east of its target by this much, from the top height to the
// lowest; the view camera stands back west by as much, so that the target is in the middle.
inline constexpr float kFocusShiftAtMax = 40.0f;
inline constexpr float kFocusShiftAtMin = 8.0f;
// The tilt value's spread of the focus offset along z, over the slider's range 1 to 80.
inline constexpr float kFocusSpreadMin = 1.0f;
inline constexpr float kFocusSpreadMax = 40.0f;

// Start view: the core of the continent's centres must lie this far inside the map area (layout
// units), so that a country at the edge of the core shows some of its land around its centre.
inline constexpr float kFrameMargin = 16.0f;

// Tilt factor k over remap(height, [280, 15] -> [0, 1]): at the top height the view looks
// almost straight down (k·65 = 6.5 degrees), so the whole map fits without its near edge
// swelling; near the ground a tilt value of 65 gives a clear oblique view of 49 degrees.
inline constexpr CurvePoints kCamZoomRotate{{{0.0f, 0.1f}, {0.5f, 0.5f}, {1.0f, 0.75f}}};

// Focus offset factor o along z, over the same parameter as the tilt: o times the tilt spread
// (1 to 40) places the focused point a little above the middle of the view, clear of the
// country banner at the bottom. At the top it stays small so that the whole map still fits.
inline constexpr CurvePoints kCamOffsetZBanner{{{0.0f, 0.3f}, {0.5f, 0.2f}, {1.0f, 0.15f}}};

}  // namespace game::map::camera_setup
