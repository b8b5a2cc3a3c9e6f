/*
 * Keeps a picture's texture and puts off looking up a path until get() has a root; the answer then
 * serves until the root's texture revision changes.
 */
#include "engine/ui/ui_texture_ref.hpp"

namespace engine {

void UiTextureRef::set(TextureId texture, glm::vec2 size) {
    texture_ = {texture, size};
    path_.clear();
    resolved_ = true;
}

void UiTextureRef::setPath(std::string path) {
    path_ = std::move(path);
    resolved_ = false;
}

UiTexture UiTextureRef::get(UiRoot* root) {
    if (root == nullptr || (resolved_ && (path_.empty() || revision_ == root->textureRevision()))) {
        return texture_;
    }
    texture_ = root->texture(path_);
    revision_ = root->textureRevision();
    resolved_ = true;
    return texture_;
}

}  // namespace engine
