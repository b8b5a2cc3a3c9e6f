#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include <glm/ext/vector_int2.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/node.hpp"
#include "engine/io/mesh_data.hpp"
#include "engine/render/draw_list_2d.hpp"
#include "engine/render/material.hpp"
#include "engine/render/texture_texels.hpp"

namespace engine {

class Camera3D;
class Environment;
class MeshInstance3D;
class TextureCache;

struct TextureOptions {
    bool smooth = true;    // linear filtering; false: nearest texel (pixel art, exact atlases)
    bool mipmaps = false;  // for textures seen small (the map from high up)
    bool repeat = false;   // wrap instead of clamping at the edges
};

// What the last frame drew; the same on every backend, so that tools and tests read it alike.
struct RenderStats {
    // In draw order: opaque meshes grouped by shader, then by material.
    std::vector<NodeRef<MeshInstance3D>> visibleInstances;
    int meshDraws = 0;
    int shaderChanges = 0;    // program switches among the meshes
    int materialChanges = 0;  // parameter uploads among the meshes
    int lineSegments = 0;
    int canvasCommands = 0;
    int drawCalls = 0;  // meshes + one for all 3D lines + the 2D commands
    std::size_t meshTriangles = 0;  // triangles of the meshes, at the levels of detail drawn
    glm::vec4 clearColor{0.0f};
    bool hadCamera = false;
};

// Draws one frame: clear to the environment's background, the visible meshes of a scene seen
// by its current camera (opaque, grouped by shader and material to keep state changes low),
// the 3D lines, then a 2D draw list over everything (alpha blended, clipped). The bookkeeping
// (textures, uploaded meshes, what was drawn) lives here so that every backend keeps it alike;
// backends only turn the plan into pixels.
class Renderer {
public:
    Renderer();
    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    virtual const char* backendName() const = 0;

    // Pixels are tightly packed rows, top row first: 4 bytes a texel for Rgba8, 1 for R8.
    TextureId createTexture(int width, int height, TextureFormat format, const std::uint8_t* pixels,
                            TextureOptions options = {});
    // Texels made ahead with prepareTexels(), mipmapped as `options` says.
    TextureId createTexture(const TextureTexels& texels, TextureOptions options);
    void updateTexture(TextureId texture, int x, int y, int width, int height,
                       const std::uint8_t* pixels);
    // Rows [y, y + rows) of one level of a texture made from its levels' sizes alone, as
    // prepared texels (whole rows of that level, colour premultiplied): for one filled band by
    // band. Mip levels are not made again.
    void fillTextureLevel(TextureId texture, int level, int y, int rows,
                          const std::uint8_t* texels);
    void destroyTexture(TextureId texture);
    bool hasTexture(TextureId texture) const;
    // (0, 0) for an unknown texture; (1, 1) for texture 0, the plain white texel.
    glm::ivec2 textureSize(TextureId texture) const;
    TextureFormat textureFormat(TextureId texture) const;
    std::size_t textureCount() const { return textures_.size(); }

    // Texture parameters that name a path are loaded through this cache. Not owned.
    void setTextureCache(TextureCache* cache) { textureCache_ = cache; }

    glm::ivec2 viewportSize() const { return viewport_; }
    void setViewportSize(glm::ivec2 size);
    // Used when the scene holds no Environment.
    void setClearColor(const glm::vec4& color) { clearColor_ = color; }

    // `scene` may be null (2D only) and so may `canvas`. The scene's current camera is given
    // the viewport size first, so its rays and projections match what is drawn. Returns whether
    // the frame was drawn (see setSkipUnchangedFrames).
    bool renderFrame(Node* scene, const DrawList2D* canvas);
    // When on, a frame that would draw exactly what the last drawn one did (the same meshes,
    // places, materials, lines, 2D list, camera and textures) is not drawn again: the picture
    // in the window is still right, and an idle screen costs no drawing. Off by default.
    void setSkipUnchangedFrames(bool skip) { skipUnchanged_ = skip; }
    // The next frame is drawn whatever it holds (a frame to read back).
    void drawNextFrame() { lastDrawn_.reset(); }
    const RenderStats& stats() const { return stats_; }

    // The last frame as RGBA8, top row first, viewport-sized.
    virtual std::vector<std::uint8_t> readPixels() = 0;

    // Meshes with data on the backend; data of a mesh nobody holds any more is freed at the
    // next frame.
    std::size_t uploadedMeshCount() const { return meshes_.size(); }
    // Called with each mesh once the backend holds its data and the renderer has taken what it
    // keeps of it (the chunks' boxes): where this renderer is the mesh's only reader, its owner
    // may let the CPU arrays go here. The renderer reads a mesh's arrays only on uploading it.
    void setMeshUploaded(std::function<void(const MeshData&)> uploaded) {
        meshUploaded_ = std::move(uploaded);
    }

protected:
    struct GpuMesh {
        virtual ~GpuMesh() = default;
    };

