#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// One smaller copy of a texture: tightly packed rows, top row first.
struct MipLevel {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> texels;
};

// The levels below a texture's first, each half the size of the one above (rounded down, never
// below 1) down to 1 x 1, made on the processor so that any thread can make them. Each texel is
// the bilinear sample of the level above at the texel's centre, filtered across then down with
// weights and each step rounded to 1/256, which is how an 8-bit GPU blit halves a level: where a
// side is even that is the average of a 2 x 2 block, where it is odd the samples drift across
// the level as the driver's did. `channels` bytes per texel (1 to 4), filtered alike.
std::vector<MipLevel> buildMipChain(const std::uint8_t* texels, int width, int height,
                                    int channels);

// The levels of a full chain for a first level of that size, the first included.
int mipLevelCount(int width, int height);

// The next level down from a `width` x `height` one.
MipLevel halveLevel(const std::uint8_t* texels, int width, int height, int channels);

}  // namespace engine
