// The committed map geometry against the data file: a tap at each country's centre lands on that
// country, and each capital lies on or right beside its country.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <string>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/io/resource_cache.hpp"
#include "engine/io/resource_root.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/triangle_mesh_shape.hpp"
#include "game/state/country_data.hpp"

namespace {

// ATLASTAP_SOURCE_DIR must be a string literal macro: the two literals join at compile time, so
// the test reads the source tree whatever the working directory is.
const std::filesystem::path kAssets = ATLASTAP_SOURCE_DIR "/assets";

// Distance on the map plane from p to the triangle abc (0 inside it).
float distanceToTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    // The sign of the 2D cross product tells on which side of an edge p lies. One sign for all
    // three edges means inside, whichever way the triangle winds. For a=(0,0), b=(2,0), c=(0,2),
    // the point (1,-1) gives d1=-2 and d2=4, mixed signs, so it is outside.
    auto cross = [](glm::vec2 u, glm::vec2 v) { return u.x * v.y - u.y * v.x; };
    const float d1 = cross(b - a, p - a), d2 = cross(c - b, p - b), d3 = cross(a - c, p - c);
    // A zero counts as neither sign, so a point on an edge still gets distance 0.
    const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    if (!(neg && pos)) return 0.0f;
    auto toSegment = [](glm::vec2 q, glm::vec2 s, glm::vec2 e) {
        const glm::vec2 d = e - s;
        const float len2 = glm::dot(d, d);
        // Clamping t keeps the nearest point between s and e. For the point (1,-1) and the edge
        // (0,0)-(2,0), t is 2/4 = 0.5 and the distance is 1. The len2 check avoids dividing by
        // zero when two corners coincide.
        const float t = len2 > 0 ? std::clamp(glm::dot(q - s, d) / len2, 0.0f, 1.0f) : 0.0f;
        return glm::length(q - (s + d * t));
    };
    return std::min({toSegment(p, a, b), toSegment(p, b, c), toSegment(p, c, a)});
}

TEST(ShippedGeometry, CentresLandOnTheirCountryAndCapitalsLieBesideIt) {
    if (!std::filesystem::exists(kAssets / "json" / "map3d.json")) {
        GTEST_SKIP() << "the country data file is not built yet";
    }
    engine::ResourceCache cache{engine::ResourceRoot(kAssets)};
    const game::CountryData data(cache);
    engine::PhysicsWorld world;
    std::map<engine::PhysicsWorld::BodyId, std::string> keyOf;
    std::map<std::string, std::vector<glm::vec3>> facesOf;
    const auto meshes = cache.meshPack("mesh/map.meshes");
    for (const auto& r : data.records()) {
        // The faces are needed twice: the copy in facesOf serves the capital check below, and it
        // must be taken before the vector is moved into the shape.
        auto faces = meshes->mesh("pick/" + r.fName)->faces();
        facesOf[r.key] = faces;
        const auto id = world.addStaticBody(
            std::make_shared<engine::TriangleMeshShape>(std::move(faces)), glm::mat4(1.0f), 2u,
            nullptr);
        keyOf[id] = r.key;
    }
    // Rays start only after every country is in the world, so a neighbour that overlaps a centre
    // can be hit and show up as the wrong key.
    for (const auto& r : data.records()) {
        SCOPED_TRACE(r.key);
        // The map lies in the x-z plane, so ctry goes into z. The ray starts at height 100 and
        // runs 200 down, which covers heights from 100 to -100.
        const glm::vec3 above(static_cast<float>(r.ctrx), 100.0f, static_cast<float>(r.ctry));
        const auto hit = world.intersectRay(above, {0.0f, -1.0f, 0.0f}, 200.0f, 2u);
        ASSERT_TRUE(hit.has_value()) << "nothing under the centre";
        EXPECT_EQ(keyOf[hit->bodyId], r.key) << "the centre lands on another country";

        const glm::vec2 capital(static_cast<float>(r.capPx), static_cast<float>(r.capPy));
        const auto& f = facesOf[r.key];
        // Starting from the largest float makes a country without triangles fail the limit below
        // instead of passing.
        float nearest = std::numeric_limits<float>::max();
        // Three vertices in a row make one triangle, and the i + 2 bound stops before an
        // incomplete one.
        for (std::size_t i = 0; i + 2 < f.size(); i += 3) {
            nearest = std::min(nearest, distanceToTriangle(capital, {f[i].x, f[i].z},
                                                           {f[i + 1].x, f[i + 1].z},
                                                           {f[i + 2].x, f[i + 2].z}));
        }
        EXPECT_LE(nearest, 1.0f) << r.cap << " lies " << nearest << " units from its country";
    }
}

}  // namespace
