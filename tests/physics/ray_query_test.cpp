#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/core.hpp"
#include "engine/physics/physics.hpp"

namespace engine {
namespace {

// A flat square of two triangles on the plane y = 0, from (x0, z0) to (x1, z1).
std::vector<glm::vec3> square(float x0, float z0, float x1, float z1) {
    return {{x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z0}, {x1, 0, z1}, {x0, 0, z1}};
}

std::shared_ptr<const TriangleMeshShape> shape(std::vector<glm::vec3> faces) {
    return std::make_shared<const TriangleMeshShape>(std::move(faces));
}

constexpr std::uint32_t kPlateLayer = 1;
constexpr std::uint32_t kCountryLayer = 2;

// A country on layer 2 above a large back plate on layer 1, as the map lays them out.
class RayQueryTest : public testing::Test {
  protected:
    PhysicsWorld world;
    Node country{"country"};
    Node plate{"plate"};
    PhysicsWorld::BodyId countryId = 0;
    PhysicsWorld::BodyId plateId = 0;

    void SetUp() override {
        countryId = world.addStaticBody(shape(square(-1, -1, 1, 1)), glm::mat4(1.0f), kCountryLayer,
                                        &country);
        plateId =
            world.addStaticBody(shape(square(-100, -100, 100, 100)),
                                glm::translate(glm::mat4(1.0f), {0, -1, 0}), kPlateLayer, &plate);
    }
};

TEST_F(RayQueryTest, MaskSelectsTheLayerAndTheNearestHitWins) {
    const glm::vec3 above(0.5f, 10.0f, 0.5f);
    const glm::vec3 down(0, -1, 0);
    struct Case {
        glm::vec3 origin;
        std::uint32_t mask;
        Node* expected;
        float distance;
    };
    const Case cases[] = {
        {above, kCountryLayer, &country, 10.0f},
        {above, kPlateLayer, &plate, 11.0f},
        {above, kCountryLayer | kPlateLayer, &country, 10.0f},
        {above, 4, nullptr, 0.0f},
        {{5, 10, 5}, kCountryLayer, nullptr, 0.0f},  // beside the country
        {{5, 10, 5}, PhysicsWorld::kAllLayers, &plate, 11.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << c.mask << " x " << c.origin.x);
        auto hit = world.intersectRay(c.origin, down * 3.0f, 1000.0f, c.mask);
        if (!c.expected) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->body, c.expected);
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
        EXPECT_NEAR(hit->point.y, c.origin.y - c.distance, 1e-4f);
        EXPECT_NEAR(hit->normal.y, 1.0f, 1e-5f);  // facing the ray, whatever the winding
    }

    // From below, the same faces are hit with the normal turned toward the ray.
    auto fromBelow = world.intersectRay({0.5f, -0.5f, 0.5f}, {0, 1, 0}, 10.0f, kCountryLayer);
    ASSERT_TRUE(fromBelow);
    EXPECT_NEAR(fromBelow->normal.y, -1.0f, 1e-5f);

    // The length is a real limit; a zero or broken direction finds nothing.
    EXPECT_FALSE(world.intersectRay(above, down, 9.5f, kCountryLayer));
    EXPECT_TRUE(world.intersectRay(above, down, 10.5f, kCountryLayer));
    EXPECT_FALSE(world.intersectRay(above, glm::vec3(0), 100.0f));
    EXPECT_FALSE(world.intersectRay(above, glm::vec3(NAN, -1, 0), 100.0f));
}

TEST_F(RayQueryTest, TransformsLayersAndRemovalTakeEffect) {
    // Moved, turned a quarter about y and doubled: the square now covers x, z in [8, 12].
    glm::mat4 m = glm::translate(glm::mat4(1.0f), {10, 0, 10});
    m = glm::rotate(m, glm::radians(90.0f), {0, 1, 0});
    m = glm::scale(m, glm::vec3(2.0f));
    world.setBodyTransform(countryId, m);
    EXPECT_FALSE(world.intersectRay({0.5f, 10, 0.5f}, {0, -1, 0}, 100.0f, kCountryLayer));
    auto hit = world.intersectRay({11.5f, 10, 8.5f}, {0, -1, 0}, 100.0f, kCountryLayer);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, &country);
    EXPECT_NEAR(hit->distance, 10.0f, 1e-4f);

