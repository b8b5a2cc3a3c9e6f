/*
 * Turns decoded pixels into levels ready for upload, premultiplying before the smaller levels are
 * built so that they derive from premultiplied colour.
 */
#include "engine/render/texture_texels.hpp"

#include <utility>

namespace engine {

void premultiplyAlpha(std::uint8_t* rgba, std::size_t texels) {
    for (std::size_t i = 0; i < texels; ++i) {
        std::uint8_t* t = rgba + 4 * i;
        const unsigned a = t[3];
        // Adding 127 rounds to the nearest: 201 at alpha 128 gives (25728 + 127) / 255 = 101.
        for (int c = 0; c < 3; ++c)
            t[c] = static_cast<std::uint8_t>((t[c] * a + 127) / 255);  // c itself for a = 255
    }
}

TextureTexels prepareTexels(int width, int height, TextureFormat format,
                            std::vector<std::uint8_t> pixels, bool mipmaps) {
    TextureTexels out;
    out.format = format;
    // Taken now, since the move into levels[0] empties `pixels`.
    const bool hasPixels = !pixels.empty();
    if (hasPixels && format == TextureFormat::Rgba8)
        premultiplyAlpha(pixels.data(), pixels.size() / 4);
    out.levels.push_back({width, height, std::move(pixels)});
    if (hasPixels && mipmaps) {
        // Reads levels[0], which holds the pixels by now.
        std::vector<MipLevel> smaller =
            buildMipChain(out.levels[0].texels.data(), width, height, bytesPerTexel(format));
        for (MipLevel& level : smaller)
            out.levels.push_back(std::move(level));
    }
    return out;
}

}  // namespace engine
