#pragma once

#include <glm/vec4.hpp>
#include <optional>
#include <string_view>

namespace engine {

// "#rrggbb" or "#rrggbbaa", the '#' optional, digits in either case; nothing for anything else.
// Alpha is 1 when left out.
std::optional<glm::vec4> parseHexColor(std::string_view text);

}  // namespace engine
