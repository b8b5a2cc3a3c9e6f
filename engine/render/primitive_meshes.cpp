/*
 * Builds planes and boxes as plain vertex and index arrays. Both shapes pass their quads to one
 * helper that appends four vertices and two triangles, so a box has 24 vertices and 36 indices:
 * its sides share no corner, since each needs its own normal.
 */
#include "engine/render/primitive_meshes.hpp"

namespace engine {

namespace {

void addFace(MeshData& mesh, const glm::vec3 corners[4], const glm::vec3& normal) {
    // Taken before the corners are pushed: the second face of a box gets base 4 and the indices 4
    // 5 6, 4 6 7.
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    const glm::vec2 uvs[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    for (int i = 0; i < 4; ++i) {
        mesh.positions.push_back(corners[i]);
        mesh.normals.push_back(normal);
        mesh.uvs.push_back(uvs[i]);
    }
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        mesh.indices.push_back(base + i);
}

}  // namespace

std::shared_ptr<MeshData> makePlaneMesh(glm::vec2 size) {
    auto mesh = std::make_shared<MeshData>();
    mesh->sourcePath = "plane";
    const float hx = size.x * 0.5f;
    // The second component is the depth along z: size (4, 2) spans x from -2 to 2 and z from -1 to
    // 1.
    const float hz = size.y * 0.5f;
    // Counter-clockwise seen from above.
    const glm::vec3 corners[4] = {
        {-hx, 0.0f, hz}, {hx, 0.0f, hz}, {hx, 0.0f, -hz}, {-hx, 0.0f, -hz}};
    addFace(*mesh, corners, {0.0f, 1.0f, 0.0f});
    return mesh;
}

std::shared_ptr<MeshData> makeBoxMesh(glm::vec3 size) {
    auto mesh = std::make_shared<MeshData>();
    mesh->sourcePath = "box";
    const glm::vec3 h = size * 0.5f;
    // Each face counter-clockwise seen from outside.
    const glm::vec3 faces[6][4] = {
        {{-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}},      // +z
        {{h.x, -h.y, -h.z}, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}},  // -z
        {{h.x, -h.y, h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}},      // +x
        {{-h.x, -h.y, -h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}},  // -x
        {{-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z}},      // +y
        {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}},  // -y
    };
    const glm::vec3 normals[6] = {{0, 0, 1},  {0, 0, -1}, {1, 0, 0},
                                  {-1, 0, 0}, {0, 1, 0},  {0, -1, 0}};
    // Faces and normals are paired by position, so both tables must keep the same order.
    for (int f = 0; f < 6; ++f)
        addFace(*mesh, faces[f], normals[f]);
    return mesh;
}

}  // namespace engine
