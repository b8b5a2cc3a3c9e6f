#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/text/font.hpp"

namespace engine {
class ResourceCache;
}

namespace game::menus {

// The scalable fonts that text fitting swaps in ("resize1", "resize2", "resizeFit"), read once
// per run. They are one typeface, stored once as Fonts/resize1.ttf, and stay three fonts so that
// a size or spacing set on one never shows on another. shared() is the font as stored, which
// every label given it follows; copy() is a private copy for one label's size and spacing.
class FontShelf {
public:
    static constexpr float kStoredSize = 24.0f;
    static constexpr const char* kFile = "Fonts/resize1.ttf";

    explicit FontShelf(engine::ResourceCache& resources);
    FontShelf(const FontShelf&) = delete;
    FontShelf& operator=(const FontShelf&) = delete;

    const std::shared_ptr<engine::Font>& shared(std::string_view name);
    std::shared_ptr<engine::Font> copy(std::string_view name, float size);

private:
    engine::ResourceCache& resources_;
    std::map<std::string, std::shared_ptr<engine::Font>, std::less<>> fonts_;
};

}  // namespace game::menus
