#include "game/map/answer_colours.hpp"

#include <algorithm>
#include <cmath>

#include <glm/vec3.hpp>

#include "game/map/map_colour.hpp"
#include "game/state/global.hpp"

namespace game::map {
namespace {

glm::vec4 hex(const char* text) {
    return *parseColour(text);
}

float toLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// Land at least this light takes the dark blues, darker land the light ones. The cut lies
// between the families (L* 28 to 39 and 81 to 92), so land on either side of it stays well
// away in lightness from the blues it gets.
constexpr float kDarkBluesFrom = 55.0f;

// The asked country's blink must stand out this clearly from its land to be kept.
constexpr float kPromptContrast = 30.0f;

float labF(float t) {
    return t > 216.0f / 24389.0f ? std::cbrt(t) : (24389.0f / 27.0f * t + 16.0f) / 116.0f;
}

glm::vec3 toLab(glm::vec4 c) {
    const float r = toLinear(c.r), g = toLinear(c.g), b = toLinear(c.b);
    // sRGB to XYZ under D65, each over the white point's.
    const float x = (0.4124564f * r + 0.3575761f * g + 0.1804375f * b) / 0.95047f;
    const float y = 0.2126729f * r + 0.7151522f * g + 0.0721750f * b;
    const float z = (0.0193339f * r + 0.1191920f * g + 0.9503041f * b) / 1.08883f;
    return {116.0f * labF(y) - 16.0f, 500.0f * (labF(x) - labF(y)), 200.0f * (labF(y) - labF(z))};
}

}  // namespace

glm::vec4 AnswerColours::rightAfter(int wrongTaps) const {
    return right[static_cast<std::size_t>(std::clamp(wrongTaps, 0, 2))];
}

AnswerColours AnswerColours::usual(glm::vec4 land) {
    const glm::vec4 red{249.0f / 255.0f, 53.0f / 255.0f, 44.0f / 255.0f, 1.0f};
    AnswerColours c;
    c.right = {hex("8aba2a"), hex("c2d15b"), hex("dbe737")};
    c.wrongDark = red;
    c.wrongLight = red;
    c.wrongRing = red;
    c.hint = {1.0f, 0.48f, 0.36f, 1.0f};
    c.highlight = {1.0f, 0.55f, 0.0f, 1.0f};
    if (colourDistance(c.highlight, land) < kPromptContrast) {
        c.highlight = hex("1f3a93");
        c.hint = hex("7f9be6");
    }
    c.buttonRight = hex("90ee90");
    c.buttonWrong = hex("ffb6c1");
    c.markRight = hex("2e7d32");
    c.markWrong = hex("c62828");
    return c;
}

AnswerColours AnswerColours::colourSafe(glm::vec4 land) {
    AnswerColours c;
    c.safe = true;
    // Each family keeps the order of the usual greens: the more misses, the paler the blue
    // (the darker on dark land), so the shade still tells how hard the round was.
    const bool lightLand = lightness(land) >= kDarkBluesFrom;
    if (lightLand) {
        c.right = {hex("173f8a"), hex("1c4a9e"), hex("2257b3")};
    } else {
        c.right = {hex("dbeafa"), hex("c4ddf7"), hex("a8cdf5")};
    }
    c.wrongDark = hex("9c3d00");
    c.wrongLight = hex("ffc48a");
    c.wrongRing = hex("e66a00");
    // A blink in blue would read as an answer and one in orange as a miss: the shown country
    // blinks in brightness alone, toward the far end from its land; the asked country of six
    // countries swings between both ends.
    c.hint = lightLand ? hex("2b2b2b") : hex("f2f2f2");
    c.highlight = lightLand ? hex("f2f2f2") : hex("2b2b2b");
    c.buttonRight = hex("a8cdf5");
    c.buttonWrong = hex("ffc48a");
    c.markRight = hex("1f52ad");
    c.markWrong = c.wrongDark;
    return c;
}

bool colourSafeAnswers(const Global& global) {
    const auto& v = global.get_setting("access", "colourSafe");
    return v.is_boolean() && v.get<bool>();
}

float lightness(glm::vec4 colour) {
    return toLab(colour).x;
}

float colourDistance(glm::vec4 a, glm::vec4 b) {
    const glm::vec3 d = toLab(a) - toLab(b);
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

}  // namespace game::map
