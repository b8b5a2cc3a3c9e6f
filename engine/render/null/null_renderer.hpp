#pragma once

#include "engine/render/renderer.hpp"

namespace engine {

// Keeps the renderer's whole bookkeeping (textures and their sizes, uploaded meshes, what each
// frame would draw) and draws nothing: for the headless driver and for tests.
class NullRenderer : public Renderer {
public:
    const char* backendName() const override { return "null"; }
    // A blank (all zero) image of the viewport's size.
    std::vector<std::uint8_t> readPixels() override;

    // Pixels handed over by texture creation and updates, for tests of what the UI uploads.
    std::size_t textureBytesReceived() const { return textureBytes_; }

protected:
    void onCreateTexture(TextureId id, int width, int height, TextureFormat format,
                         const std::uint8_t* pixels, TextureOptions options) override;
    void onUpdateTexture(TextureId id, int x, int y, int width, int height, TextureFormat format,
                         const std::uint8_t* pixels) override;
    void onDestroyTexture(TextureId) override {}
    std::unique_ptr<GpuMesh> onUploadMesh(const MeshData& mesh) override;
    void drawPlan(const FramePlan& plan) override;

private:
    std::size_t textureBytes_ = 0;
};

}  // namespace engine