    world.setBodyLayer(countryId, kPlateLayer);
    EXPECT_FALSE(world.intersectRay({11.5f, 10, 8.5f}, {0, -1, 0}, 100.0f, kCountryLayer));
    world.removeBody(countryId);
    EXPECT_EQ(world.bodyCount(), 1u);
    hit = world.intersectRay({11.5f, 10, 8.5f}, {0, -1, 0}, 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, &plate);
}

// The hierarchy must give exactly the answer of testing every triangle; random bumpy meshes
// and rays from every side catch a wrong box, a bad traversal order or a pruning slip.
TEST(RayQuery, HierarchyAgreesWithTestingEveryTriangle) {
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    PhysicsWorld world;
    std::vector<std::unique_ptr<Node>> owners;
    for (int b = 0; b < 40; ++b) {
        std::vector<glm::vec3> faces;
        const glm::vec3 centre(unit(rng) * 50, unit(rng) * 5, unit(rng) * 50);
        for (int t = 0; t < 120; ++t) {
            const glm::vec3 a = centre + glm::vec3(unit(rng), unit(rng), unit(rng)) * 6.0f;
            faces.push_back(a);
            faces.push_back(a + glm::vec3(unit(rng), unit(rng), unit(rng)) * 2.0f);
            faces.push_back(a + glm::vec3(unit(rng), unit(rng), unit(rng)) * 2.0f);
        }
        owners.push_back(std::make_unique<Node>("b" + std::to_string(b)));
        glm::mat4 m = glm::rotate(glm::mat4(1.0f), unit(rng) * 3.0f, glm::vec3(0, 1, 0));
        world.addStaticBody(shape(faces), m, (b % 3 == 0) ? 1u : 2u, owners.back().get());
    }
    int hits = 0;
    for (int r = 0; r < 2000; ++r) {
        const glm::vec3 origin(unit(rng) * 80, unit(rng) * 40, unit(rng) * 80);
        // Half the rays aim into the cloud of bodies, half go anywhere.
        const glm::vec3 target(unit(rng) * 50, unit(rng) * 8, unit(rng) * 50);
        const glm::vec3 dir = r % 2 ? target - origin : glm::vec3(unit(rng), unit(rng), unit(rng));
        const std::uint32_t mask = (r % 4 == 0) ? 1u : PhysicsWorld::kAllLayers;
        auto fast = world.intersectRay(origin, dir, 150.0f, mask);
        auto slow = world.intersectRayEveryTriangle(origin, dir, 150.0f, mask);
        ASSERT_EQ(fast.has_value(), slow.has_value()) << "ray " << r;
        if (fast) {
            ++hits;
            EXPECT_EQ(fast->bodyId, slow->bodyId) << "ray " << r;
            EXPECT_NEAR(fast->distance, slow->distance, 1e-4f) << "ray " << r;
        }
    }
    // Enough of both outcomes that the comparison means something.
    EXPECT_GT(hits, 200);
    EXPECT_LT(hits, 1800);
}

