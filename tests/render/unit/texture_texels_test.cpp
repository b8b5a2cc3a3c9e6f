#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/render/compact_texels.hpp"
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

// A picture of flat areas and noise, of odd sizes, large enough that its first level is cut
// into several bands: every level comes back exactly, whether one thread unpacks or four.
TEST(CompactTexels, GivesBackExactlyTheTexelsItPacked) {
    const struct {
        const char* what;
        TextureFormat format;
        int width, height;
        bool mipmaps;
    } cases[] = {{"RGBA with levels", TextureFormat::Rgba8, 601, 1207, true},
                 {"grey, one level", TextureFormat::Grey8, 1999, 1001, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(c.width) * c.height *
                                         bytesPerTexel(c.format));
        std::uint32_t noise = 12345;
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            noise = noise * 1103515245u + 12345u;
            pixels[i] = (i / 4096) % 3 == 0 ? static_cast<std::uint8_t>(noise >> 24) : 77;
        }
        const TextureTexels texels = prepareTexels(c.width, c.height, c.format, pixels, c.mipmaps);
        const CompactTexels packed = CompactTexels::pack(texels);
        EXPECT_LT(packed.size(), pixels.size());
        for (unsigned threads : {1u, 4u}) {
            SCOPED_TRACE(threads);
            TextureTexels back = packed.sizes();
            ASSERT_EQ(back.levels.size(), texels.levels.size());
            EXPECT_EQ(back.format, c.format);
            std::vector<std::vector<int>> seen(back.levels.size());
            for (std::size_t l = 0; l < back.levels.size(); ++l) {
                MipLevel& level = back.levels[l];
                EXPECT_EQ(level.width, texels.levels[l].width);
                EXPECT_EQ(level.height, texels.levels[l].height);
                EXPECT_TRUE(level.texels.empty());
                level.texels.resize(texels.levels[l].texels.size());
                seen[l].resize(static_cast<std::size_t>(level.height));
            }
            int bands = 0;
            packed.unpackInto(threads, [&](int l, int y, int rows, const std::uint8_t* band) {
                ++bands;
                MipLevel& level = back.levels[static_cast<std::size_t>(l)];
                const std::size_t row =
                    static_cast<std::size_t>(level.width) * bytesPerTexel(c.format);
                std::copy_n(band, row * rows, level.texels.begin() + row * y);
                for (int r = y; r < y + rows; ++r)
                    ++seen[static_cast<std::size_t>(l)][static_cast<std::size_t>(r)];
            });
            EXPECT_GT(bands, static_cast<int>(texels.levels.size()));  // level 0 came in bands
            for (std::size_t l = 0; l < back.levels.size(); ++l) {
                EXPECT_EQ(back.levels[l].texels, texels.levels[l].texels) << "level " << l;
                EXPECT_TRUE(
                    std::all_of(seen[l].begin(), seen[l].end(), [](int n) { return n == 1; }))
                    << "every row once, level " << l;
            }
        }
    }
}

// A caller that fails while taking a band stops the unpacking, with its own error, and leaves
// no thread behind.
TEST(CompactTexels, AFailingCallerStopsTheUnpacking) {
    const TextureTexels texels = prepareTexels(1024, 1024, TextureFormat::Rgba8,
                                               std::vector<std::uint8_t>(1024 * 1024 * 4, 9), true);
    const CompactTexels packed = CompactTexels::pack(texels);
    int calls = 0;
    EXPECT_THROW(packed.unpackInto(4,
                                   [&](int, int, int, const std::uint8_t*) {
                                       if (++calls == 2)
                                           throw std::invalid_argument("full");
                                   }),
                 std::invalid_argument);
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace engine
