/*
 * Looks up a country key in a table fixed at compile time and returns the other names listed for
 * it. A key the table lacks gives an empty list.
 */
#include "game/quiz/short_names.hpp"

#include <array>
#include <utility>

namespace game::quiz {
namespace {

struct ShortNames {
    std::string_view key;
    // Three slots at most; an entry with fewer names leaves the rest as empty views, which the
    // lookup skips. A fourth name needs a larger array here.
    std::array<std::string_view, 3> names;
};

// Keys are compared byte for byte, accents and capitals included, so each must be spelled just as
// the caller's country key.
constexpr std::array kShortNames{
    ShortNames{"United Kingdom", {"UK", "Great Britain", "Britain"}},
    ShortNames{"United States", {"USA", "US", "America"}},
    ShortNames{"United Arab Emirates", {"UAE"}},
    ShortNames{"Democratic Republic of the Congo", {"DRC", "DR Congo", "Congo-Kinshasa"}},
    ShortNames{"Republic of the Congo", {"Congo-Brazzaville"}},
    ShortNames{"Central African Republic", {"CAR"}},
    ShortNames{"Czechia", {"Czech Republic"}},
    ShortNames{"Myanmar", {"Burma"}},
    ShortNames{"Côte d'Ivoire", {"Ivory Coast"}},
    ShortNames{"Eswatini", {"Swaziland"}},
    ShortNames{"Timor-Leste", {"East Timor"}},
    ShortNames{"Netherlands", {"Holland"}},
    ShortNames{"Vatican City", {"Holy See"}},
    ShortNames{"Cabo Verde", {"Cape Verde"}},
    ShortNames{"North Korea", {"DPRK"}},
    ShortNames{"Bosnia and Herzegovina", {"BiH"}},
    ShortNames{"Saint Kitts and Nevis", {"St Kitts"}},
    ShortNames{"Saint Lucia", {"St Lucia"}},
    ShortNames{"Saint Vincent and the Grenadines", {"St Vincent"}},
    ShortNames{"Saint Helena", {"St Helena"}},
    ShortNames{"Saint Martin", {"St Martin"}},
    ShortNames{"Saint Barthélemy", {"St Barts", "St Barths"}},
    ShortNames{"Saint Pierre and Miquelon", {"St Pierre"}},
};

}  // namespace

std::vector<std::string> shortNames(std::string_view countryKey) {
    std::vector<std::string> out;
    for (const ShortNames& entry : kShortNames) {
        if (entry.key != countryKey)
            continue;
        // Names come out in table order: "Saint Barthélemy" gives "St Barts", then "St Barths",
        // and its third, empty slot is passed over.
        for (std::string_view name : entry.names) {
            if (!name.empty())
                out.emplace_back(name);
        }
    }
    return out;
}

}  // namespace game::quiz
