#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// A triangle mesh as loaded from a Wavefront OBJ file: one vertex per distinct
// (position, normal, uv) corner, and a flat list of triangle indices into them. Faces with more
// than three corners are split into a fan on load. The same data serves drawing (the vertex
// arrays) and collision (the triangles as faces).
struct MeshData {
    std::string sourcePath;
    std::vector<glm::vec3> positions;
    // As long as positions. When the file has no normals, each corner gets its face's normal.
    std::vector<glm::vec3> normals;
    // As long as positions; (0, 0) where the file gives no texture coordinate. v grows upward,
    // as OBJ files write it.
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;

    std::size_t triangleCount() const { return indices.size() / 3; }
    std::array<glm::vec3, 3> triangle(std::size_t i) const {
        return {positions[indices[3 * i]], positions[indices[3 * i + 1]],
                positions[indices[3 * i + 2]]};
    }
    // Three corners per triangle, in order: the form concave collision shapes are built from.
    std::vector<glm::vec3> faces() const {
        std::vector<glm::vec3> out;
        out.reserve(indices.size());
        for (std::uint32_t index : indices)
            out.push_back(positions[index]);
        return out;
    }
};

}  // namespace engine
