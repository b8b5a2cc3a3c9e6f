#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/variant.hpp"

namespace game {

// Where each picture lies in the one flag atlas image: 254 flags, then the seven continent
// pictures. Frames are 141 x 97 pixels on a grid of 14 columns and 19 rows, 2 pixels apart and
// 1 pixel in from the top and left edges, so the image is at least 2001 x 1880 pixels.
class SheetClass {
public:
    // The one atlas image that every frame is a region of.
    static constexpr const char* kImagePath = "img/flags_atlas.png";
    static constexpr int kColumns = 14;
    static constexpr int kRows = 19;
    static constexpr int kFrameW = 141;
    static constexpr int kFrameH = 97;
    static constexpr int kGap = 2;
    static constexpr int kFirstContinentCell = 254;

    struct Frame {
        int x;
        int y;
        int w;
        int h;
        bool operator==(const Frame&) const = default;
    };

    // The flag frame keys in cell order: ascending character codes, so "NorthKorea" comes
    // before "NorthernIreland". "EuropeanUnion" is the flag of the union, not a country.
    // clang-format off
    static constexpr std::array<std::string_view, 254> kFlagKeys{
        "Afghanistan", "AlandIslands", "Albania", "Algeria", "AmericanSamoa", "Andorra", "Angola",
        "Anguilla", "Antarctica", "Antigua", "Argentina", "Armenia", "Aruba", "AscensionIsland",
        "Australia", "Austria", "Azerbaijan", "Bahamas", "Bahrain", "Bangladesh", "Barbados",
        "Belarus", "Belgium", "Belize", "Benin", "Bermuda", "Bhutan", "Bolivia", "Bonaire",
        "BosniaHerzegovina", "Botswana", "Brazil", "BritishIndianTerritory", "BritishVirginIslands",
        "Brunei", "Bulgaria", "BurkinaFaso", "Burundi", "CaboVerde", "Cambodia", "Cameroon",
        "Canada", "CaymanIslands", "CentralAfricanRepublic", "Chad", "Chile", "China",
        "ChristmasIsland", "CocosIslands", "Colombia", "Comoros", "Congo", "CookIslands",
        "CostaRica", "CotedIvory", "Croatia", "Cuba", "Curacao", "Cyprus", "Czech",
        "DemocraticRepublicCongo", "Denmark", "Djibouti", "Dominica", "DominicanRepublic",
        "Ecuador", "Egypt", "England", "EquatorialGuinea", "Eritrea", "Estonia", "Eswatini",
        "Ethiopia", "EuropeanUnion", "FalklandIslands", "FaroeIslands", "FederatedStatesMicronesia",
        "Fiji", "Finland", "France", "FrenchGuiana", "FrenchPolynesia", "FrenchSouthernLands",
        "Gabon", "Gambia", "Georgia", "Germany", "Ghana", "Gibraltar", "Greece", "Greenland",
        "Grenada", "Grenadines", "Guadeloupe", "Guam", "Guatemala", "Guernsey", "Guinea",
        "GuineaBissau", "Guyana", "Haiti", "Honduras", "HongKong", "Hungary", "Iceland", "India",
        "Indonesia", "Iran", "Iraq", "Ireland", "IsleMan", "Israel", "Italy", "Jamaica", "Japan",
        "Jersey", "Jordan", "Kazakhstan", "Kenya", "Kiribati", "KittsAndNevis", "Kosovo", "Kuwait",
        "Kyrgyzstan", "Laos", "Latvia", "Lebanon", "Lesotho", "Liberia", "Libya", "Liechtenstein",
        "Lithuania", "Luxembourg", "Macau", "Macedonia", "Madagascar", "Malawi", "Malaysia",
        "Maldives", "Mali", "Malta", "MarianaIslands", "MarshallIslands", "Martinique",
        "Mauritania", "Mauritius", "Mayotte", "Mexico", "Moldova", "Monaco", "Mongolia",
        "Montenegro", "Montserrat", "Morocco", "Mozambique", "Myanmar", "Namibia", "Nauru", "Nepal",
        "Netherlands", "NewCaledonia", "NewZealand", "Nicaragua", "Niger", "Nigeria", "Niue",
        "NorfolkIsland", "NorthKorea", "NorthernIreland", "Norway", "Oman", "Pakistan", "Palau",
        "Palestine", "Panama", "PapuaNewGuinea", "Paraguay", "Peru", "Philippines",
        "PitcairnIslands", "Poland", "Portugal", "PuertoRico", "Qatar", "Reunion", "Romania",
        "Russia", "Rwanda", "Saba", "SaintBarthelemy", "SaintHelena", "SaintLucia", "SaintMartin",
        "SaintPierre", "Salvador", "Samoa", "SanMarino", "SaoTome", "SaudiArabia", "Scotland",
        "Senegal", "Serbia", "Seychelles", "SierraLeone", "Singapore", "SintEustatius",
        "SintMaarten", "Slovakia", "Slovenia", "SolomonIslands", "Somalia", "SouthAfrica",
        "SouthGeorgiaIslands", "SouthKorea", "SouthSudan", "Spain", "SriLanka", "Sudan", "Suriname",
        "Sweden", "Switzerland", "Syria", "Taiwan", "Tajikistan", "Tanzania", "Thailand",
        "TimorLeste", "Togo", "Tokelau", "Tonga", "Trinidad", "TristanDaCunha", "Tunisia", "Turkey",
        "Turkmenistan", "TurksIslands", "Tuvalu", "USVirginIslands", "Uganda", "Ukraine",
        "UnitedArabEmirates", "UnitedKingdom", "UnitedStates", "Uruguay", "Uzbekistan", "Vanuatu",
        "Vatican", "Venezuela", "Vietnam", "Wales", "WallisAndFutuna", "Yemen", "Zambia",
        "Zimbabwe",
    };
    // clang-format on
    // In cells 254 to 260, in this order.
    static constexpr std::array<std::string_view, 7> kContinentKeys{
        "Africa", "Asia", "Oceania", "Europe", "North America", "South America", "WORLD"};

    // {"frames": {key: {"frame": {"x", "y", "w", "h"}}}} for every flag and continent key.
    static const engine::Variant& sheetJson();
    static std::optional<Frame> frame(std::string_view key);
    // The flag of a record's file stem as a picture of its own, 256 pixels high, for where a flag
    // is shown larger than its atlas frame.
    static std::string flagImagePath(std::string_view fName);
    static Frame cellFrame(int cell);
    static bool isFlagKey(std::string_view key);
};

}  // namespace game
