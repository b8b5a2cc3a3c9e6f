#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace engine {

// Writes RGBA8 pixels as a PNG file, for screenshots. flipRows writes the last row first, which
// is what a picture read back from OpenGL (bottom row first) needs. Returns false when the file
// cannot be written or the pixel count does not match the size.
bool writePng(const std::filesystem::path& file, int width, int height,
              std::span<const std::uint8_t> rgba, bool flipRows = false);

}  // namespace engine
