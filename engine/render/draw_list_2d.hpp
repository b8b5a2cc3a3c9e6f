#pragma once

#include <cstdint>
#include <vector>

#include <glm/ext/vector_int4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Material;

// A texture made by a Renderer. 0 is "no texture": a plain white texel.
using TextureId = std::uint32_t;

struct Vertex2D {
    glm::vec2 position;  // window pixels, y down
    glm::vec2 uv;
    glm::vec4 color;  // multiplied with the texel, straight (not premultiplied) alpha
};

// The 2D layer of one frame as plain data: the UI fills it in draw order, a renderer draws it.
// Consecutive quads with the same texture, material and clip share one command.
class DrawList2D {
public:
    struct Command {
        TextureId texture = 0;
        bool textureIsAlphaMask = false;     // single-channel coverage (glyphs): colour × coverage
        const Material* material = nullptr;  // null: the default textured-colour shader
        glm::ivec4 clip{0};                  // x, y, w, h in window pixels; w == 0: no clip
        // Where a custom material's own coordinates start (window pixels) and how many window
        // pixels one of its units spans; shaders see (pixel - materialOrigin) / materialScale.
        glm::vec2 materialOrigin{0.0f};
        float materialScale = 1.0f;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };

    void clear();
    // corners in order top-left, top-right, bottom-right, bottom-left; uv as (u0, v0, u1, v1).
    void addQuad(TextureId texture, const glm::vec2 corners[4], glm::vec4 uv, glm::vec4 color,
                 bool textureIsAlphaMask = false);
    void addLine(glm::vec2 from, glm::vec2 to, float width, glm::vec4 color);
    void pushClip(glm::ivec4 rect);  // intersected with the enclosing clip
    void popClip();
    void setMaterial(const Material* material);  // until the next setMaterial(nullptr)
    // The same, with the material's coordinate space: its (0, 0) at `origin` (window pixels) and
    // one of its units `scale` window pixels wide, e.g. a control's top-left and the layout scale.
    void setMaterial(const Material* material, glm::vec2 origin, float scale = 1.0f);

    // The clip that quads added now get: w == 0 means no clip, unless everything is clipped away
    // (nested clips that do not overlap), when quads are dropped.
    glm::ivec4 currentClip() const;
    bool clippedAway() const;
    std::size_t quadCount() const { return indices_.size() / 6; }

    const std::vector<Vertex2D>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<Command>& commands() const { return commands_; }

private:
    Command& commandFor(TextureId texture, bool alphaMask);

    std::vector<Vertex2D> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Command> commands_;
    std::vector<glm::ivec4> clipStack_;
    const Material* material_ = nullptr;
    glm::vec2 materialOrigin_{0.0f};
    float materialScale_ = 1.0f;
};

}  // namespace engine
