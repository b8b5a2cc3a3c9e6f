#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/ui_root.hpp"

namespace engine {

// A control's picture: a texture given as it is, or one named by a resource path and looked up
// through the UI, and looked up again once the UI has let pictures go (the id found before may
// be gone by then).
class UiTextureRef {
  public:
    void set(TextureId texture, glm::vec2 size);
    void setPath(std::string path);
    // Empty for a texture given as it is.
    const std::string& path() const { return path_; }
    // The texture; one named by a path is looked up through `root`, and stays as it was while
    // there is no root.
    UiTexture get(UiRoot* root);

  private:
    UiTexture texture_;
    std::string path_;
    bool resolved_ = true;
    std::uint64_t revision_ = 0;
};

}  // namespace engine
