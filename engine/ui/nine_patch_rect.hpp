#pragma once

#include <string>

#include "engine/render/draw_list_2d.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/ui_texture_ref.hpp"

namespace engine {

// A picture stretched by its middle: the border strips (margins, in texels) keep their size
// and the corners are never stretched, so a small picture frames a box of any size.
class NinePatchRect : public Control {
  public:
    explicit NinePatchRect(std::string name = "NinePatchRect");
    const char* typeName() const override { return "NinePatchRect"; }

    void setTexture(TextureId texture, glm::vec2 textureSize);
    void setTexturePath(std::string path);
    const std::string& texturePath() const { return picture_.path(); }
    void setRegion(Rect2 region) { region_ = region; }
    void setPatchMargins(Margins margins) { margins_ = margins; }
    Margins patchMargins() const { return margins_; }
    void setDrawCenter(bool on) { drawCenter_ = on; }
    void setColor(glm::vec4 color) { color_ = color; }

  protected:
    glm::vec2 contentMinimumSize() const override;
    void draw(UiCanvas& canvas) override;

  private:
    UiTextureRef picture_;
    Rect2 region_{};
    Margins margins_{};
    bool drawCenter_ = true;
    glm::vec4 color_{1.0f};
};

}  // namespace engine
