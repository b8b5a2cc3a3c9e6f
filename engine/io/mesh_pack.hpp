#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/mesh_data.hpp"

namespace engine {

// Many meshes in one file, as the asset pipeline packs the map (in one zstd frame, unpacked whole
// on construction): read with one call, each mesh decoded (meshoptimizer's vertex and index
// codecs) when it is first asked for and shared after.
// Vertices are whole numbers of the map's precision (thousandths of a unit for positions and
// normals, ten-thousandths for texture coordinates), so decoding gives the numbers the pipeline
// computed. A drawn mesh carries its levels of detail; a pick shape has positions alone.
class MeshPack {
public:
    // Reads the table of contents; throws ResourceError naming `name` when the bytes are not a
    // mesh pack, are of another version, or are cut short.
    MeshPack(std::vector<std::uint8_t> bytes, std::string name);
    MeshPack(const MeshPack&) = delete;
    MeshPack& operator=(const MeshPack&) = delete;

    bool contains(std::string_view mesh) const;
    std::vector<std::string> names() const;
    // Throws ResourceError for a name the pack lacks or a buffer that does not decode.
    std::shared_ptr<const MeshData> mesh(std::string_view mesh);

private:
    enum class Kind : std::uint8_t { Drawn = 0, Pick = 1 };
    struct Entry {
        Kind kind = Kind::Drawn;
        std::uint32_t vertexCount = 0;
        std::uint32_t indexCount = 0;
        std::vector<MeshLod> lods;
        std::size_t vertexOffset = 0;
        std::size_t vertexBytes = 0;
        std::size_t indexOffset = 0;
        std::size_t indexBytes = 0;
        std::shared_ptr<const MeshData> decoded;
    };
    MeshData decode(const std::string& meshName, const Entry& entry);

    std::vector<std::uint8_t> bytes_;
    std::string name_;
    std::map<std::string, Entry, std::less<>> entries_;
    std::vector<std::uint8_t> scratch_;
};

}  // namespace engine
