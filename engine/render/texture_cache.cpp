#include "engine/render/texture_cache.hpp"

#include <memory>

#include <stb_image.h>

namespace engine {

TextureCache::TextureCache(Renderer& renderer, ImageLoader loader, TextureOptions options)
    : renderer_(renderer), loader_(std::move(loader)), options_(options) {}

TextureCache::~TextureCache() {
    for (const auto& [path, id] : textures_)
        renderer_.destroyTexture(id);
}

TextureCache::ImageLoader TextureCache::fileLoader(std::filesystem::path root) {
    return [root = std::move(root)](const std::string& path) {
        const std::string file = (root / path).string();
        int width = 0;
        int height = 0;
        int channels = 0;
        std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
            stbi_load(file.c_str(), &width, &height, &channels, 4), stbi_image_free);
        if (!pixels) {
            const char* reason = stbi_failure_reason();
            throw TextureError(path + ": cannot be loaded (" + (reason ? reason : "unknown") + ")");
        }
        Image image;
        image.width = width;
        image.height = height;
        image.rgba.assign(pixels.get(),
                          pixels.get() + static_cast<std::size_t>(width) * height * 4);
        return image;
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
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        throw TextureError(path + ": the decoded image has no pixels or a wrong size");
    }
    const TextureId id = renderer_.createTexture(image.width, image.height, TextureFormat::Rgba8,
                                                 image.rgba.data(), options_);
    textures_.emplace(path, id);
    return id;
}

}  // namespace engine
