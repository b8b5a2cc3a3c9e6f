#pragma once

#include <cstdint>
#include <vector>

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
        bool textureIsAlphaMask = false;  // single-channel coverage (glyphs): colour × coverage
        const Material* material = nullptr;  // null: the default textured-colour shader
        glm::ivec4 clip{0};                  // x, y, w, h in window pixels; w == 0: no clip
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
};

}  // namespace engine
