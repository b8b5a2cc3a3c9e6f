/*
 * Turns hex strings, style values and 8-bit colours into float RGBA, with a logged fallback for a
 * style value that does not parse.
 */
#include "game/map/map_colour.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/render/hex_color.hpp"

namespace game::map {

std::optional<glm::vec4> parseColour(std::string_view text) {
    return engine::parseHexColor(text);
}

glm::vec4 colourOf(const engine::Variant& value, glm::vec4 fallback) {
    if (value.is_string()) {
        if (auto c = parseColour(value.get<std::string>()))
            return *c;
    }
    engine::logWarn("map", "style colour " + value.dump() + " is not a colour; using the default");
    return fallback;
}

// Converts to float before dividing, so 128 gives about 0.502 and not an integer 0; alpha is 1.
glm::vec4 fromRgb8(Rgb8 c) {
    return glm::vec4(glm::vec3(c) / 255.0f, 1.0f);
}

glm::vec4 darkened(glm::vec4 c, float amount) {
    return glm::vec4(glm::vec3(c) * (1.0f - amount), c.a);
}

}  // namespace game::map
