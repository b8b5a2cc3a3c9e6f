#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// An 8-bit picture, rows from the top: four bytes per pixel (RGBA), or one for an opaque grey
// picture decoded with keepGrey.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    bool grey = false;
};

// Decodes a PNG, a WebP (or any other format stb_image reads) to RGBA; with keepGrey, a PNG or
// other file of one grey channel without alpha stays one byte per pixel (a WebP is always RGBA).
// `name` only appears in the ResourceError thrown for data that is not a picture.
Image decodeImage(std::span<const std::uint8_t> bytes, const std::string& name,
                  bool keepGrey = false);

// The size of a picture read from the front of its file, without its pixels (rgba stays empty);
// nullopt for data that is not a picture decodeImage reads.
std::optional<Image> imageHeader(std::span<const std::uint8_t> bytes);

}  // namespace engine
