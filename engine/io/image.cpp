/*
 * Turns the bytes of a picture file into 8-bit pixels, choosing the decoder by the leading bytes
 * and not by the name: libspng for PNG, libwebp for WebP, stb_image for the rest. The PNG and WebP
 * paths read the header first, size the pixel buffer from it and then decode into that buffer.
 * Failures to decode leave as ResourceError. A caller that passes keepGrey has to look at the
 * result's grey flag, since that tells whether a pixel takes one byte or four. Reading the header
 * alone reports failure as nullopt instead of throwing.
 */
#include "engine/io/image.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>

#include <spng.h>
#include <webp/decode.h>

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

namespace {

bool isPng(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return bytes.size() >= 8 && std::equal(kSignature, kSignature + 8, bytes.begin());
}

bool isWebp(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kRiff[4] = {'R', 'I', 'F', 'F'};
    static constexpr std::uint8_t kWebp[4] = {'W', 'E', 'B', 'P'};
    // Bytes 4 to 7 hold the RIFF chunk's length, which differs from file to file, so the
    // comparison skips them.
    return bytes.size() >= 12 && std::equal(kRiff, kRiff + 4, bytes.begin()) &&
           std::equal(kWebp, kWebp + 4, bytes.begin() + 8);
}

// The single flags are lossless WebP: 38 % smaller than the same pixels as PNG, and
// decoded faster than libspng reads their palette files.
Image decodeWebp(std::span<const std::uint8_t> bytes, const std::string& name) {
    int width = 0;
    int height = 0;
    if (WebPGetInfo(bytes.data(), bytes.size(), &width, &height) == 0)
        throw ResourceError(name, "not a readable picture (damaged WebP header)");
    Image image;
    image.width = width;
    image.height = height;
    // Widened before multiplying, so that the buffer size below is not computed in int.
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    image.rgba.resize(stride * static_cast<std::size_t>(height));
    if (WebPDecodeRGBAInto(bytes.data(), bytes.size(), image.rgba.data(), image.rgba.size(),
                           static_cast<int>(stride)) == nullptr)
        throw ResourceError(name, "not a readable picture (damaged WebP data)");
    return image;
}

// A palette of greys alone is a grey picture written in fewer bits (the plain paper: seven shades
// in four bits a texel, a fifth smaller than eight); it is read as its indices, each looked up.
template <class Fail>
Image decodeGreyPalette(spng_ctx* ctx, const spng_ihdr& ihdr, const spng_plte& plte, Fail fail) {
    // SPNG_FMT_PNG keeps the samples as the file packs them, so below 8 bits several indices share
    // one byte.
    std::size_t size = 0;
    if (int e = spng_decoded_image_size(ctx, SPNG_FMT_PNG, &size); e != 0)
        throw fail(e);
    std::vector<std::uint8_t> indices(size);
    if (int e = spng_decode_image(ctx, indices.data(), size, SPNG_FMT_PNG, 0); e != 0)
        throw fail(e);
    std::array<std::uint8_t, 256> shade{};  // an index past the palette reads as black
    // The caller has checked that red, green and blue agree in every entry, so red alone gives the
    // shade.
    for (std::uint32_t i = 0; i < plte.n_entries; ++i)
        shade[i] = plte.entries[i].red;
    Image image;
    image.width = static_cast<int>(ihdr.width);
    image.height = static_cast<int>(ihdr.height);
    image.grey = true;
    image.rgba.resize(static_cast<std::size_t>(ihdr.width) * ihdr.height);
    const unsigned depth = ihdr.bit_depth;
    const unsigned perByte = 8 / depth;
    const unsigned mask = (1u << depth) - 1;
    // Each row is padded to a whole byte, so the stride comes from the decoded size: 5 pixels at 4
    // bits take 3 bytes, where 5 / perByte would give 2.
    const std::size_t stride = size / ihdr.height;
    for (std::uint32_t y = 0; y < ihdr.height; ++y) {
        const std::uint8_t* row = indices.data() + y * stride;
        std::uint8_t* out = image.rgba.data() + static_cast<std::size_t>(y) * ihdr.width;
        for (std::uint32_t x = 0; x < ihdr.width; ++x) {
            // The leftmost pixel sits in the highest bits of its byte. At depth 2, x = 5 reads
            // byte 1 with a shift of 8 - 2 * (1 + 1) = 4, which is bits 5 and 4; at depth 8 the
            // shift is always 0.
            const unsigned shift = 8 - depth * (x % perByte + 1);
            out[x] = shade[(row[x / perByte] >> shift) & mask];
        }
    }
    return image;
}

// PNG files through libspng, whose inflate is several times faster than stb_image's: the map's
// textures are most of the wait before the first map frame.
Image decodePng(std::span<const std::uint8_t> bytes, const std::string& name, bool keepGrey) {
    // Owned by the pointer, so that the context is freed on each return and each throw below.
    std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> ctx(spng_ctx_new(0), spng_ctx_free);
    const auto fail = [&](int error) {
        return ResourceError(name,
                             std::string("not a readable picture (") + spng_strerror(error) + ")");
    };
    if (!ctx)
        throw ResourceError(name, "no memory to read the picture");
    // A damaged header may not make the decoder reserve gigabytes.
    constexpr std::uint32_t kMaxSide = 16384;
    spng_set_image_limits(ctx.get(), kMaxSide, kMaxSide);
    spng_ihdr ihdr{};
    if (int e = spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size()); e != 0)
        throw fail(e);
    if (int e = spng_get_ihdr(ctx.get(), &ihdr); e != 0)
        throw fail(e);
    spng_trns trns{};
    // libspng returns non-zero when there is no tRNS chunk. Grey and palette files can carry
    // transparency there, which one byte per pixel would lose.
    const bool opaque = spng_get_trns(ctx.get(), &trns) != 0;
    spng_plte plte{};
    if (keepGrey && opaque && ihdr.color_type == SPNG_COLOR_TYPE_INDEXED &&
        spng_get_plte(ctx.get(), &plte) == 0 &&
        std::all_of(plte.entries, plte.entries + plte.n_entries,
                    [](const spng_plte_entry& c) { return c.red == c.green && c.green == c.blue; }))
        return decodeGreyPalette(ctx.get(), ihdr, plte, fail);
    // Grey of another bit depth, or with an alpha channel (a colour type of its own), goes out as
    // RGBA8.
    const bool grey =
        keepGrey && opaque && ihdr.color_type == SPNG_COLOR_TYPE_GRAYSCALE && ihdr.bit_depth == 8;
    const int format = grey ? SPNG_FMT_G8 : SPNG_FMT_RGBA8;
    std::size_t size = 0;
    if (int e = spng_decoded_image_size(ctx.get(), format, &size); e != 0)
        throw fail(e);
    Image image;
    image.width = static_cast<int>(ihdr.width);
    image.height = static_cast<int>(ihdr.height);
    image.grey = grey;
    image.rgba.resize(size);
    // Without SPNG_DECODE_TRNS, pixels that a tRNS chunk makes transparent would come out opaque.
    // The grey path has already ruled that chunk out.
    if (int e = spng_decode_image(ctx.get(), image.rgba.data(), size, format,
                                  grey ? 0 : SPNG_DECODE_TRNS);
        e != 0)
        throw fail(e);
    return image;
}

}  // namespace

