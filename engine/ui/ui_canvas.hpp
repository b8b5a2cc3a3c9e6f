#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/draw_list_2d.hpp"
#include "engine/text/font.hpp"
#include "engine/text/glyph_atlas.hpp"
#include "engine/text/text_layout.hpp"
#include "engine/ui/style_box.hpp"
#include "engine/ui/ui_types.hpp"

namespace engine {

// The textures the canvas draws its shapes with; 0 draws plain white quads (no renderer).
struct UiShapeTextures {
    TextureId round = 0;   // a disc's coverage: the corners of rounded boxes
    TextureId shadow = 0;  // a soft falloff: the corners and edges of shadows
    int roundSize = 1;     // texels across
    int roundRadius = 0;   // texels of the disc's radius: the corner part of the nine-patch
    int shadowSize = 1;
};

// Draws one control in its own units into the frame's draw list: every shape goes through the
// control's transform to window pixels and is multiplied by its inherited colour.
class UiCanvas {
  public:
    UiCanvas(DrawList2D& list, GlyphAtlas& atlas, const UiShapeTextures& shapes);

    // Set by the UI root for each control before it draws.
    void setTransform(const glm::mat3& toWindow) { transform_ = toWindow; }
    const glm::mat3& transform() const { return transform_; }
    void setModulate(glm::vec4 color) { modulate_ = color; }
    glm::vec4 modulate() const { return modulate_; }
    // Window pixels per local unit (the geometric mean of the two axes).
    float pixelScale() const;

    glm::vec2 toWindow(glm::vec2 local) const;
    void rect(Rect2 r, glm::vec4 color, TextureId texture = 0,
              glm::vec4 uv = glm::vec4{0.0f, 0.0f, 1.0f, 1.0f}, bool alphaMask = false);
    // `region` and `textureMargins` in texels of a texture `textureSize` texels big; the
    // border parts are drawn `drawMargins` units wide and the middle stretched.
    void ninePatch(Rect2 r, TextureId texture, glm::vec2 textureSize, Rect2 region,
                   Margins textureMargins, Margins drawMargins, glm::vec4 color,
                   bool drawCenter = true, bool alphaMask = false);
    void roundedRect(Rect2 r, glm::vec4 color, float radius);
    void shadow(Rect2 r, glm::vec4 color, float size, float radius);
    void styleBox(const StyleBox& style, Rect2 r);
    void line(glm::vec2 from, glm::vec2 to, float width, glm::vec4 color);
    // One laid-out line of text with its baseline starting at `baseline`.
    void textLine(const TextLayout& layout, std::size_t line, const Font& font, glm::vec2 baseline,
                  glm::vec4 color);

    // Clips to a local rectangle (its bound in window pixels when the control is rotated).
    void pushClip(Rect2 r);
    void popClip();

    DrawList2D& list() { return list_; }

  private:
    DrawList2D& list_;
    GlyphAtlas& atlas_;
    const UiShapeTextures& shapes_;
    glm::mat3 transform_{1.0f};
    glm::vec4 modulate_{1.0f};
};

}  // namespace engine
