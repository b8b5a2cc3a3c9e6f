#pragma once

#include <string>

#include "engine/render/draw_list_2d.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/ui_texture_ref.hpp"

namespace engine {

// A picture: a whole texture or one region of it (an atlas frame, in texels), given by the
// renderer's id or by a resource path that the UI looks up.
class TextureRect : public Control {
  public:
    enum class Stretch {
        Scale,               // fills the rectangle, proportions lost
        KeepAspectCentered,  // as large as fits, centred
        KeepAspectCovered,   // covers the rectangle, centred, cut at the edges
        Tile,                // repeated at its own size from the top-left corner
        Keep,                // its own size at the top-left corner
    };

    explicit TextureRect(std::string name = "TextureRect");
    const char* typeName() const override { return "TextureRect"; }

    void setTexture(TextureId texture, glm::vec2 textureSize);
    void setTexturePath(std::string path);
    const std::string& texturePath() const { return picture_.path(); }
    TextureId texture() const;
    glm::vec2 textureSize() const;
    // Zero size: the whole texture.
    void setRegion(Rect2 region) { region_ = region; }
    Rect2 region() const { return region_; }
    // The region in use, in texels.
    Rect2 effectiveRegion() const;

    void setStretch(Stretch stretch) { stretch_ = stretch; }
    Stretch stretch() const { return stretch_; }
    // Without expand, the picture's own size (one texel a unit) is the minimum size.
    void setExpand(bool expand) { expand_ = expand; }
    void setFlip(bool horizontal, bool vertical) {
        flipH_ = horizontal;
        flipV_ = vertical;
    }
    void setColor(glm::vec4 color) { color_ = color; }

    // Where the picture is drawn inside the control, in its units (before clipping for Cover).
    Rect2 drawnRect() const;

  protected:
    glm::vec2 contentMinimumSize() const override;
    void draw(UiCanvas& canvas) override;

  private:
    UiTexture picture() const { return picture_.get(ui()); }

    mutable UiTextureRef picture_;
    Rect2 region_{};
    Stretch stretch_ = Stretch::Scale;
    bool expand_ = true;
    bool flipH_ = false;
    bool flipV_ = false;
    glm::vec4 color_{1.0f};
};

}  // namespace engine
