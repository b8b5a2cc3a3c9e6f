#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "engine/core/core.hpp"
#include "engine/physics/physics.hpp"

namespace engine {
namespace {

glm::mat4 at(float x, float y = 0.0f, float z = 0.0f) {
    return glm::translate(glm::mat4(1.0f), {x, y, z});
}

TEST(TriggerAreas, EnterAndLeaveFollowMasksAndShapes) {
    PhysicsWorld world;
    std::vector<std::string> events;
    auto recorder = [&](const char* who) {
        return [&events, who](PhysicsWorld::AreaId other, Node*, bool entered) {
            events.push_back(std::string(who) + (entered ? " +" : " -") + std::to_string(other));
        };
    };
    // The camera area listens to layer 2; countries sit on layer 2 and listen to nothing.
    const auto cam =
        world.addArea(AreaShape::sphere(1.0f), at(-10), 1, 2, nullptr, recorder("cam"));
    const auto land =
        world.addArea(AreaShape::box({2, 1, 2}), at(0), 2, 0, nullptr, recorder("land"));
    const auto isle =
        world.addArea(AreaShape::sphere(0.5f), at(3.2f), 2, 1, nullptr, recorder("isle"));
    world.updateAreas();
    EXPECT_TRUE(events.empty());

    world.setAreaTransform(cam, at(-2.5f));  // sphere reaches the box's face at x = -2
    world.updateAreas();
    EXPECT_EQ(events, (std::vector<std::string>{"cam +" + std::to_string(land)}));
    world.updateAreas();  // no change, no report
    EXPECT_EQ(events.size(), 1u);

    // Near the box's corner the bounding boxes touch but the sphere does not.
    events.clear();
    world.setAreaTransform(cam, at(-2.8f, 0, -2.8f));
    world.updateAreas();
    EXPECT_EQ(events, (std::vector<std::string>{"cam -" + std::to_string(land)}));

    // Into both: each listener hears only what its mask admits.
    events.clear();
    world.setAreaTransform(cam, at(2.5f));
    world.updateAreas();
    EXPECT_EQ(events, (std::vector<std::string>{"cam +" + std::to_string(land),
                                                "cam +" + std::to_string(isle),
                                                "isle +" + std::to_string(cam)}));
    EXPECT_TRUE(world.areasOverlap(cam, isle));

    // Removing an area tells those that saw it inside, at once.
    events.clear();
    world.removeArea(isle);
    EXPECT_EQ(events, (std::vector<std::string>{"cam -" + std::to_string(isle)}));
    world.updateAreas();
    EXPECT_EQ(events.size(), 1u);
}

// A handler that removes an area the same update was about to report: no entry is reported
// for it, and no exit without an entry.
TEST(TriggerAreas, HandlerRemovingAnotherAreaMidUpdate) {
    PhysicsWorld world;
    std::vector<std::string> events;
    PhysicsWorld::AreaId first = 0, second = 0;
    const auto cam =
        world.addArea(AreaShape::sphere(1.0f), at(0), 1, 2, nullptr,
                      [&](PhysicsWorld::AreaId other, Node*, bool entered) {
                          events.push_back((entered ? "+" : "-") + std::to_string(other));
                          if (entered) {
                              world.removeArea(other == first ? second : first);
                          }
                      });
    first = world.addArea(AreaShape::sphere(1.0f), at(0.5f), 2, 0, nullptr, nullptr);
    second = world.addArea(AreaShape::sphere(1.0f), at(-0.5f), 2, 0, nullptr, nullptr);
    world.updateAreas();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0][0], '+');
    world.setAreaTransform(cam, at(50));
    world.updateAreas();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1], "-" + events[0].substr(1));
}

TEST(TriggerAreas, AreaNodesReportEachOtherOncePerFrame) {
    PhysicsWorld world;
    SceneTree tree;
    auto* camera = tree.root()->emplaceChild<Area3D>("AreaCam", &world);
    camera->setCollisionMask(2);
    auto* country = tree.root()->emplaceChild<Node3D>("Chile");
    auto* range = country->emplaceChild<Area3D>("AreaCountry", &world);
    range->setCollisionLayer(2);
    range->setCollisionMask(0);
    range->setShape(AreaShape::sphere(2.0f));
    country->setPosition({20, 0, 0});

    std::vector<std::string> seen;
    camera->areaEntered.connect(
        camera, [&](Area3D* other) { seen.push_back("in " + other->parent()->name()); });
    camera->areaExited.connect(camera, [&](Area3D* other) {
        seen.push_back("out " + (other ? other->parent()->name() : std::string("?")));
    });
    tree.processFrame(0.016);
    EXPECT_TRUE(seen.empty());

    camera->setPosition({19, 0, 0});
    tree.processFrame(0.016);
    EXPECT_EQ(seen, (std::vector<std::string>{"in Chile"}));
    EXPECT_TRUE(camera->overlaps(range));

    camera->setPosition({0, 0, 0});
    tree.processFrame(0.016);
    tree.processFrame(0.016);
    EXPECT_EQ(seen, (std::vector<std::string>{"in Chile", "out Chile"}));

    // Freed while overlapping: the camera hears it leave while its node still exists.
    camera->setPosition({21, 0, 0});
    tree.processFrame(0.016);
    country->queueFree();
    tree.processFrame(0.016);
    EXPECT_EQ(seen, (std::vector<std::string>{"in Chile", "out Chile", "in Chile", "out Chile"}));
}

