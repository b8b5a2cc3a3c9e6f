// The colour-safe answer colours seen through the three kinds of dichromacy: a right answer
// must stand apart from a wrong one, and from the land it is painted on in every style, for
// players who lack red, green or blue cones, as well as for everyone else. The usual green and
// red fail the same check, which is why the colour-safe pair exists.
//
// The simulation is Machado, Oliveira and Fernandes (2009) at severity 1.0, applied to linear
// RGB; the distance is CIEDE2000 in CIELAB under D65.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/io/image.hpp"
#include "game/map/answer_colours.hpp"
#include "game/map/colour_table.hpp"
#include "game/map/map_colour.hpp"
#include "game/map/menu_drop.hpp"

namespace game::map {
namespace {

// A right answer and a wrong one must differ at least this much, and a right answer from its
// land at least `kFromLand`: CIEDE2000 of 10 is an obvious difference side by side, and these
// are seen apart on a moving map, so both ask for more.
constexpr double kRightFromWrong = 25.0;
constexpr double kFromLand = 15.0;
// The wrong flash passes through a dark and a light colour; on any land one of them is this far
// from it.
constexpr double kFlashFromLand = 20.0;

struct Vision {
    const char* name;
    glm::dmat3 m;  // rows as published; glm is column-major, so it is applied transposed
};

glm::dmat3 rows(std::array<double, 9> r) {
    return glm::transpose(glm::dmat3(r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8]));
}

const std::array<Vision, 4>& visions() {
    static const std::array<Vision, 4> v{{
        {"normal", glm::dmat3(1.0)},
        {"protanopia", rows({0.152286, 1.052583, -0.204868, 0.114503, 0.786281, 0.099216, -0.003882,
                             -0.048116, 1.051998})},
        {"deuteranopia", rows({0.367322, 0.860646, -0.227968, 0.280085, 0.672501, 0.047413,
                               -0.011820, 0.042940, 0.968881})},
        {"tritanopia", rows({1.255528, -0.076749, -0.178779, -0.078411, 0.930809, 0.147602,
                             0.004733, 0.691367, 0.303900})},
    }};
    return v;
}

double toLinear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

glm::dvec3 lab(glm::vec4 srgb, const Vision& v) {
    glm::dvec3 rgb(toLinear(srgb.r), toLinear(srgb.g), toLinear(srgb.b));
    rgb = glm::clamp(v.m * rgb, 0.0, 1.0);
    const double x = (0.4124564 * rgb.r + 0.3575761 * rgb.g + 0.1804375 * rgb.b) / 0.95047;
    const double y = 0.2126729 * rgb.r + 0.7151522 * rgb.g + 0.0721750 * rgb.b;
    const double z = (0.0193339 * rgb.r + 0.1191920 * rgb.g + 0.9503041 * rgb.b) / 1.08883;
    auto f = [](double t) {
        return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
    };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

double radians(double d) {
    return d * M_PI / 180.0;
}

double ciede2000(glm::dvec3 p, glm::dvec3 q) {
    const double c1 = std::hypot(p.y, p.z), c2 = std::hypot(q.y, q.z);
    const double cMean7 = std::pow((c1 + c2) / 2.0, 7.0);
    const double g = 0.5 * (1.0 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7.0))));
    const double a1 = (1.0 + g) * p.y, a2 = (1.0 + g) * q.y;
    const double cp1 = std::hypot(a1, p.z), cp2 = std::hypot(a2, q.z);
    auto hue = [](double b, double a) {
        if (a == 0.0 && b == 0.0)
            return 0.0;
        const double h = std::atan2(b, a) * 180.0 / M_PI;
        return h < 0.0 ? h + 360.0 : h;
    };
    const double h1 = hue(p.z, a1), h2 = hue(q.z, a2);
    const double dl = q.x - p.x, dc = cp2 - cp1;
    double dh = 0.0;
    if (cp1 * cp2 != 0.0) {
        dh = h2 - h1;
        if (dh > 180.0)
            dh -= 360.0;
        else if (dh < -180.0)
            dh += 360.0;
    }
    const double dH = 2.0 * std::sqrt(cp1 * cp2) * std::sin(radians(dh / 2.0));
    const double lMean = (p.x + q.x) / 2.0, cpMean = (cp1 + cp2) / 2.0;
    double hMean = h1 + h2;
    if (cp1 * cp2 != 0.0) {
        hMean = (h1 + h2) / 2.0;
        if (std::abs(h1 - h2) > 180.0)
            hMean += hMean < 180.0 ? 180.0 : -180.0;
    }
    const double t =
        1.0 - 0.17 * std::cos(radians(hMean - 30.0)) + 0.24 * std::cos(radians(2.0 * hMean)) +
        0.32 * std::cos(radians(3.0 * hMean + 6.0)) - 0.20 * std::cos(radians(4.0 * hMean - 63.0));
    const double theta = 30.0 * std::exp(-std::pow((hMean - 275.0) / 25.0, 2.0));
    const double cp7 = std::pow(cpMean, 7.0);
    const double rc = 2.0 * std::sqrt(cp7 / (cp7 + std::pow(25.0, 7.0)));
    const double sl =
        1.0 + 0.015 * std::pow(lMean - 50.0, 2.0) / std::sqrt(20.0 + std::pow(lMean - 50.0, 2.0));
    const double sc = 1.0 + 0.045 * cpMean;
    const double sh = 1.0 + 0.015 * cpMean * t;
    const double rt = -std::sin(radians(2.0 * theta)) * rc;
    return std::sqrt(std::pow(dl / sl, 2.0) + std::pow(dc / sc, 2.0) + std::pow(dH / sh, 2.0) +
                     rt * (dc / sc) * (dH / sh));
}

