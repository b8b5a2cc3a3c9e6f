/*
 * Reads a colour from hex text, giving the fallback when parsing yields nothing.
 */
#include "engine/ui/ui_types.hpp"

#include "engine/render/hex_color.hpp"

#include <string_view>

namespace engine {

glm::vec4 colorFromHex(std::string_view hex, glm::vec4 fallback) {
    return parseHexColor(hex).value_or(fallback);
}

}  // namespace engine
