/*
 * Encodes RGBA8 pixels with stb_image_write and streams the PNG to a file. The encoder passes its
 * bytes to a callback, which shares a pair with writePng: the open file and a flag that a short
 * write turns false. Success needs the encoder, the writes and the final flush all to succeed.
 */
#include "engine/io/png_writer.hpp"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

void writeToFile(void* context, void* data, int size) {
    auto* state = static_cast<std::pair<std::FILE*, bool>*>(context);
    if (std::fwrite(data, 1, static_cast<std::size_t>(size), state->first) !=
        static_cast<std::size_t>(size))
        state->second = false;
}

}  // namespace

bool writePng(const std::filesystem::path& file, int width, int height,
              std::span<const std::uint8_t> rgba, bool flipRows) {
    // Tested before the casts below, which would turn a negative size into a huge one.
    if (width <= 0 || height <= 0)
        return false;
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    if (rgba.size() != stride * static_cast<std::size_t>(height))
        return false;
    // Opened only after the size checks, because "wb" empties an existing file.
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.c_str(), "wb"));
    if (!out)
        return false;
    std::pair<std::FILE*, bool> state{out.get(), true};
    const std::uint8_t* pixels = rgba.data();
    std::vector<std::uint8_t> flipped;
    if (flipRows) {
        flipped.resize(rgba.size());
        // With height 3, output row 0 comes from input row 2.
        for (int row = 0; row < height; ++row)
            std::copy_n(rgba.data() + stride * static_cast<std::size_t>(height - 1 - row), stride,
                        flipped.data() + stride * static_cast<std::size_t>(row));
        pixels = flipped.data();
    }
    const int ok = stbi_write_png_to_func(writeToFile, &state, width, height, 4, pixels,
                                          static_cast<int>(stride));
    // fwrite may only have buffered the last bytes, so a full disk can first show here.
    if (std::fflush(out.get()) != 0)
        state.second = false;
    return ok != 0 && state.second;
}

}  // namespace engine
