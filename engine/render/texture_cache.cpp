#include "engine/render/texture_cache.hpp"

#include <algorithm>
#include <fstream>

#include "engine/io/resource_root.hpp"

#include <stb_image.h>

namespace engine {

TextureCache::TextureCache(Renderer& renderer, ImageLoader loader, TextureOptions options)
    : renderer_(renderer), loader_(std::move(loader)), options_(options) {}

TextureCache::~TextureCache() {
    for (const auto& [path, id] : textures_)
        renderer_.destroyTexture(id);
}

TextureCache::ImageLoader TextureCache::fileLoader(std::filesystem::path root, Pixels pixels) {
    return [root = ResourceRoot(std::move(root)), pixels](const std::string& path) {
        // resolve() refuses paths that would leave the resource folder.
        const std::filesystem::path file = root.resolve(path);
        std::ifstream in(file, std::ios::binary | std::ios::ate);
        if (!in)
            throw TextureError(path + ": cannot be read from " + root.dir().string());
        // One read of the known size; for the size alone, the header at the front is enough.
        constexpr std::streamoff kHeaderBytes = 64 * 1024;
        std::streamoff size = in.tellg();
        if (pixels == Pixels::SizeOnly)
            size = std::min(size, kHeaderBytes);
        std::vector<std::uint8_t> bytes(
            static_cast<std::size_t>(std::max<std::streamoff>(size, 0)));
        in.seekg(0);
        if (!in.read(reinterpret_cast<char*>(bytes.data()),
                     static_cast<std::streamsize>(bytes.size())))
            throw TextureError(path + ": cannot be read from " + root.dir().string());
        if (pixels == Pixels::SizeOnly) {
            Image header;
            int channels = 0;
            if (stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &header.width,
                                      &header.height, &channels) == 0) {
                throw TextureError(path + ": not a picture");
            }
            return header;
        }
        // Grey pictures (the map's paper, relief and outlines) stay one byte per texel.
        return decodeImage(bytes, path, true);
    };
}

TextureId TextureCache::get(const std::string& path) {
    auto found = textures_.find(path);
    if (found != textures_.end())
        return found->second;
    Image image;
    try {
        image = loader_(path);
    } catch (const TextureError&) {
        throw;
    } catch (const std::exception& error) {
        throw TextureError(path + ": " + error.what());
    }
    const bool sizeOnly = image.rgba.empty();
    const std::size_t texel = image.grey ? 1 : 4;
    if (image.width <= 0 || image.height <= 0 ||
        (!sizeOnly &&
         image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * texel)) {
        throw TextureError(path + ": the decoded image has no pixels or a wrong size");
    }
    const TextureId id = renderer_.createTexture(
        image.width, image.height, image.grey ? TextureFormat::Grey8 : TextureFormat::Rgba8,
        sizeOnly ? nullptr : image.rgba.data(), options_);
    textures_.emplace(path, id);
    return id;
}

}  // namespace engine
