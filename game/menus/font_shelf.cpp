/*
 * Reads the font file on the first request for a name and keeps one Font per name in a map, from
 * which copy() makes resized duplicates.
 */
#include "game/menus/font_shelf.hpp"

#include <stdexcept>
#include <vector>

#include "engine/io/resource_cache.hpp"
#include "engine/text/font_face.hpp"

namespace game::menus {

FontShelf::FontShelf(engine::ResourceCache& resources) : resources_(resources) {}

const std::shared_ptr<engine::Font>& FontShelf::shared(std::string_view name) {
    if (auto it = fonts_.find(name); it != fonts_.end())
        return it->second;
    const std::string path = kFile;
    const auto bytes = resources_.fontBytes(path);
    auto face =
        engine::FontFace::fromBytes(std::vector<std::uint8_t>(bytes->begin(), bytes->end()), path);
    // A font of the game itself that cannot be read is a broken install, not bad input.
    if (!face)
        throw std::runtime_error(path + ": not a font FreeType can read");
    auto font = std::make_shared<engine::Font>(std::vector{std::move(face)}, kStoredSize);
    // A std::map leaves its entries in place when others are added, so the returned reference
    // stays valid as the shelf grows.
    return fonts_.emplace(std::string(name), std::move(font)).first->second;
}

std::shared_ptr<engine::Font> FontShelf::copy(std::string_view name, float size) {
    auto font = shared(name)->copy();
    font->setSize(size);
    return font;
}

}  // namespace game::menus
