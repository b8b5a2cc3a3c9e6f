#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/mesh_data.hpp"

namespace engine {

class MappedFile;

// Many meshes in one file, as the asset pipeline packs the map (in zstd frames): read at once
// and decoded whole on construction (meshoptimizer's vertex and index codecs, several meshes
// side by side), then shared. A map screen uses every mesh of the pack, so nothing waits for a
// later call, and the file's bytes are not kept once the meshes are made.
// Vertices are whole numbers of the map's precision (thousandths of a unit for positions and
// normals, ten-thousandths for texture coordinates), so decoding gives the numbers the pipeline
// computed. A drawn mesh carries its levels of detail; a pick shape has positions alone. The
// pack's table of contents holds every mesh's box and levels, so a run that draws nothing
// unpacks and decodes the pick shapes alone.
class MeshPack {
public:
    // Throws ResourceError naming `name` (and the mesh, if one is at fault) when the bytes are
    // not a mesh pack, are of another version, are cut short or do not decode.
    // What a drawn mesh holds once decoded: all of its arrays, or (for a run that draws
    // nothing, as a headless one) only what culling and the choice of level read: its box and
    // its levels of detail (a whole mesh gets one level) from the table of contents, as
    // MeshData::releaseArrays leaves it. Its buffers are then neither unpacked nor decoded, so
    // not checked either. Pick meshes are always whole.
    enum class DrawnMeshes : std::uint8_t { Whole, BoundsOnly };

    MeshPack(std::vector<std::uint8_t> bytes, std::string name,
             DrawnMeshes drawn = DrawnMeshes::Whole);
    // The same from a file mapped into memory (mapped for the constructor's time alone): a run
    // that draws nothing then loads the front of the file alone.
    MeshPack(const MappedFile& file, std::string name, DrawnMeshes drawn = DrawnMeshes::Whole);
    MeshPack(const MeshPack&) = delete;
    MeshPack& operator=(const MeshPack&) = delete;

    bool contains(std::string_view mesh) const;
    std::vector<std::string> names() const;
    // Throws ResourceError for a name the pack lacks.
    std::shared_ptr<const MeshData> mesh(std::string_view mesh) const;

    // MeshData::releaseArrays on a drawn mesh of this pack, for a renderer that has uploaded it
    // and is its only reader. The arrays do not come back, so only the owner of the one
    // renderer of the run calls it. False, and nothing changed, for a mesh of another pack or
    // a pick mesh (collision reads those).
    bool releaseArrays(const MeshData& mesh);

private:
    enum class Kind : std::uint8_t { Drawn = 0, Pick = 1 };
    struct Entry {
        Kind kind = Kind::Drawn;
        std::uint32_t vertexCount = 0;
        std::uint32_t indexCount = 0;
        std::vector<MeshLod> lods;
        // The box of the vertices, in the pack's whole numbers.
        std::array<std::int32_t, 3> lo{};
        std::array<std::int32_t, 3> hi{};
        std::size_t vertexOffset = 0;
        std::size_t vertexBytes = 0;
        std::size_t indexOffset = 0;
        std::size_t indexBytes = 0;
        std::shared_ptr<MeshData> decoded;
    };
    class Unpacked;
    class Reader;
    // Reads the table of contents and makes every mesh.
    void read(Unpacked& bytes);
    // Whether this pack decodes the entry's buffers (else it keeps its outline alone).
    bool decodes(const Entry& entry) const;
    // Makes every entry's mesh from the unpacked bytes: decoded on up to kDecodeThreads threads,
    // or outlined; the first error is thrown.
    void decodeAll(const std::uint8_t* bytes);
    // `scratch` holds the decoded vertex buffer; one per thread, reused from mesh to mesh.
    MeshData decode(const std::uint8_t* bytes, const std::string& meshName, const Entry& entry,
                    std::vector<std::uint8_t>& scratch) const;
    // A drawn mesh as the table of contents gives it: box and levels, no arrays.
    MeshData outline(const std::string& meshName, const Entry& entry) const;

    std::string name_;
    DrawnMeshes drawn_;
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine
