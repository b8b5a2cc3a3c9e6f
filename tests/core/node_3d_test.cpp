/*
 * Follows a point through chains of Node3D parents, where position, rotation and scale combine
 * from the root down. Global results are read before and after ancestors move and nodes change
 * parents, so a stale cached transform shows up as a wrong position. The last test takes Euler
 * angles through the quaternion and back.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/node_3d.hpp"

namespace engine {
namespace {

// Compares each component with an absolute tolerance, since a quarter turn in floats leaves small
// residues.
bool near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

TEST(Node3D, GlobalTransformFollowsParentsAndTheirChanges) {
    Node3D root("root");
    auto* arm = root.emplaceChild<Node3D>("arm");
    auto* hand = arm->emplaceChild<Node3D>("hand");
    root.setPosition({10, 0, 0});
    arm->setRotationDegrees({0, 90, 0});  // +x turns to -z
    arm->setScale(glm::vec3(2.0f));
    hand->setPosition({1, 0, 0});

    // The local (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 0, -2), then moved by root's 10.
    EXPECT_TRUE(near(hand->globalPosition(), {10, 0, -2}));
    EXPECT_TRUE(near(hand->toGlobal({0.5f, 0, 0}), {10, 0, -3}));
    EXPECT_TRUE(near(hand->toLocal({10, 0, -3}), {0.5f, 0, 0}));

    // A change high up reaches a cached descendant.
    const auto before = hand->transformVersion();
    root.setPosition({0, 5, 0});
    EXPECT_TRUE(near(hand->globalPosition(), {0, 5, -2}));
    EXPECT_NE(hand->transformVersion(), before);
    // Reading the version twice without a change must not advance it.
    EXPECT_EQ(hand->transformVersion(), hand->transformVersion());

    // Undoes the chain: less root's offset this is (4, 0, 0), turned back (0, 0, 4), halved by the
    // scale (0, 0, 2).
    hand->setGlobalPosition({4, 5, 0});
    EXPECT_TRUE(near(hand->globalPosition(), {4, 5, 0}));
    EXPECT_TRUE(near(hand->position(), {0, 0, 2}));

    // Moved under another parent: the cache must not keep the old chain.
    auto owned = arm->detachChild(hand);
    // The raw pointer stays valid because owned keeps the node alive; with no parent, global
    // equals local.
    EXPECT_TRUE(near(hand->globalPosition(), {0, 0, 2}));
    Node3D* other = root.emplaceChild<Node3D>("other");
    other->setPosition({1, 1, 1});
    other->addChild(std::move(owned));
    EXPECT_TRUE(near(hand->globalPosition(), {1, 6, 3}));
}

TEST(Node3D, PlainNodeParentStartsANewChain) {
    Node3D world("world");
    world.setPosition({100, 0, 0});
    // A plain Node carries no transform, so the 100 of world does not reach inner.
    Node* plain = world.emplaceChild<Node>("ui");
    auto* inner = plain->emplaceChild<Node3D>("inner");
    inner->setPosition({1, 2, 3});
    EXPECT_TRUE(near(inner->globalPosition(), {1, 2, 3}));
    EXPECT_EQ(inner->parent3D(), nullptr);
}

TEST(Node3D, EulerDegreesRoundTrip) {
    Node3D n;
    n.setRotationDegrees({-30, 45, 10});
    EXPECT_TRUE(near(n.rotationDegrees(), {-30, 45, 10}));
    n.setRotation(n.rotation());  // through the quaternion only
    EXPECT_TRUE(near(n.rotationDegrees(), {-30, 45, 10}));
}

}  // namespace
}  // namespace engine
