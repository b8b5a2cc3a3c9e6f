#pragma once

#include <string_view>

// Tags that the map and the screens put on map objects. Every screen reaches a group of
// objects through one of these.
namespace game::map::tags {

inline constexpr std::string_view kWorld = "WORLD";
inline constexpr std::string_view kMapInst = "mapInst";
inline constexpr std::string_view kTextLabel = "textLabel";
inline constexpr std::string_view kFlag2d = "flag2d";
inline constexpr std::string_view kCirclePointer = "circlePointer";
inline constexpr std::string_view kCirclePointerHint = "circlePointerHint";
inline constexpr std::string_view kCorrectCountry = "correctCountry";
inline constexpr std::string_view kFirstMap = "firstMap";
// The explore screen's selection overlays (its floating flag, its detail banner).
inline constexpr std::string_view kFlagPop = "flagPop";

}  // namespace game::map::tags
