#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace game::menus {

// The continent buttons of the main menu: object name, continent key, and the catalogue key
// of the continent's title on the mode menu.
struct ContinentButton {
    std::string_view objectName;
    std::string_view key;
    std::string_view titleKey;
};

inline constexpr std::array<ContinentButton, 7> kContinentButtons{{
    {"NA", "North America", "North America"},
    {"SA", "South America", "South America"},
    {"AFR", "Africa", "Africa"},
    {"EUR", "Europe", "Europe"},
    {"ASIA", "Asia", "Asia"},
    {"AUS", "Oceania", "Australia and oceania"},
    {"WORLD", "WORLD", "world"},
}};

inline std::optional<ContinentButton> continentByName(std::string_view objectName) {
    for (const auto& c : kContinentButtons) {
        if (c.objectName == objectName)
            return c;
    }
    return std::nullopt;
}

inline std::optional<ContinentButton> continentByKey(std::string_view key) {
    for (const auto& c : kContinentButtons) {
        if (c.key == key)
            return c;
    }
    return std::nullopt;
}

// Six modes of two difficulties each.
inline constexpr int kLevelsPerContinent = 12;

}  // namespace game::menus
