/*
 * Checks parseObj, partly through ResourceCache, on a fixture cube and on short inline texts. The
 * cube tests geometry and the flat square tests defaults for absent data. The last test feeds in
 * text that must end in a ResourceError.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/io/io.hpp"

namespace engine {
namespace {

TEST(ObjLoader, CubeOfQuadsBecomesTwelveOutwardTriangles) {
    ResourceCache cache{ResourceRoot(ATLASTAP_TEST_FIXTURES "/io")};
    // The reference outlives the handle that mesh() returns, so the cache must go on holding the
    // mesh while cube is used.
    const MeshData& cube = *cache.mesh("mesh/cube.obj");
    ASSERT_EQ(cube.triangleCount(), 12u);
    // Six sides of four corners each: corners are shared within a side, not across sides,
    // since each side has its own normal.
    EXPECT_EQ(cube.positions.size(), 24u);
    EXPECT_EQ(cube.normals.size(), cube.positions.size());
    EXPECT_EQ(cube.uvs.size(), cube.positions.size());

    const std::vector<glm::vec3> faces = cube.faces();
    // Twelve triangles of three corners; the loop below indexes faces up to 3 * 11 + 2 = 35.
    ASSERT_EQ(faces.size(), 36u);
    for (std::size_t t = 0; t < cube.triangleCount(); ++t) {
        const auto tri = cube.triangle(t);
        EXPECT_EQ(tri[0], faces[3 * t]);
        EXPECT_EQ(tri[2], faces[3 * t + 2]);
        // Winding and file normal agree, and both point away from the centre.
        const glm::vec3 centre = (tri[0] + tri[1] + tri[2]) / 3.0f;
        const glm::vec3 wound = glm::cross(tri[1] - tri[0], tri[2] - tri[0]);
        // Normals run parallel to positions, so a corner's vertex index finds its normal too.
        const glm::vec3 fileNormal = cube.normals[cube.indices[3 * t]];
        EXPECT_GT(glm::dot(wound, centre), 0.0f) << "triangle " << t;
        EXPECT_GT(glm::dot(fileNormal, centre), 0.0f) << "triangle " << t;
        // Corners at ±0.5 on each axis lie sqrt(3 * 0.25) from the centre.
        for (const glm::vec3& p : tri)
            EXPECT_FLOAT_EQ(glm::length(p), std::sqrt(0.75f));
    }
}

TEST(ObjLoader, CornersWithoutNormalsTakeTheirFacesNormal) {
    const MeshData mesh =
        parseObj("v 0 0 0\nv 1 0 0\nv 0 0 1\nv 1 0 1\nf 1 3 2\nf 2 3 4\n", "flat.obj");
    ASSERT_EQ(mesh.triangleCount(), 2u);
    // For face 1 3 2 the edges are (0,0,1) and (1,0,0), whose cross product is (0,1,0), so this
    // winding faces up.
    for (const glm::vec3& n : mesh.normals) {
        EXPECT_FLOAT_EQ(n.y, 1.0f);
        EXPECT_FLOAT_EQ(glm::length(n), 1.0f);
    }
    EXPECT_EQ(mesh.uvs[0], glm::vec2(0.0f));
}

TEST(ObjLoader, RejectsFilesWithoutUsableTriangles) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "no triangle"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\n", "no triangle"},
        {"v 0 0 0\nv 1 0 0\nl 1 2\n", "no triangle"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 9\n", "vertex"},
    };
    for (const auto& [text, problem] : cases) {
        SCOPED_TRACE(text);
        try {
            parseObj(text, "bad.obj");
            ADD_FAILURE() << "accepted";
        } catch (const ResourceError& e) {
            // The name passed to parseObj serves only for reporting here, as no such file is
            // opened.
            EXPECT_EQ(e.file(), "bad.obj");
            EXPECT_NE(std::string(e.what()).find(problem), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace engine
