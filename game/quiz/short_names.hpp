#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game::quiz {

// The common short and older names a player may type for a country ("UK", "Holland", "Ivory
// Coast"), by country key; none for most. Names that start a word of the country's own name
// ("Macedonia" of North Macedonia) need none: typing matches the start of every word.
std::vector<std::string> shortNames(std::string_view countryKey);

}  // namespace game::quiz