TEST(RayQuery, StaticBodyNodesJoinLeaveAndFollowTheirParents) {
    PhysicsWorld world;
    SceneTree tree;
    auto* map = tree.root()->emplaceChild<Node3D>("map");
    auto* body = map->emplaceChild<StaticBody3D>("body", &world);
    body->setFaces(square(-1, -1, 1, 1));
    body->setCollisionLayerBit(0, false);
    body->setCollisionLayerBit(1, true);
    EXPECT_EQ(body->collisionLayer(), kCountryLayer);
    EXPECT_EQ(world.bodyCount(), 1u);

    auto hit = world.intersectRay({0, 5, 0}, {0, -1, 0}, 100.0f, kCountryLayer);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, body);
    EXPECT_EQ(hit->body->parent(), map);

    map->setPosition({50, 0, 0});  // the parent moves, the body follows
    EXPECT_FALSE(world.intersectRay({0, 5, 0}, {0, -1, 0}, 100.0f));
    EXPECT_TRUE(world.intersectRay({50, 5, 0}, {0, -1, 0}, 100.0f));

    auto owned = map->detachChild(body);
    EXPECT_EQ(world.bodyCount(), 0u);
    map->addChild(std::move(owned));
    EXPECT_EQ(world.bodyCount(), 1u);
    body->queueFree();
    tree.processFrame(0.016);
    EXPECT_EQ(world.bodyCount(), 0u);

    // A body that outlives its world lets go quietly.
    auto lonely = std::make_unique<StaticBody3D>("lonely");
    {
        PhysicsWorld shortLived;
        lonely->setWorld(&shortLived);
        tree.root()->addChild(std::move(lonely));
    }
    tree.root()->findChild("lonely")->queueFree();
    tree.processFrame(0.016);
}

TEST(TriangleMeshShape, DropsAPartialTriangle) {
    int warnings = 0;
    LogCapture capture([&](LogLevel, std::string_view, std::string_view) { ++warnings; });
    TriangleMeshShape s({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {5, 5, 5}});
    EXPECT_EQ(s.triangleCount(), 1u);
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(s.intersect({0.2f, 1, 0.2f}, {0, -1, 0}, 10.0f));
}

// A shape over a mesh's shared arrays sees only its run of indices, as the flat list of the same
// corners would; a corner past the positions ends the triangles there.
TEST(TriangleMeshShape, IndexedTrianglesAreTheRunOfIndicesTheyAreGiven) {
    // Two unit squares side by side, x in [0, 1] and [1, 2]: four corners each side of x = 1.
    const auto positions = std::make_shared<const TriangleMeshShape::Positions>(
        TriangleMeshShape::Positions{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, {2, 0, 0}, {2, 0, 1}});
    // A level of two triangles (the first square) after a level of two others (the second).
    const auto indices = std::make_shared<const TriangleMeshShape::Indices>(
        TriangleMeshShape::Indices{1, 4, 5, 1, 5, 2, 0, 1, 2, 0, 2, 3});
    const TriangleMeshShape run(positions, indices, 6, 6);
    const TriangleMeshShape flat(square(0, 0, 1, 1));
    EXPECT_EQ(run.triangleCount(), 2u);
    EXPECT_EQ(run.bounds().max, glm::vec3(1, 0, 1));
    EXPECT_EQ(run.faces(), (std::vector<glm::vec3>{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 0},
                                                    {1, 0, 1}, {0, 0, 1}}));
    for (const glm::vec3 from : {glm::vec3(0.5f, 1, 0.5f), glm::vec3(0.2f, 1, 0.7f),
                                 glm::vec3(1.5f, 1, 0.5f)}) {
        const auto a = run.intersect(from, {0, -1, 0}, 10.0f);
        const auto b = flat.intersect(from, {0, -1, 0}, 10.0f);
        ASSERT_EQ(a.has_value(), b.has_value()) << from.x << "," << from.z;
        if (a) {
            EXPECT_EQ(a->distance, b->distance);
            EXPECT_EQ(a->triangle, b->triangle);
        }
    }

    int warnings = 0;
    LogCapture capture([&](LogLevel, std::string_view, std::string_view) { ++warnings; });
    const auto damaged = std::make_shared<const TriangleMeshShape::Indices>(
        TriangleMeshShape::Indices{0, 1, 2, 0, 2, 9, 0, 2, 3});
    const TriangleMeshShape cut(positions, damaged, 0, damaged->size());
    EXPECT_EQ(cut.triangleCount(), 1u);
    EXPECT_EQ(warnings, 1);
    EXPECT_FALSE(cut.intersect({0.2f, 1, 0.7f}, {0, -1, 0}, 10.0f));
}

}  // namespace
}  // namespace engine
