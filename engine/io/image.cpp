#include "engine/io/image.hpp"

#include <limits>
#include <memory>

#include "engine/io/resource_error.hpp"

// Static so that no other library that carries its own copy of stb_image clashes with ours.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace engine {

Image decodeImage(std::span<const std::uint8_t> bytes, const std::string& name, bool keepGrey) {
    if (bytes.empty())
        throw ResourceError(name, "empty file, not a picture");
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw ResourceError(name, "picture file too large");
    int width = 0;
    int height = 0;
    int channels = 0;
    const int size32 = static_cast<int>(bytes.size());
    const bool grey =
        keepGrey && stbi_info_from_memory(bytes.data(), size32, &width, &height, &channels) != 0 &&
        channels == 1;
    const int wanted = grey ? 1 : 4;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(bytes.data(), size32, &width, &height, &channels, wanted),
        stbi_image_free);
    if (!pixels) {
        const char* reason = stbi_failure_reason();
        throw ResourceError(name, std::string("not a readable picture (") +
                                      (reason ? reason : "unknown reason") + ")");
    }
    Image image;
    image.width = width;
    image.height = height;
    image.grey = grey;
    const std::size_t size =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * wanted;
    image.rgba.assign(pixels.get(), pixels.get() + size);
    return image;
}

}  // namespace engine
