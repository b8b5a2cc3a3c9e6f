/*
 * Converts hex colour text to RGBA floats, two digits per channel, and gives up at the first
 * character that is not a digit.
 */
#include "engine/render/hex_color.hpp"

namespace engine {

namespace {
int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
}  // namespace

std::optional<glm::vec4> parseHexColor(std::string_view text) {
    if (!text.empty() && text.front() == '#')
        text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8)
        return std::nullopt;
    // Six digits run the loop three times, leaving alpha at 1.
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < text.size() / 2; ++i) {
        const int hi = hexDigit(text[2 * i]);
        const int lo = hexDigit(text[2 * i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        // "80" gives 8 * 16 + 0 = 128, or about 0.502; "ff" gives exactly 1.
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return glm::vec4{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace engine