// The skew of a floating flag: the picture's right edge stands higher than its left.
glm::mat3 sheared(glm::vec2 origin) {
    glm::mat3 m(1.0f);
    m[0] = glm::vec3(1.0f, -0.635f, 0.0f);
    m[2] = glm::vec3(origin, 1.0f);
    return m;
}

TEST(TapAreas, PointTestHonoursShearOrderLayersAndTheLimit) {
    PhysicsWorld world;
    SceneTree tree;
    Node* scene = tree.root()->emplaceChild<Node>("Scene");
    Node* elsewhere = tree.root()->emplaceChild<Node>("elsewhere");
    auto* below = scene->emplaceChild<TapArea2D>("below", &world);
    auto* above = scene->emplaceChild<TapArea2D>("above", &world);
    // A 64 x 32 picture, covered exactly: half extents 32 x 16 centred at (32, 16).
    for (auto* t : {below, above}) {
        t->setRect({32, 16}, {32, 16});
        t->setTransform(sheared({100, 100}));
    }

    // Its right end is lifted by 0.635 per pixel of width.
    auto names = [&](glm::vec2 p, std::uint32_t mask = PhysicsWorld::kAllLayers,
                     const Node* under = nullptr) {
        std::vector<std::string> out;
        for (const auto& h : world.intersectPoint(p, mask, PhysicsWorld::kMaxTapHits, under)) {
            out.push_back(h.owner->name());
        }
        return out;
    };
    EXPECT_EQ(names({110, 110}), (std::vector<std::string>{"above", "below"}));
    EXPECT_TRUE(names({160, 110}).empty());  // right end: lifted above this point
    EXPECT_EQ(names({160, 85}).size(), 2u);
    EXPECT_TRUE(names({99, 110}).empty());

    // Moving a node later in the tree puts it on top.
    scene->moveChild(below, 1);
    EXPECT_EQ(names({110, 110}), (std::vector<std::string>{"below", "above"}));

    below->setCollisionLayer(4);
    EXPECT_EQ(names({110, 110}, 1), (std::vector<std::string>{"above"}));
    above->setVisible(false);
    EXPECT_EQ(names({110, 110}), (std::vector<std::string>{"below"}));
    scene->setVisible(false);
    EXPECT_TRUE(names({110, 110}).empty());
    scene->setVisible(true);
    above->setVisible(true);

    // Areas outside the asked-for overlay are not counted.
    auto* stray = elsewhere->emplaceChild<TapArea2D>("stray", &world);
    stray->setRect({110, 110}, {5, 5});
    EXPECT_EQ(names({110, 110}).size(), 3u);
    EXPECT_EQ(names({110, 110}, PhysicsWorld::kAllLayers, scene).size(), 2u);

    // Never more than 32 hits, the topmost ones.
    for (int i = 0; i < 40; ++i) {
        scene->emplaceChild<TapArea2D>("pile" + std::to_string(i), &world)
            ->setRect({110, 110}, {1, 1});
    }
    auto hits = world.intersectPoint({110, 110}, PhysicsWorld::kAllLayers,
                                     PhysicsWorld::kMaxTapHits, scene);
    ASSERT_EQ(hits.size(), 32u);
    EXPECT_EQ(hits.front().owner->name(), "pile39");
    EXPECT_EQ(world.intersectPoint({110, 110}, PhysicsWorld::kAllLayers, 3).size(), 3u);

    // A destroyed area is gone from the test at once.
    EXPECT_EQ(names({140, 85}, PhysicsWorld::kAllLayers, scene),
              (std::vector<std::string>{"below", "above"}));
    scene->detachChild(above).reset();
    EXPECT_EQ(names({140, 85}, PhysicsWorld::kAllLayers, scene),
              (std::vector<std::string>{"below"}));
}

}  // namespace
}  // namespace engine
