/*
 * Turns OBJ text into one indexed triangle mesh. tinyobj parses and triangulates the text, then
 * each triangle corner is looked up by its position, normal and texture coordinate, so that
 * corners alike in all three share one vertex. The lookup walks a short list per file position:
 * firstCorner holds each list's head and Corner links the rest. Positions, normals and uvs grow
 * together, one element per new vertex, while the indices gain three per triangle.
 */
#include "engine/io/obj_loader.hpp"

#include <cstdint>
#include <string>
#include <vector>

#include <tiny_obj_loader.h>
#include <glm/geometric.hpp>

#include "engine/io/resource_error.hpp"

namespace engine {

namespace {

// The corners met so far at one file position, as a list threaded through one array: faster
// than a hash map, since a position has only a handful of distinct corners.
struct Corner {
    // The file's normal index, or a negative key of the face for a corner without one: -2 for face
    // 0, -5 for face 3.
    int normal;
    int uv;
    // Place in the corner array of the next corner at this position; -1 ends the list.
    std::int32_t next;
    std::uint32_t vertex;
};

}  // namespace

MeshData parseObj(std::string_view text, const std::string& name) {
    tinyobj::ObjReaderConfig config;
    config.triangulate = true;
    config.vertex_color = false;
    tinyobj::ObjReader reader;
    // No material text: a "mtllib" line then only yields a warning, never a read of another file.
    if (!reader.ParseFromString(std::string(text), std::string(), config)) {
        std::string why = reader.Error();
        while (!why.empty() && (why.back() == '\n' || why.back() == '\r'))
            why.pop_back();
        throw ResourceError(name, "malformed OBJ (" + why + ")");
    }
    const tinyobj::attrib_t& attrib = reader.GetAttrib();
    // The attribute arrays are flat floats, so 9 vertex floats make 3 positions.
    const auto positionCount = static_cast<int>(attrib.vertices.size() / 3);
    const auto normalCount = static_cast<int>(attrib.normals.size() / 3);
    const auto uvCount = static_cast<int>(attrib.texcoords.size() / 2);

    MeshData mesh;
    mesh.sourcePath = name;
    std::vector<std::int32_t> firstCorner(static_cast<std::size_t>(positionCount), -1);
    std::vector<Corner> corners;
    // Each corner adds one index and at most one vertex, so this total bounds both arrays. The
    // position count is only a first guess for the vertices, as one position may need several.
    std::size_t cornerTotal = 0;
    for (const tinyobj::shape_t& shape : reader.GetShapes())
        cornerTotal += shape.mesh.indices.size();
    corners.reserve(cornerTotal);
    mesh.indices.reserve(cornerTotal);
    mesh.positions.reserve(static_cast<std::size_t>(positionCount));
    mesh.normals.reserve(static_cast<std::size_t>(positionCount));
    mesh.uvs.reserve(static_cast<std::size_t>(positionCount));
    // Runs on across shapes: restarting it would give faces of two shapes the same normal key and
    // let them share a wrong normal.
    int faceNumber = 0;
    for (const tinyobj::shape_t& shape : reader.GetShapes()) {
        const auto& ids = shape.mesh.indices;
        std::size_t offset = 0;
        for (unsigned char cornerCount : shape.mesh.num_face_vertices) {
            if (cornerCount != 3) {
                // Faces of one or two corners (points, lines) have no surface to draw or hit.
                offset += cornerCount;
                continue;
            }
            glm::vec3 p[3];
            for (int c = 0; c < 3; ++c) {
                // Zero-based here, hence the + 1 in the message. This check must come before the
                // lookup below, which indexes firstCorner with the same number unchecked.
                const int v = ids[offset + c].vertex_index;
                if (v < 0 || v >= positionCount)
                    throw ResourceError(name, "face " + std::to_string(faceNumber + 1) +
                                                  " refers to vertex " + std::to_string(v + 1) +
                                                  " of " + std::to_string(positionCount));
                p[c] = {attrib.vertices[3 * v], attrib.vertices[3 * v + 1],
                        attrib.vertices[3 * v + 2]};
            }
            // Follows the winding: (0,0,0), (1,0,0), (0,1,0) give (0,0,1). A triangle without area
            // has length 0 and takes straight up, since dividing would give NaN.
            glm::vec3 faceNormal = glm::cross(p[1] - p[0], p[2] - p[0]);
            const float length = glm::length(faceNormal);
            faceNormal = length > 0.0f ? faceNormal / length : glm::vec3(0.0f, 1.0f, 0.0f);
            for (int c = 0; c < 3; ++c) {
                const tinyobj::index_t& id = ids[offset + c];
                // An index out of range counts as absent for normals and uvs, while a bad position
                // index throws.
                const bool hasNormal = id.normal_index >= 0 && id.normal_index < normalCount;
                const bool hasUv = id.texcoord_index >= 0 && id.texcoord_index < uvCount;
                // A corner without a normal takes its face's, so it may not be shared with the
                // same position on another face.
                const int normalKey = hasNormal ? id.normal_index : -2 - faceNumber;
                const int uvKey = hasUv ? id.texcoord_index : -1;
                std::int32_t& head = firstCorner[static_cast<std::size_t>(id.vertex_index)];
                std::int32_t found = head;
                while (found >= 0 &&
                       (corners[static_cast<std::size_t>(found)].normal != normalKey ||
                        corners[static_cast<std::size_t>(found)].uv != uvKey))
                    found = corners[static_cast<std::size_t>(found)].next;
                // The new corner goes to the front of its list: if the head was 2 and the corner
                // lands at 7, its next is 2 and the head becomes 7.
                if (found < 0) {
                    corners.push_back({normalKey, uvKey, head,
                                       static_cast<std::uint32_t>(mesh.positions.size())});
                    found = head = static_cast<std::int32_t>(corners.size() - 1);
                    mesh.positions.push_back(p[c]);
                    mesh.normals.push_back(hasNormal
                                               ? glm::vec3(attrib.normals[3 * id.normal_index],
                                                           attrib.normals[3 * id.normal_index + 1],
                                                           attrib.normals[3 * id.normal_index + 2])
                                               : faceNormal);
                    mesh.uvs.push_back(hasUv
                                           ? glm::vec2(attrib.texcoords[2 * id.texcoord_index],
                                                       attrib.texcoords[2 * id.texcoord_index + 1])
                                           : glm::vec2(0.0f));
                }
                mesh.indices.push_back(corners[static_cast<std::size_t>(found)].vertex);
            }
            offset += 3;
            ++faceNumber;
        }
    }
    // Text with only points or lines parses without error and is caught here.
    if (mesh.indices.empty())
        throw ResourceError(name, "OBJ file holds no triangle");
    return mesh;
}

}  // namespace engine