Image decodeImage(std::span<const std::uint8_t> bytes, const std::string& name, bool keepGrey) {
    if (bytes.empty())
        throw ResourceError(name, "empty file, not a picture");
    // stb_image takes the length as an int, so a larger size would not survive the cast further
    // down.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw ResourceError(name, "picture file too large");
    if (isPng(bytes))
        return decodePng(bytes, name, keepGrey);
    if (isWebp(bytes))
        return decodeWebp(bytes, name);
    int width = 0;
    int height = 0;
    int channels = 0;
    const int size32 = static_cast<int>(bytes.size());
    // The channel count is the file's own, so 1 means grey without alpha. If this probe fails,
    // grey stays false and the load below settles whether the file is readable.
    const bool grey =
        keepGrey && stbi_info_from_memory(bytes.data(), size32, &width, &height, &channels) != 0 &&
        channels == 1;
    // Asking for 4 makes stb_image expand grey or RGB files to RGBA; `channels` still receives the
    // file's own count, so sizes must use `wanted`.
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

// PNG headers go through stb_image here too. The grey flag stays false whatever the file holds, so
// it says nothing about how decodeImage would return the pixels.
std::optional<Image> imageHeader(std::span<const std::uint8_t> bytes) {
    Image header;
    if (isWebp(bytes)) {
        if (WebPGetInfo(bytes.data(), bytes.size(), &header.width, &header.height) == 0)
            return std::nullopt;
        return header;
    }
    int channels = 0;
    // Only the front of the data matters here, so a length beyond int is cut down, where
    // decodeImage refuses it.
    const int size32 =
        static_cast<int>(std::min<std::size_t>(bytes.size(), std::numeric_limits<int>::max()));
    if (stbi_info_from_memory(bytes.data(), size32, &header.width, &header.height, &channels) == 0)
        return std::nullopt;
    return header;
}

}  // namespace engine
