#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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
    // As long as positions, or empty for a mesh made for collision alone. When an OBJ file has
    // no normals, each corner gets its face's normal.
    std::vector<glm::vec3> normals;
    // As long as positions (or empty, as normals); (0, 0) where the file gives no texture
    // coordinate. v grows upward, as OBJ files write it.
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;
    // Levels of detail, finest first, each a run of `indices`; the first is the full mesh. Empty
    // when the mesh has only its full form, all of `indices`.
    std::vector<MeshLod> lods;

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