double seenApart(glm::vec4 a, glm::vec4 b, const Vision& v) {
    return ciede2000(lab(a, v), lab(b, v));
}

glm::vec4 hex(std::string_view s) {
    return *parseColour(s);
}

// A land colour and where it comes from, for the messages.
struct Land {
    std::string where;
    glm::vec4 colour;
};

// Every flat land colour a player can have: the chosen and the other continents of each sample
// of the style menu (the first is the default sand), the white of the textured styles before
// their texture, and the 256 colours of the 256-colour style.
std::vector<Land> flatLands() {
    std::vector<Land> out;
    for (const MenuDrop::Style& s : MenuDrop::colVar) {
        out.push_back({std::string(s.key) + " chosen", hex(s.colours[0])});
        out.push_back({std::string(s.key) + " others", hex(s.colours[1])});
    }
    out.push_back({"textured", kWhite});
    const auto& table = color256Table();
    for (std::size_t i = 0; i < table.size(); ++i)
        out.push_back({"256-colour #" + std::to_string(i), fromRgb8(table[i])});
    return out;
}

TEST(ColourVision, TheDistanceAgreesWithPublishedPairs) {
    // Sharma, Wu and Dalal (2005), pairs 1, 7 and 17 of their CIEDE2000 test data.
    struct Case {
        glm::dvec3 a, b;
        double expected;
    };
    const Case cases[] = {
        {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
        {{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
        {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ciede2000(c.a, c.b), c.expected, 1e-4);
}

// The same check decides both pairs: the colour-safe one passes it, the usual green and red
// fail it where players who lack green cones see them.
TEST(ColourVision, RightAndWrongStandApartUnlessTheyAreTheUsualGreenAndRed) {
    struct Case {
        AnswerColours answers;
        const char* vision;
        bool apart;
    };
    const glm::vec4 sand = hex("ebd497"), dark = hex("4f3f32");
    const Case cases[] = {
        {AnswerColours::colourSafe(sand), "normal", true},
        {AnswerColours::colourSafe(sand), "protanopia", true},
        {AnswerColours::colourSafe(sand), "deuteranopia", true},
        {AnswerColours::colourSafe(sand), "tritanopia", true},
        {AnswerColours::colourSafe(dark), "normal", true},
        {AnswerColours::colourSafe(dark), "protanopia", true},
        {AnswerColours::colourSafe(dark), "deuteranopia", true},
        {AnswerColours::colourSafe(dark), "tritanopia", true},
        {AnswerColours::usual(), "normal", true},
        {AnswerColours::usual(), "deuteranopia", false},
    };
    for (const auto& c : cases) {
        const Vision& v = *std::find_if(visions().begin(), visions().end(), [&](const Vision& x) {
            return x.name == std::string(c.vision);
        });
        double closest = 1e9;
        for (const glm::vec4 right : c.answers.right) {
            for (const glm::vec4 wrong : {c.answers.wrongDark, c.answers.wrongLight})
                closest = std::min(closest, seenApart(right, wrong, v));
        }
        EXPECT_EQ(closest >= kRightFromWrong, c.apart)
            << (c.answers.safe ? "colour-safe" : "usual") << " pair under " << c.vision
            << ": the closest right and wrong are " << closest << " apart";
    }
}

TEST(ColourVision, ColourSafeAnswersStandApartFromTheLandOfEveryFlatStyle) {
    for (const Land& land : flatLands()) {
        const AnswerColours answers = AnswerColours::colourSafe(land.colour);
        for (const Vision& v : visions()) {
            for (std::size_t shade = 0; shade < answers.right.size(); ++shade) {
                const double d = seenApart(answers.right[shade], land.colour, v);
                EXPECT_GE(d, kFromLand)
                    << land.where << ", right shade " << shade << ", " << v.name;
            }
            const double flash = std::max(seenApart(answers.wrongDark, land.colour, v),
                                          seenApart(answers.wrongLight, land.colour, v));
            EXPECT_GE(flash, kFlashFromLand) << land.where << ", wrong flash, " << v.name;
        }
    }
}

std::vector<std::uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A textured style multiplies the texture by the country's colour: white for land, the right
// blue for an answer. Over the texture's own pixels the answer stands apart from the land it
// replaces nearly everywhere; only the darkest strokes of the picture (borders, shading), dark
// whatever they are multiplied by, may not.
TEST(ColourVision, ColourSafeAnswersStandApartFromTheTexturedStyles) {
    for (const int texture : {MenuDrop::kFirstTexture, MenuDrop::kSecondTexture}) {
        const std::string path = std::string(ATLASTAP_SOURCE_DIR "/assets/img/map/mapc") +
                                 std::to_string(texture) + ".0.png";
        const auto bytes = readBytes(path);
        ASSERT_FALSE(bytes.empty()) << path;
        const engine::Image image = engine::decodeImage(bytes, path);
        const AnswerColours answers = AnswerColours::colourSafe(kWhite);
        for (const Vision& v : visions()) {
            for (std::size_t shade = 0; shade < answers.right.size(); ++shade) {
                int pixels = 0, apart = 0;
                // Every 61st pixel: a sample spread over the whole picture.
                for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4 * 61) {
                    if (image.rgba[i + 3] == 0)
                        continue;
                    const glm::vec4 land(image.rgba[i] / 255.0f, image.rgba[i + 1] / 255.0f,
                                         image.rgba[i + 2] / 255.0f, 1.0f);
                    ++pixels;
                    if (seenApart(land * answers.right[shade], land, v) >= kFromLand)
                        ++apart;
                }
                ASSERT_GT(pixels, 1000) << path;
                EXPECT_GE(apart, pixels * 9 / 10)
                    << path << ", right shade " << shade << ", " << v.name << ": " << apart
                    << " of " << pixels << " sampled pixels apart";
            }
        }
    }
}

}  // namespace
}  // namespace game::map
