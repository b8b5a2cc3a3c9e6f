#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/gl/gl_objects.hpp"
#include "engine/render/gl/glsl.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

// Draws through OpenGL 3.3 core (or OpenGL ES 3.0: the same calls, another GLSL dialect) into
// the context that is current when it is made; that context must stay current, and alive, for
// the renderer's whole life. The platform's window makes the context.
class GlRenderer : public Renderer {
public:
    explicit GlRenderer(glsl::Dialect dialect = glsl::Dialect::Gl33Core);
    ~GlRenderer() override;

    const char* backendName() const override { return "gl"; }
    std::vector<std::uint8_t> readPixels() override;

    // Builds the material's program now, so that a broken shader is found at start rather
    // than at its first frame. False with the driver's message in `error`.
    bool prepare(const Material& material, std::string* error = nullptr);

protected:
    void onCreateTexture(TextureId id, int width, int height, TextureFormat format,
                         const std::uint8_t* pixels, TextureOptions options) override;
    void onCreatePreparedTexture(TextureId id, const TextureTexels& texels,
                                 TextureOptions options) override;
    void onUpdateTexture(TextureId id, int x, int y, int width, int height, TextureFormat format,
                         const std::uint8_t* pixels) override;
    void onFillTextureLevel(TextureId id, int level, int y, int width, int rows,
                            TextureFormat format, const std::uint8_t* texels) override;
    void onDestroyTexture(TextureId id) override;
    std::unique_ptr<GpuMesh> onUploadMesh(const MeshData& mesh) override;
    void drawPlan(const FramePlan& plan) override;

private:
    struct GlMesh : GpuMesh {
        gl::VertexArray vertexArray;
        gl::Buffer vertices;
        gl::Buffer indices;
        // 16-bit where the vertices allow it: half the index memory (the driver's copy).
        GLenum indexType = GL_UNSIGNED_INT;
        std::size_t indexSize = sizeof(std::uint32_t);
    };
    struct GlTexture {
        gl::Texture texture;
        bool mipmaps = false;
    };
    struct ProgramInfo {
        gl::Program program;
        std::vector<GLint> paramLocations;  // parallel to the shader's params
        GLint model = -1;
        GLint viewProjection = -1;
        GLint normalMatrix = -1;
        GLint viewport = -1;
        GLint texture = -1;
        GLint alphaMask = -1;
        GLint origin = -1;
        GLint scale = -1;
        std::string error;  // non-empty: the build failed
    };

    ProgramInfo& programFor(const Shader& shader);
    // The program to draw a material with: its own, or the stage's plain one when its own
    // does not build (logged once).
    const ProgramInfo& usableProgram(const Material*& material, ShaderStage stage);
    void uploadParams(const ProgramInfo& program, const Material& material);
    void bindTexture(int unit, TextureId id);
    void drawCanvas(const DrawList2D& canvas, glm::ivec2 viewport);
    void releaseSamplerBindings();
    // The texels as the driver takes them: grey ones as RGBA where it has no swizzle (in
    // converted_, valid until the next call).
    const std::uint8_t* texelsOf(TextureFormat format, const std::uint8_t* texels, int count);

    glsl::Dialect dialect_;
    // Immutable storage (GL 4.2, GLES 3.0, or the extension on a 3.3 context).
    bool textureStorage_ = false;
    // The driver rasterises on threads of its own what this thread has binned, from a flush on.
    bool flushInParts_ = false;
    // No texture swizzle (WebGL 2): grey textures are stored as RGBA.
    bool greyAsRgba_ = false;
    std::vector<std::uint8_t> converted_;
    std::map<std::uint64_t, ProgramInfo> programs_;
    std::set<std::uint64_t> reportedFailures_;
    std::map<TextureId, GlTexture> textures_;
    gl::Texture white_;
    std::shared_ptr<Material> canvasMaterial_;
    gl::VertexArray canvasArray_;
    gl::Buffer canvasVertices_;
    gl::Buffer canvasIndices_;
    gl::VertexArray lineArray_;
    // No attributes: for a draw that only updates the driver's bindings.
    gl::VertexArray emptyArray_;
    gl::Buffer lineVertices_;
    gl::Program lineProgram_;
    GLint lineViewProjection_ = -1;
};

}  // namespace engine
