/*
 * Implements the backend hooks of Renderer without a graphics API: texture uploads only add to a
 * byte counter, a mesh upload yields an empty handle, and a frame plan is walked just to resolve
 * textures. The base class checks sizes before it calls these hooks, so width and height are
 * positive here.
 */
#include "engine/render/null/null_renderer.hpp"

namespace engine {

std::vector<std::uint8_t> NullRenderer::readPixels() {
    const glm::ivec2 size = viewportSize();
    // The first factor is cast so that the whole product is computed in size_t and not in int.
    return std::vector<std::uint8_t>(static_cast<std::size_t>(size.x) * size.y * 4, 0);
}

void NullRenderer::onCreateTexture(TextureId, int width, int height, TextureFormat format,
                                   const std::uint8_t* pixels, TextureOptions) {
    // Null pixels give a texture its size alone, so they add nothing; 4x2 texels of Rgba8 add 32.
    if (pixels != nullptr)
        textureBytes_ += static_cast<std::size_t>(width) * height *
                         static_cast<std::size_t>(bytesPerTexel(format));
}

void NullRenderer::onUpdateTexture(TextureId, int, int, int width, int height, TextureFormat format,
                                   const std::uint8_t*) {
    textureBytes_ +=
        static_cast<std::size_t>(width) * height * static_cast<std::size_t>(bytesPerTexel(format));
}

std::unique_ptr<Renderer::GpuMesh> NullRenderer::onUploadMesh(const MeshData&) {
    return std::make_unique<GpuMesh>();
}

void NullRenderer::drawPlan(const FramePlan& plan) {
    // Texture parameters are resolved as a real backend would, so that missing files are
    // reported headless too.
    for (const DrawItem& item : plan.items) {
        if (!item.newMaterial)
            continue;
        for (const ParamValue& value : item.material->values()) {
            if (const auto* texture = std::get_if<TextureRef>(&value))
                resolveTexture(*texture);
        }
    }
}

}  // namespace engine
