#include "game/map/map_colour.hpp"

#include <charconv>
#include <string>

#include "engine/core/log.hpp"

namespace game::map {

std::optional<glm::vec4> parseColour(std::string_view text) {
    if (!text.empty() && text.front() == '#')
        text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8)
        return std::nullopt;
    glm::vec4 out{1.0f};
    for (std::size_t i = 0; i < text.size() / 2; ++i) {
        unsigned v = 0;
        const char* first = text.data() + 2 * i;
        auto [ptr, ec] = std::from_chars(first, first + 2, v, 16);
        if (ec != std::errc() || ptr != first + 2)
            return std::nullopt;
        out[static_cast<int>(i)] = static_cast<float>(v) / 255.0f;
    }
    return out;
}

glm::vec4 colourOf(const engine::Variant& value, glm::vec4 fallback) {
    if (value.is_string()) {
        if (auto c = parseColour(value.get<std::string>()))
            return *c;
    }
    engine::logWarn("map", "style colour " + value.dump() + " is not a colour; using the default");
    return fallback;
}

glm::vec4 fromRgb8(Rgb8 c) {
    return glm::vec4(glm::vec3(c) / 255.0f, 1.0f);
}

glm::vec4 darkened(glm::vec4 c, float amount) {
    return glm::vec4(glm::vec3(c) * (1.0f - amount), c.a);
}

}  // namespace game::map