    struct DrawItem {
        const MeshInstance3D* node = nullptr;
        const MeshData* mesh = nullptr;
        GpuMesh* gpu = nullptr;
        const Material* material = nullptr;
        glm::mat4 model{1.0f};
        // The runs of the mesh's indices to draw, plan.runs[firstRun, firstRun + runCount):
        // its level of detail for this frame, less the parts of it out of view.
        std::uint32_t firstRun = 0;
        std::uint32_t runCount = 0;
        bool newShader = false;    // the first item of its shader
        bool newMaterial = false;  // the first item of its material
    };

    struct IndexRun {
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };

    struct LineVertex {
        glm::vec3 position;
        glm::vec4 color;
    };

    struct FramePlan {
        glm::ivec2 viewport{1};
        glm::vec4 clearColor{0.0f};
        glm::mat4 view{1.0f};
        glm::mat4 projection{1.0f};
        glm::vec3 eye{0.0f};       // the camera's position
        float focalPixels = 1.0f;  // pixels that one unit spans at a distance of one unit
        std::vector<DrawItem> items;
        std::vector<IndexRun> runs;
        std::vector<LineVertex> lines;  // two per segment
        const DrawList2D* canvas = nullptr;
    };

    virtual void onCreateTexture(TextureId id, int width, int height, TextureFormat format,
                                 const std::uint8_t* pixels, TextureOptions options) = 0;
    // A backend that uploads texels as they come takes prepared ones here; the default hands
    // the first level to onCreateTexture, which suits a backend that ignores pixels.
    virtual void onCreatePreparedTexture(TextureId id, const TextureTexels& texels,
                                         TextureOptions options);
    virtual void onUpdateTexture(TextureId id, int x, int y, int width, int height,
                                 TextureFormat format, const std::uint8_t* pixels) = 0;
    virtual void onFillTextureLevel(TextureId id, int level, int y, int width, int rows,
                                    TextureFormat format, const std::uint8_t* texels) {
        (void)id, (void)level, (void)y, (void)width, (void)rows, (void)format, (void)texels;
    }
    virtual void onDestroyTexture(TextureId id) = 0;
    virtual std::unique_ptr<GpuMesh> onUploadMesh(const MeshData& mesh) = 0;
    virtual void drawPlan(const FramePlan& plan) = 0;

    // A texture parameter's texture: its id, else its path through the cache; 0 (white) when
    // neither gives one, logged once per path.
    TextureId resolveTexture(const TextureRef& ref);
    // Loads the textures of the plan's materials before anything is drawn.
    void loadTextures(const FramePlan& plan);
    // Drawn on meshes without a material override.
    const Material& defaultMaterial() const { return *defaultMaterial_; }

private:
    // The bookkeeping of a new texture; 0 for a size refused.
    TextureId addTexture(int width, int height, TextureFormat format);

    struct TextureInfo {
        int width = 0;
        int height = 0;
        TextureFormat format = TextureFormat::Rgba8;
    };
    // Consecutive triangles of one level of detail and the box that holds them.
    struct IndexChunk {
        IndexRun run;
        glm::vec3 lo{0.0f};
        glm::vec3 hi{0.0f};
    };
    struct MeshEntry {
        std::weak_ptr<const MeshData> owner;
        std::unique_ptr<GpuMesh> gpu;
        // Per level of detail (one for a mesh without levels): its chunks, or none for a
        // level small enough to be drawn whole.
        std::vector<std::vector<IndexChunk>> chunks;
    };

    MeshEntry& meshEntryFor(const std::shared_ptr<const MeshData>& mesh);
    // Appends to the plan the runs of level `lod` that may be in view; returns how many.
    std::uint32_t addRunsInView(const MeshEntry& entry, const MeshData& mesh, std::size_t lod,
                                const glm::mat4& modelViewProjection, FramePlan& plan);
    // What the frame's walk does with a node.
    enum class NodeKind : std::uint8_t { Other, Mesh, Lines, Environment };
    NodeKind kindOf(const Node& node);
    // Walks the visible tree once: the meshes and lines to draw (when `meshes`), and the first
    // environment.
    void collect(Node* node, bool meshes, const glm::mat4& viewProjection, FramePlan& plan,
                 const Environment*& environment);
    void releaseUnusedMeshes();
    std::uint64_t digest(const FramePlan& plan) const;

    std::map<TextureId, TextureInfo> textures_;
    TextureId nextTexture_ = 1;
    std::map<const MeshData*, MeshEntry> meshes_;
    // Each node type's kind, found by identity: a dynamic_cast that fails compares type names
    // all along the hierarchy, and a map has a thousand nodes that are neither meshes nor lines.
    std::vector<std::pair<const std::type_info*, NodeKind>> nodeKinds_;
    TextureCache* textureCache_ = nullptr;
    std::set<std::string> failedTexturePaths_;
    glm::ivec2 viewport_{1280, 720};
    glm::vec4 clearColor_{0.3f, 0.3f, 0.3f, 1.0f};
    std::shared_ptr<Material> defaultMaterial_;
    RenderStats stats_;
    std::function<void(const MeshData&)> meshUploaded_;
    bool skipUnchanged_ = false;
    // A digest of what the last drawn frame drew, and a count of every change of a texture's
    // texels (a picture that finishes loading changes a frame whose plan stays the same).
    std::optional<std::uint64_t> lastDrawn_;
    std::uint64_t textureChanges_ = 0;
};

}  // namespace engine
