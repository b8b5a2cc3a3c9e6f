/*
 * Passes the UI's single-channel texture requests on to the renderer, packing pixel rows that are
 * spaced wider than the updated rectangle.
 */
#include "engine/ui/renderer_texture_host.hpp"

#include <algorithm>

namespace engine {

TextureId RendererTextureHost::createAlphaTexture(int width, int height) {
    // Zeroed, so texels that have not been updated yet read as empty.
    const std::vector<std::uint8_t> blank(static_cast<std::size_t>(width) * height, 0);
    // Smooth: glyphs and corners are drawn at fractional positions and scales.
    return renderer_.createTexture(width, height, TextureFormat::R8, blank.data(),
                                   TextureOptions{true, false, false});
}

void RendererTextureHost::updateAlphaTexture(TextureId texture, int x, int y, int width, int height,
                                             const std::uint8_t* pixels, int stride) {
    // Rows already lie end to end here, so the caller's pixels need no copy.
    if (stride == width) {
        renderer_.updateTexture(texture, x, y, width, height, pixels);
        return;
    }
    // The renderer takes tightly packed rows.
    packed_.resize(static_cast<std::size_t>(width) * height);
    for (int row = 0; row < height; ++row) {
        // With width 3 and stride 8, row 2 is read from offset 16 and written at offset 6.
        std::copy_n(pixels + static_cast<std::ptrdiff_t>(row) * stride, width,
                    packed_.begin() + static_cast<std::ptrdiff_t>(row) * width);
    }
    renderer_.updateTexture(texture, x, y, width, height, packed_.data());
}

void RendererTextureHost::destroyTexture(TextureId texture) {
    renderer_.destroyTexture(texture);
}

}  // namespace engine
