/*
 * Checks parseHexColor from both sides: texts that must give a colour with its channels scaled to
 * 0..1, and texts for which the optional must come back empty.
 */
#include <gtest/gtest.h>

#include "engine/render/hex_color.hpp"

namespace engine {
namespace {

TEST(HexColor, ReadsSixAndEightDigitsWithOrWithoutTheHash) {
    const struct {
        const char* text;
        glm::vec4 expected;
    } cases[] = {
        {"#ff0000", {1.0f, 0.0f, 0.0f, 1.0f}},
        {"00FF00", {0.0f, 1.0f, 0.0f, 1.0f}},
        {"#0000ff80", {0.0f, 0.0f, 1.0f, 128.0f / 255.0f}},
        {"#51b579", {81.0f / 255.0f, 181.0f / 255.0f, 121.0f / 255.0f, 1.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto color = parseHexColor(c.text);
        // An assertion, because the loop below dereferences the optional.
        ASSERT_TRUE(color.has_value());
        // A channel is its byte over 255, so 0x51 gives 81 / 255, about 0.318; the tolerance
        // leaves room for float rounding.
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR((*color)[i], c.expected[i], 1e-6f);
    }
}

TEST(HexColor, RefusesWrongLengthsAndNonHexDigits) {
    for (const char* text : {"", "#", "#fff", "#fffff", "#fffffff", "#fffffffff", "#ggffff",
                             "##ffffff", "#ff ff00", "0x00ff00"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parseHexColor(text).has_value());
    }
}

}  // namespace
}  // namespace engine
