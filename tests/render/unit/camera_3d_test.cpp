/*
 * Checks the camera's conversion between screen points and the world, its test for points behind
 * it, and the choice of the current camera in a tree. The main method is a round trip: a point
 * taken along the ray of a screen position must project back to that position. Simple cases with
 * known numbers pin down the field of view, which a round trip alone would not notice if both
 * directions were wrong alike.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene_tree.hpp"
#include "engine/render/camera_3d.hpp"

namespace engine {
namespace {

void expectNear(glm::vec2 actual, glm::vec2 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// A camera placed like the map's: high above the plane, tilted down, turned a little.
void placeTilted(Camera3D& camera, glm::ivec2 viewport) {
    camera.setPosition({12.0f, 40.0f, 30.0f});
    camera.setRotationDegrees({-55.0f, 20.0f, 0.0f});
    camera.setViewportSize(viewport);
}

TEST(Camera3D, APointAlongTheRayOfAScreenPointProjectsBackToIt) {
    // One wide and one tall viewport, so that a mix-up of width and height cannot cancel out.
    for (glm::ivec2 viewport : {glm::ivec2{1280, 720}, glm::ivec2{540, 960}}) {
        Camera3D camera;
        placeTilted(camera, viewport);
        const glm::vec2 points[] = {
            {0.0f, 0.0f},
            {static_cast<float>(viewport.x), static_cast<float>(viewport.y)},
            {viewport.x * 0.5f, viewport.y * 0.5f},
            {37.0f, viewport.y - 11.0f}};
        for (glm::vec2 screen : points) {
            // The distance must not matter: near or far, a point on the ray lands on the same
            // screen position.
            for (float distance : {1.0f, 25.0f, 900.0f}) {
                const glm::vec3 p =
                    camera.rayOrigin(screen) + camera.rayDirection(screen) * distance;
                SCOPED_TRACE(testing::Message()
                             << viewport.x << "x" << viewport.y << " at (" << screen.x << ", "
                             << screen.y << ") d=" << distance);
                expectNear(camera.project(p), screen, 0.05f);
                EXPECT_NEAR(glm::length(camera.rayDirection(screen)), 1.0f, 1e-5f);
                EXPECT_FALSE(camera.isPositionBehind(p));
            }
        }
    }
}

TEST(Camera3D, ProjectionKeepsTheVerticalFieldOfViewAndWidensWithTheViewport) {
    Camera3D camera;  // at the origin, looking down -Z
    camera.setFov(90.0f);
    camera.setViewportSize({200, 100});
    expectNear(camera.project({0.0f, 0.0f, -10.0f}), {100.0f, 50.0f}, 1e-3f);
    // tan(45°) = 1: a point as far up as it is ahead sits on the top edge; sideways the view
    // is twice as wide.
    expectNear(camera.project({0.0f, 10.0f, -10.0f}), {100.0f, 0.0f}, 1e-3f);
    // At depth 10 the view reaches 20 to each side, so 10 is half way from the centre to the edge:
    // 100 + 0.5 * 100 = 150.
    expectNear(camera.project({10.0f, 0.0f, -10.0f}), {150.0f, 50.0f}, 1e-3f);
    // Screen y grows downwards, so y = 100 is the bottom edge and its ray falls as fast as it goes
    // forward.
    const glm::vec3 down = camera.rayDirection({100.0f, 100.0f});
    EXPECT_NEAR(down.y / -down.z, -1.0f, 1e-5f);
}

TEST(Camera3D, TellsPointsBehindIt) {
    Camera3D camera;
    placeTilted(camera, {800, 600});
    const glm::vec3 eye = camera.globalPosition();
    const glm::vec3 ahead = camera.forward();
    EXPECT_FALSE(camera.isPositionBehind(eye + ahead * 5.0f));
    EXPECT_TRUE(camera.isPositionBehind(eye - ahead * 5.0f));
    // Beside the eye, in the plane of the lens, is behind the near plane too.
    const glm::vec3 side = glm::normalize(glm::cross(ahead, glm::vec3{0.0f, 1.0f, 0.0f}));
    EXPECT_TRUE(camera.isPositionBehind(eye + side * 50.0f));
    // Half the near distance is in front of the eye but still too close to be drawn, so it counts
    // as behind.
    EXPECT_TRUE(camera.isPositionBehind(eye + ahead * (camera.near() * 0.5f)));
}

TEST(Camera3D, AScaledParentMovesTheCameraButDoesNotSkewItsRays) {
    Node3D rig;
    rig.setScale({3.0f, 1.0f, 0.5f});
    auto* camera = rig.emplaceChild<Camera3D>();
    camera->setPosition({0.0f, 2.0f, 4.0f});
    camera->setViewportSize({400, 400});
    // The parent's scale applies to the position: 4 * 0.5 = 2.
    EXPECT_NEAR(camera->globalPosition().z, 2.0f, 1e-5f);
    const glm::vec3 centre = camera->rayDirection({200.0f, 200.0f});
    EXPECT_NEAR(centre.z, -1.0f, 1e-5f);
    const glm::vec3 p =
        camera->rayOrigin({30.0f, 350.0f}) + camera->rayDirection({30.0f, 350.0f}) * 7.0f;
    expectNear(camera->project(p), {30.0f, 350.0f}, 0.05f);
}

TEST(Camera3D, OneCurrentCameraPerTree) {
    SceneTree tree;
    auto* a = tree.root()->emplaceChild<Camera3D>("a");
    auto* b = tree.root()->emplaceChild<Camera3D>("b");
    EXPECT_EQ(Camera3D::findCurrent(tree.root()), a);  // none current: the first
    b->setCurrent(true);
    EXPECT_EQ(Camera3D::findCurrent(tree.root()), b);
    a->setCurrent(true);
    // Making one camera current takes the mark from the other.
    EXPECT_FALSE(b->isCurrent());
    EXPECT_EQ(Camera3D::findCurrent(tree.root()), a);
    a->setVisible(false);
    // A hidden camera is passed over even though it was made current, and the search falls back to
    // the visible one.
    EXPECT_EQ(Camera3D::findCurrent(tree.root()), b);
}

}  // namespace
}  // namespace engine
