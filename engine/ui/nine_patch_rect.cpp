/*
 * Draws one picture as a frame that fits the control's box: the setters fill a texture reference,
 * and draw looks it up through the UI each time before handing region and margins to the canvas.
 */
#include "engine/ui/nine_patch_rect.hpp"

#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_root.hpp"

namespace engine {

NinePatchRect::NinePatchRect(std::string name) : Control(std::move(name)) {}

void NinePatchRect::setTexture(TextureId texture, glm::vec2 textureSize) {
    picture_.set(texture, textureSize);
}

void NinePatchRect::setTexturePath(std::string path) {
    picture_.setPath(std::move(path));
}

glm::vec2 NinePatchRect::contentMinimumSize() const {
    return {margins_.left + margins_.right, margins_.top + margins_.bottom};
}

void NinePatchRect::draw(UiCanvas& canvas) {
    const UiTexture shown = picture_.get(ui());
    // With no path set, an id of 0 is still drawn.
    if (shown.id == 0 && !picture_.path().empty()) {
        return;
    }
    const Rect2 region =
        region_.size.x > 0.0f && region_.size.y > 0.0f ? region_ : Rect2{{0.0f, 0.0f}, shown.size};
    canvas.ninePatch({{0.0f, 0.0f}, size()}, shown.id, shown.size, region, margins_, margins_,
                     color_, drawCenter_);
}

}  // namespace engine
