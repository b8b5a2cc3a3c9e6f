/*
 * Shrinks an 8-bit image level by level with a separable two-tap filter in integer arithmetic. For
 * each axis taps() works out which two source texels an output texel blends and how strongly.
 * halveLevel() narrows every source row with filterAcross(), then blends pairs of narrowed rows
 * with filterDown(). buildMipChain() feeds each result back in as the next source. Both passes
 * round to 8 bits, so swapping their order could change the bytes.
 */
#include "engine/render/mip_chain.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {

// Where each texel of a side of `to` texels samples a side of `from`: the first of its two
// source texels (the second is the next one, both clamped to the edge) and the weight of the
// second in 1/256.
struct Tap {
    int first = 0;
    int second = 0;
    unsigned weight = 0;
};

std::vector<Tap> taps(int from, int to) {
    std::vector<Tap> out(static_cast<std::size_t>(to));
    for (int i = 0; i < to; ++i) {
        const double u = (i + 0.5) * from / to - 0.5;
        int first = static_cast<int>(std::floor(u));
        auto weight = static_cast<unsigned>(std::lround((u - first) * 256.0));
        // A fraction of 511/512 or more rounds up to 256, which is the next texel alone; this
        // keeps weights within 0 to 255.
        if (weight == 256) {
            ++first;
            weight = 0;
        }
        out[static_cast<std::size_t>(i)] = {std::clamp(first, 0, from - 1),
                                            std::clamp(first + 1, 0, from - 1), weight};
    }
    return out;
}

// 16-bit arithmetic is enough (255 * 256 + 128 < 65536), which lets the compiler filter many
// texels at once.
inline std::uint8_t lerp(std::uint16_t a, std::uint16_t b, std::uint16_t weight) {
    // Adding 128 rounds to nearest: 10 and 20 at weight 64 give 3328 >> 8 = 13. The inputs must be
    // 8-bit values for the sum to fit.
    return static_cast<std::uint8_t>(
        static_cast<std::uint16_t>(a * (256 - weight) + b * weight + 128) >> 8);
}

// Two texels halfway, as lerp(a, b, 128) gives it: the case of every even side.
inline std::uint8_t half(std::uint16_t a, std::uint16_t b) {
    // 10 and 13 give 24 >> 1 = 12, the same as 3072 >> 8 in lerp().
    return static_cast<std::uint8_t>((a + b + 1) >> 1);
}

void filterAcross(const std::uint8_t* in, int width, const std::vector<Tap>& across,
                  std::size_t channels, std::uint8_t* out) {
    // On an even side each tap is texels 2i and 2i + 1 at weight 128, so the table need not be
    // read. A width of 1 stays 1 and takes the general path below.
    if (static_cast<std::size_t>(width) == 2 * across.size()) {
        for (std::size_t texel = 0; texel < across.size(); ++texel) {
            const std::uint8_t* a = in + 2 * texel * channels;
            for (std::size_t k = 0; k < channels; ++k)
                out[texel * channels + k] = half(a[k], a[channels + k]);
        }
        return;
    }
    for (const Tap& tap : across) {
        const std::uint8_t* a = in + channels * static_cast<std::size_t>(tap.first);
        const std::uint8_t* b = in + channels * static_cast<std::size_t>(tap.second);
        for (std::size_t k = 0; k < channels; ++k)
            *out++ = lerp(a[k], b[k], static_cast<std::uint16_t>(tap.weight));
    }
}

// `weight` is the share of row b. Both pointers may be the same row, as they are for a source one
// texel high.
void filterDown(const std::uint8_t* a, const std::uint8_t* b, std::size_t n, unsigned weight,
                std::uint8_t* out) {
    if (weight == 128) {
        for (std::size_t i = 0; i < n; ++i)
            out[i] = half(a[i], b[i]);
        return;
    }
    const auto w = static_cast<std::uint16_t>(weight);
    for (std::size_t i = 0; i < n; ++i)
        out[i] = lerp(a[i], b[i], w);
}

}  // namespace

// `texels` must hold width * height * channels bytes with no padding between rows, since row
// offsets are computed from the width alone.
MipLevel halveLevel(const std::uint8_t* texels, int width, int height, int channels) {
    assert(width > 0 && height > 0 && channels >= 1 && channels <= 4 &&
           "a level needs a size and 1 to 4 bytes per texel");
    MipLevel out;
    out.width = std::max(width / 2, 1);
    out.height = std::max(height / 2, 1);
    const auto across = taps(width, out.width);
    const auto down = taps(height, out.height);
    const auto c = static_cast<std::size_t>(channels);
    const std::size_t sourceRow = static_cast<std::size_t>(width) * c;
    const std::size_t row = static_cast<std::size_t>(out.width) * c;
    // Every source row that a texel reads, filtered across once.
    std::vector<std::uint8_t> narrow(static_cast<std::size_t>(height) * row);
    for (int y = 0; y < height; ++y) {
        filterAcross(texels + sourceRow * static_cast<std::size_t>(y), width, across, c,
                     narrow.data() + row * static_cast<std::size_t>(y));
    }
    out.texels.resize(static_cast<std::size_t>(out.height) * row);
    for (std::size_t y = 0; y < down.size(); ++y) {
        const Tap& tap = down[y];
        filterDown(narrow.data() + row * static_cast<std::size_t>(tap.first),
                   narrow.data() + row * static_cast<std::size_t>(tap.second), row, tap.weight,
                   out.texels.data() + row * y);
    }
    return out;
}

// The longer side decides: 5 x 3 goes 5, 2, 1 and gives 3, one more than buildMipChain() returns,
// as that leaves out the first level.
int mipLevelCount(int width, int height) {
    int levels = 1;
    for (int side = std::max(width, height); side > 1; side /= 2)
        ++levels;
    return levels;
}

std::vector<MipLevel> buildMipChain(const std::uint8_t* texels, int width, int height,
                                    int channels) {
    std::vector<MipLevel> levels;
    // A 1 x 1 image gives an empty list. In a long strip the short side stays at 1 while the other
    // goes on halving.
    while (width > 1 || height > 1) {
        levels.push_back(halveLevel(texels, width, height, channels));
        // Taken from the stored level, whose buffer must stay alive while the next one is computed
        // from it.
        texels = levels.back().texels.data();
        width = levels.back().width;
        height = levels.back().height;
    }
    return levels;
}

}  // namespace engine
