#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/mip_chain.hpp"

namespace engine {

// R8: one channel, sampled as red (glyph coverage). Grey8: one byte per texel, sampled as an
// opaque grey (r = g = b, a = 1), a quarter of the memory of the same picture in RGBA.
// RgbMask8 and GreyMask8: an opaque picture with a mask of its own in alpha (a second picture
// that a shader reads with the colour in one texture read), so never premultiplied; GreyMask8
// holds two bytes per texel, grey then mask, sampled as (grey, grey, grey, mask).
enum class TextureFormat { Rgba8, R8, Grey8, RgbMask8, GreyMask8 };

// A texture's texels as a backend uploads them: RGBA with its colour premultiplied by alpha,
// and for a mipmapped texture every level down to 1 x 1. levels[0] has the texture's size;
// without texels it stands for the size alone.
struct TextureTexels {
    TextureFormat format = TextureFormat::Rgba8;
    std::vector<MipLevel> levels;

    int width() const { return levels.empty() ? 0 : levels.front().width; }
    int height() const { return levels.empty() ? 0 : levels.front().height; }
};

inline int bytesPerTexel(TextureFormat format) {
    switch (format) {
        case TextureFormat::Rgba8:
        case TextureFormat::RgbMask8:
            return 4;
        case TextureFormat::GreyMask8:
            return 2;
        case TextureFormat::R8:
        case TextureFormat::Grey8:
            break;
    }
    return 1;
}

// Multiplies colour by alpha in place; opaque texels stay as they are. Filtering premultiplied
// texels keeps the colour of a soft edge: straight ones blend in the black of the transparent
// texels beside it and draw a dark halo.
void premultiplyAlpha(std::uint8_t* rgba, std::size_t texels);

// Tightly packed rows, top row first (empty for the size alone), made ready for upload: the
// slow part of making a texture, safe on any thread, so that it can run beside the frame.
TextureTexels prepareTexels(int width, int height, TextureFormat format,
                            std::vector<std::uint8_t> pixels, bool mipmaps);

}  // namespace engine
