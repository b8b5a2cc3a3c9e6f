#include <gtest/gtest.h>

#include <vector>

#include "engine/render/texture_texels.hpp"

namespace engine {
namespace {

using Texels = std::vector<std::uint8_t>;

// An even side halves by 2 x 2 blocks, averaged across then down with each half rounded up, as a
// GPU blit does it: a plain rounded average of the four would give other values.
TEST(MipChain, EvenSidesAverageBlocksRoundingEachStep) {
    const struct {
        Texels block;  // top-left, top-right, bottom-left, bottom-right
        std::uint8_t expected;
    } cases[] = {
        // (0+1+1)/2 = 1 across the top, (0+0+1)/2 = 0 across the bottom, (1+0+1)/2 = 1 down
        {{0, 1, 0, 0}, 1},           {{0, 0, 0, 1}, 1},
        {{10, 20, 30, 40}, 25},      {{245, 109, 78, 185}, 155},  // 154.25 averaged plainly
        {{255, 255, 255, 255}, 255},
    };
    for (const auto& c : cases) {
        const MipLevel half = halveLevel(c.block.data(), 2, 2, 1);
        ASSERT_EQ(half.width, 1);
        ASSERT_EQ(half.height, 1);
        EXPECT_EQ(half.texels[0], c.expected) << int(c.block[0]) << " " << int(c.block[1]);
    }
}

// An odd side does not split into pairs: each texel samples between two texels at its centre's
// place in the larger level, so the weights drift across the side.
TEST(MipChain, OddSidesSampleAtEachTexelsCentre) {
    const Texels five = {0, 0, 0, 0, 255};  // 5 -> 2: samples at 0.75 and 3.25
    const MipLevel two = halveLevel(five.data(), 5, 1, 1);
    EXPECT_EQ(two.texels, (Texels{0, 64}));
    const Texels three = {0, 0, 255};  // 3 -> 1: the middle texel alone
    EXPECT_EQ(halveLevel(three.data(), 3, 1, 1).texels, (Texels{0}));
}

TEST(MipChain, GoesDownToOneTexelNeverBelowOneOnASide) {
    const Texels pixels(5 * 12, 7);
    const auto chain = buildMipChain(pixels.data(), 5, 12, 1);
    std::vector<std::pair<int, int>> sizes;
    for (const MipLevel& level : chain) {
        sizes.emplace_back(level.width, level.height);
        EXPECT_EQ(level.texels, Texels(static_cast<std::size_t>(level.width) * level.height, 7));
    }
    EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{2, 6}, {1, 3}, {1, 1}}));
    EXPECT_EQ(mipLevelCount(5, 12), 4);
    EXPECT_TRUE(buildMipChain(pixels.data(), 1, 1, 1).empty());
}

// Colour is premultiplied before the levels are made: a transparent white beside an opaque red
// must not lighten the red of the smaller level.
TEST(PrepareTexels, PremultipliesBeforeMakingTheLevels) {
    Texels pixels = {255, 0, 0, 255, 255, 255, 255, 0};
    const TextureTexels texels = prepareTexels(2, 1, TextureFormat::Rgba8, pixels, true);
    ASSERT_EQ(texels.levels.size(), 2u);
    EXPECT_EQ(texels.levels[0].texels, (Texels{255, 0, 0, 255, 0, 0, 0, 0}));
    EXPECT_EQ(texels.levels[1].texels, (Texels{128, 0, 0, 128}));
}

TEST(PrepareTexels, GreyStaysAsItIsAndSizeAloneMakesNoLevels) {
    const TextureTexels grey = prepareTexels(2, 2, TextureFormat::Grey8, {0, 100, 200, 40}, true);
    ASSERT_EQ(grey.levels.size(), 2u);
    EXPECT_EQ(grey.levels[0].texels, (Texels{0, 100, 200, 40}));
    EXPECT_EQ(grey.levels[1].texels, (Texels{85}));  // (50 + 120 + 1) / 2
    const TextureTexels sized = prepareTexels(64, 32, TextureFormat::Rgba8, {}, true);
    ASSERT_EQ(sized.levels.size(), 1u);
    EXPECT_EQ(sized.width(), 64);
    EXPECT_EQ(sized.height(), 32);
    EXPECT_TRUE(sized.levels[0].texels.empty());
}

}  // namespace
}  // namespace engine
