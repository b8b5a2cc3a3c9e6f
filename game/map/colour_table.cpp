#include "game/map/colour_table.hpp"

#include <algorithm>
#include <cmath>

namespace game::map {

namespace {

// The ends of the table are part of the game's look and stay as they are; the middle is
// generated along the hue circle.
constexpr std::array<Rgb8, 5> kFirst{
    {{209, 177, 184}, {248, 184, 200}, {242, 131, 161}, {173, 143, 152}, {235, 147, 176}}};
constexpr std::array<Rgb8, 5> kLast{
    {{248, 248, 248}, {232, 232, 232}, {200, 200, 200}, {184, 184, 184}, {168, 168, 168}}};
// Greys between the hued colours and the fixed greys, distinct from those.
constexpr std::array<std::uint8_t, 6> kMoreGreys{240, 224, 216, 208, 192, 176};

constexpr int kHued = 256 - 5 - 5 - 6;
// From just past the fixed pinks (hue ~340) down to red (hue ~2).
constexpr float kHueStart = 332.0f;
constexpr float kHueEnd = 2.0f;

Rgb8 fromHsl(float hueDeg, float s, float l) {
    const float c = (1.0f - std::fabs(2.0f * l - 1.0f)) * s;
    const float h = hueDeg / 60.0f;
    const float x = c * (1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f));
    float r = 0, g = 0, b = 0;
    if (h < 1) {
        r = c, g = x;
    } else if (h < 2) {
        r = x, g = c;
    } else if (h < 3) {
        g = c, b = x;
    } else if (h < 4) {
        g = x, b = c;
    } else if (h < 5) {
        r = x, b = c;
    } else {
        r = c, b = x;
    }
    const float m = l - c / 2.0f;
    auto to8 = [m](float v) {
        return static_cast<std::uint8_t>(std::clamp(std::lround((v + m) * 255.0f), 48L, 248L));
    };
    return {to8(r), to8(g), to8(b)};
}

std::array<Rgb8, 256> build() {
    std::array<Rgb8, 256> t{};
    std::size_t i = 0;
    for (const auto& c : kFirst)
        t[i++] = c;
    // Saturation and lightness cycle so that neighbours of similar hue stay easy to tell apart,
    // while lightness stays high enough for dark label text on every colour.
    constexpr std::array<float, 3> kSat{0.60f, 0.45f, 0.70f};
    constexpr std::array<float, 4> kLight{0.76f, 0.69f, 0.82f, 0.73f};
    for (int k = 0; k < kHued; ++k) {
        const float hue = kHueStart + (kHueEnd - kHueStart) * static_cast<float>(k) / (kHued - 1);
        t[i++] = fromHsl(hue, kSat[k % kSat.size()], kLight[k % kLight.size()]);
    }
    for (auto g : kMoreGreys)
        t[i++] = Rgb8(g, g, g);
    for (const auto& c : kLast)
        t[i++] = c;
    return t;
}

}  // namespace

const std::array<Rgb8, 256>& color256Table() {
    static const std::array<Rgb8, 256> table = build();
    return table;
}

}  // namespace game::map
