#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// One level of detail: a run of a mesh's indices over the same vertices, and the largest
// distance (in the mesh's units) by which its surface strays from the full mesh.
struct MeshLod {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    float error = 0.0f;
};

// A triangle mesh: one vertex per distinct (position, normal, uv) corner, and a flat list of
// triangle indices into them. From a Wavefront OBJ file, faces with more than three corners are
// split into a fan on load. The same data serves drawing (the vertex arrays) and collision (the
// triangles as faces).
struct MeshData {
    std::string sourcePath;
    std::vector<glm::vec3> positions;
    // As long as positions, or empty for a mesh made for collision alone (or one that keeps them
    // fixed, below). When an OBJ file has no normals, each corner gets its face's normal.
    std::vector<glm::vec3> normals;
    // As long as positions (or empty, as normals); (0, 0) where the file gives no texture
    // coordinate. v grows upward, as OBJ files write it.
    std::vector<glm::vec2> uvs;
    // The form a mesh pack keeps a drawn mesh's normals and texture coordinates in until they
    // are uploaded, and after: the pack's whole numbers, 10 bytes a vertex where floats take 20
    // (a map's worth is some megabytes). When it is filled, `normals` and `uvs` are empty;
    // normal(i) and uv(i) read either form.
    struct FixedNormalUv {
        std::int16_t normal[3];  // thousandths
        std::uint16_t uv[2];     // ten-thousandths
    };
    static constexpr float kFixedNormalScale = 1000.0f;
    static constexpr float kFixedUvScale = 10000.0f;
    std::vector<FixedNormalUv> fixedNormalsUvs;
    std::vector<std::uint32_t> indices;
    // Levels of detail, finest first, each a run of `indices`; the first is the full mesh. Empty
    // when the mesh has only its full form, all of `indices`.
    std::vector<MeshLod> lods;
    // The box of `positions`, as a mesh pack's table of contents gives it (or as releaseArrays()
    // computes it), kept for culling once the arrays are gone.
    struct Box {
        glm::vec3 lo{0.0f};
        glm::vec3 hi{0.0f};
    };
    std::optional<Box> bounds;

    bool hasNormals() const {
        return fixedNormalsUvs.empty() ? normals.size() == positions.size()
                                       : fixedNormalsUvs.size() == positions.size();
    }
    bool hasUvs() const {
        return fixedNormalsUvs.empty() ? uvs.size() == positions.size()
                                       : fixedNormalsUvs.size() == positions.size();
    }
    // Only where hasNormals(), hasUvs(). A fixed number becomes the float nearest to its decimal
    // value, as a text reader of the decimal makes it: both are exact in float, and one
    // correctly rounded division gives the nearest.
    glm::vec3 normal(std::size_t i) const {
        if (fixedNormalsUvs.empty())
            return normals[i];
        const auto& n = fixedNormalsUvs[i].normal;
        return {n[0] / kFixedNormalScale, n[1] / kFixedNormalScale, n[2] / kFixedNormalScale};
    }
    glm::vec2 uv(std::size_t i) const {
        if (fixedNormalsUvs.empty())
            return uvs[i];
        const auto& t = fixedNormalsUvs[i].uv;
        return {t[0] / kFixedUvScale, t[1] / kFixedUvScale};
    }

    // Lets go of the vertex and index arrays (a renderer's backend holds its own copy) and
    // keeps what drawing still reads: the box of the positions, the levels of detail (a mesh
    // without levels gets one, all of its indices) and so the index counts. Triangles, faces
    // and vertices are then gone: only the owner of a mesh that nothing else reads calls it.
    void releaseArrays() {
        if (!bounds && !positions.empty()) {
            Box box{positions.front(), positions.front()};
            for (const glm::vec3& p : positions) {
                box.lo = glm::min(box.lo, p);
                box.hi = glm::max(box.hi, p);
            }
            bounds = box;
        }
        if (lods.empty())
            lods.push_back({0, static_cast<std::uint32_t>(indices.size()), 0.0f});
        // Swapped out, not cleared: clear() keeps the memory.
        std::vector<glm::vec3>().swap(positions);
        std::vector<glm::vec3>().swap(normals);
        std::vector<glm::vec2>().swap(uvs);
        std::vector<FixedNormalUv>().swap(fixedNormalsUvs);
        std::vector<std::uint32_t>().swap(indices);
    }

    // The run of `indices` of the full mesh: the first level's when there are levels.
    std::size_t fullFirstIndex() const { return lods.empty() ? 0 : lods.front().firstIndex; }
    std::size_t fullIndexCount() const {
        return lods.empty() ? indices.size() : lods.front().indexCount;
    }
    // Triangles of the full mesh; triangle(i) and faces() see the full mesh alone too.
    std::size_t triangleCount() const { return fullIndexCount() / 3; }
    std::array<glm::vec3, 3> triangle(std::size_t i) const {
        const std::size_t at = fullFirstIndex() + 3 * i;
        return {positions[indices[at]], positions[indices[at + 1]], positions[indices[at + 2]]};
    }
    // Three corners per triangle, in order.
    std::vector<glm::vec3> faces() const {
        std::vector<glm::vec3> out;
        out.reserve(fullIndexCount());
        for (std::size_t i = fullFirstIndex(); i < fullFirstIndex() + fullIndexCount(); ++i)
            out.push_back(positions[indices[i]]);
        return out;
    }
};

}  // namespace engine
