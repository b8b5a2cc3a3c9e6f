#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

// An 8-bit RGBA picture, rows from the top, four bytes per pixel.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Decodes a PNG (or any other format stb_image reads) to RGBA. `name` only appears in the
// ResourceError thrown for data that is not a picture.
Image decodeImage(std::span<const std::uint8_t> bytes, const std::string& name);

}  // namespace engine
