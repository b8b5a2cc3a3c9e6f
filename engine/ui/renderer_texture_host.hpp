#pragma once

#include <vector>

#include "engine/render/renderer.hpp"
#include "engine/text/glyph_atlas.hpp"

namespace engine {

// Keeps the UI's glyph pages and shape textures in a renderer as single-channel textures.
// Must outlive the UiRoot it is given to, and not outlive the renderer.
class RendererTextureHost : public AlphaTextureHost {
  public:
    explicit RendererTextureHost(Renderer& renderer) : renderer_(renderer) {}

    TextureId createAlphaTexture(int width, int height) override;
    void updateAlphaTexture(TextureId texture, int x, int y, int width, int height,
                            const std::uint8_t* pixels, int stride) override;
    void destroyTexture(TextureId texture) override;

  private:
    Renderer& renderer_;
    std::vector<std::uint8_t> packed_;
};

}  // namespace engine
