#pragma once

#include <string>

// Node paths that the quiz scenarios played through the driver share.
namespace quiz_scenario {

inline const std::string kGrid1 = "resizeCont/layout/mainButtons/centerBox/grid1/";
inline const std::string kModes = "resizeCont/layout/mainButtons/centrContainer/grid/";
inline const std::string kName = "UI/Scene/countryNameLabel/card/labName";

}  // namespace quiz_scenario
