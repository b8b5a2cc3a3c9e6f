#include "engine/ui/nine_patch_rect.hpp"

#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_root.hpp"

namespace engine {

NinePatchRect::NinePatchRect(std::string name) : Control(std::move(name)) {}

void NinePatchRect::setTexture(TextureId texture, glm::vec2 textureSize) {
    texture_ = texture;
    textureSize_ = textureSize;
    path_.clear();
    resolved_ = true;
}

void NinePatchRect::setTexturePath(std::string path) {
    path_ = std::move(path);
    resolved_ = false;
}

void NinePatchRect::resolve() {
    if (resolved_ && path_.empty()) {
        return;
    }
    UiRoot* root = ui();
    // Once the UI has let pictures go, the id looked up before may be gone.
    if (!root || (resolved_ && revision_ == root->textureRevision())) {
        return;
    }
    const UiTexture t = root->texture(path_);
    texture_ = t.id;
    textureSize_ = t.size;
    revision_ = root->textureRevision();
    resolved_ = true;
}

glm::vec2 NinePatchRect::contentMinimumSize() const {
    return {margins_.left + margins_.right, margins_.top + margins_.bottom};
}

void NinePatchRect::draw(UiCanvas& canvas) {
    resolve();
    if (texture_ == 0 && !path_.empty()) {
        return;
    }
    const Rect2 region = region_.size.x > 0.0f && region_.size.y > 0.0f
                             ? region_
                             : Rect2{{0.0f, 0.0f}, textureSize_};
    canvas.ninePatch({{0.0f, 0.0f}, size()}, texture_, textureSize_, region, margins_, margins_,
                     color_, drawCenter_);
}

}  // namespace engine
