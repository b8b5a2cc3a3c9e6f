#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/texture_texels.hpp"

namespace engine {

// A texture's texels kept small while its texture is let go: the levels cut into bands of
// rows, each compressed with zstd's fastest setting, which packs a picture of flat colours some
// twentyfold. unpackInto() gives back exactly the texels that were packed, band by band, the
// bands unpacked side by side on worker threads while the caller takes each one (into a
// texture, without a whole copy on the processor): many times faster than decoding the file
// and making its levels again.
class CompactTexels {
public:
    // Rows [y, y + rows) of a level, tightly packed.
    using BandSink = std::function<void(int level, int y, int rows, const std::uint8_t* texels)>;

    CompactTexels() = default;
    static CompactTexels pack(const TextureTexels& texels);

    // The format and the levels' sizes, without texels.
    TextureTexels sizes() const;
    // Calls `sink` on the calling thread once for every band, in no set order, with up to
    // `threads` bands unpacked at once. Throws std::runtime_error, after the bands it could
    // give, if a band does not unpack to its size.
    void unpackInto(unsigned threads, const BandSink& sink) const;
    // Bytes held.
    std::size_t size() const { return packed_.size(); }

private:
    struct Band {
        int level = 0;
        int y = 0;
        int rows = 0;
        std::size_t bytes = 0;
        std::size_t packedOffset = 0;
        std::size_t packedBytes = 0;
    };
    TextureFormat format_ = TextureFormat::Rgba8;
    std::vector<std::pair<int, int>> levels_;
    std::vector<Band> bands_;
    std::vector<std::uint8_t> packed_;
};

}  // namespace engine
