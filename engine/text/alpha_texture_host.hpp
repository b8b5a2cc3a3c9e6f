#pragma once

#include <cstdint>

#include "engine/render/draw_list_2d.hpp"

namespace engine {

// Where the glyph atlas puts its pages: single-channel textures made and updated by the
// renderer. The atlas never draws; it only needs somewhere to keep its pixels on the GPU.
class AlphaTextureHost {
public:
    virtual ~AlphaTextureHost() = default;
    // A texture of one coverage byte per texel, all zero.
    virtual TextureId createAlphaTexture(int width, int height) = 0;
    virtual void updateAlphaTexture(TextureId texture, int x, int y, int width, int height,
                                    const std::uint8_t* pixels, int stride) = 0;
    virtual void destroyTexture(TextureId texture) = 0;
};

}  // namespace engine
