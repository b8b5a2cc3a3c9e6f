#include <memory>
#include <string>

#include "engine/input/gesture_event.hpp"
#include "engine/ui/layout_scale.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/explore/flag_node_2d.hpp"
#include "game/explore/flag_tap.hpp"
#include "game/map/tags.hpp"
#include "tests/map/unit/map_fixture.hpp"

namespace game::explore {
namespace {

// A map screen with the overlay container "UI/Scene" and its flag layer "flags3d".
class FlagScreen : public engine::Node {
public:
    FlagScreen(map::MapContext ctx) : Node("fourGuessCountry") {
        map = emplaceChild<map::ContinentBase>(ctx);
        auto* ui = emplaceChild<engine::Control>("UI");
        ui->setLayoutPreset(engine::LayoutPreset::FullRect);
        scene = ui->emplaceChild<engine::Control>("Scene");
        scene->setLayoutPreset(engine::LayoutPreset::FullRect);
        layer = scene->emplaceChild<engine::Control>("flags3d");
        layer->setLayoutPreset(engine::LayoutPreset::FullRect);
    }
    map::ContinentBase* map = nullptr;
    engine::Control* scene = nullptr;
    engine::Control* layer = nullptr;
};

// The map of the map tests in an 800 x 600 window; every flag picture is 2:1 unless named
// "Square".
class FlagNode2dTest : public map::testing::MapFixture {
protected:
    static constexpr glm::vec2 kWindow{800.0f, 600.0f};

    FlagNode2dTest() {
        ui_.attach(tree_);
        ui_.setWindowSize(kWindow);
        ui_.setTextureLookup([](const std::string& path) {
            const bool square = path.find("Square") != std::string::npos;
            return engine::UiTexture{1, square ? glm::vec2(100.0f) : glm::vec2(384.0f, 192.0f)};
        });
        tree_.registerScreen("fourGuessCountry",
                             [this] { return std::make_unique<FlagScreen>(context()); });
        tree_.changeScreenNow("fourGuessCountry");
        screen_ = dynamic_cast<FlagScreen*>(tree_.currentScreen());
        screen_->map->setViewportSize(glm::ivec2(kWindow));
        base().rig().camMove = {-20.0f, 60.0f, -10.0f};
        base().cameraTilt();
        base().applyRig();
        step();
    }

    map::ContinentBase& base() { return *screen_->map; }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            tree_.processFrame(1.0 / 60.0);
            ui_.update(1.0 / 60.0);
            tree_.frameDrawn();
        }
    }
    FlagNode2d& make(const std::string& key, glm::vec3 point, glm::vec2 offset = glm::vec2(0.0f)) {
        return createFlag2d(*screen_->layer, ui_, &physics_, {key, key, point, offset, key});
    }
    // Where the view camera puts a map point, in layout units.
    glm::vec2 projected(glm::vec3 point) {
        engine::LayoutScale layout;
        layout.setWindowSize(kWindow);
        return layout.toLayout(base().camBase().project(point));
    }
    glm::vec2 windowCentre(const FlagNode2d& f) {
        const engine::Rect2 r = f.windowRect();
        return r.position + r.size * 0.5f;
    }

    engine::UiRoot ui_;
    FlagScreen* screen_ = nullptr;
};

TEST_F(FlagNode2dTest, ZoomScaleIsHalfFromHalfWayUpAndFullAtTheLowestHeight) {
    struct Case {
        float height;
        float scale;
    };
    const Case cases[] = {
        {280.0f, 0.5f}, {200.0f, 0.5f}, {147.5f, 0.5f}, {81.25f, 0.75f}, {15.0f, 1.0f}};
    for (const Case& c : cases) {
        base().rig().camMove.y = c.height;
        FlagNode2d& f = make("Westland", {-40.0f, 0.0f, -20.0f});
        EXPECT_FLOAT_EQ(f.scale().x, c.scale) << c.height;
        EXPECT_FLOAT_EQ(f.scale().y, c.scale) << c.height;
        f.queueFree();
        step();
    }
    // Afterwards the camera's broadcast sets it, whatever the flag would compute.
    FlagNode2d& f = make("Westland", {-40.0f, 0.0f, -20.0f});
    base().rig().camMove.y = 15.0f;
    base().cameraTilt();
    EXPECT_FLOAT_EQ(f.scale().x, 1.0f);
}

TEST_F(FlagNode2dTest, CreationGivesProportionsTapAreaFieldsAndAFadeIn) {
    FlagNode2d& f = make("Westland", {-40.0f, 0.0f, -20.0f});
    EXPECT_EQ(f.name(), "Westland");
    EXPECT_EQ(f.country, "Westland");
    EXPECT_EQ(f.zpos, -20.0f);
    EXPECT_TRUE(f.hasTag(map::tags::kFlag2d));
    EXPECT_EQ(f.picture().texturePath(), "img/flag/Westland.webp");
    // Twice as wide as high: 64 wide, and the tap rectangle covers exactly those 64.
    EXPECT_EQ(f.picture().size(), glm::vec2(64.0f, 32.0f));
    EXPECT_EQ(f.tapArea().centre(), glm::vec2(32.0f, 16.0f));
    EXPECT_EQ(f.tapArea().halfExtents(), glm::vec2(32.0f, 16.0f));
    FlagNode2d& square = make("Square", {-20.0f, 0.0f, -20.0f});
    EXPECT_EQ(square.picture().size(), glm::vec2(32.0f, 32.0f));

    // A second flag of a taken name gets a readable name of its own.
    FlagNode2d& twin = make("Westland", {-40.0f, 0.0f, -20.0f});
    EXPECT_NE(twin.name(), "Westland");

    EXPECT_FLOAT_EQ(f.opacity(), 0.0f);
    step(12);
    EXPECT_GT(f.opacity(), 0.2f);
    EXPECT_LT(f.opacity(), 0.8f);
    step(14);
    EXPECT_FLOAT_EQ(f.opacity(), 1.0f);
}

TEST_F(FlagNode2dTest, LeanIsFixedAndTheTiltShearFollowsTheCamera) {
    base().rig().curveCamRotForExport = 0.0f;
    FlagNode2d& f = make("Westland", {-40.0f, 0.0f, -20.0f});
    f.vx.x = 1.2f;
    step();
    EXPECT_EQ(f.flagCountry().basis()[0], glm::vec2(1.0f, -0.635f));
    EXPECT_EQ(f.flagCountry().basis()[1], glm::vec2(0.0f, 1.0f));
    // No tilt computed yet: only the lean shows.
    EXPECT_EQ(f.flag().basis()[0], glm::vec2(1.2f, 0.0f));

    for (float tilt : {80.0f, 1.0f, 40.5f}) {
        base().rig().camRot = tilt;
        base().rig().curveCamRotForExport = map::remap(tilt, 1.0f, 80.0f, 0.0f, 0.5f);
        step();
        EXPECT_FLOAT_EQ(f.flag().basis()[0].y, map::remap(tilt, 1.0f, 80.0f, 0.0f, 0.5f));
        EXPECT_FLOAT_EQ(f.vx.y, f.flag().basis()[0].y);
        EXPECT_FLOAT_EQ(f.flag().basis()[0].x, 1.2f);
        EXPECT_EQ(f.flagCountry().basis()[0], glm::vec2(1.0f, -0.635f));
    }
}

TEST_F(FlagNode2dTest, SitsOnTheProjectedPointLessTheWholeInsetAndHidesBehindTheCamera) {
    const glm::vec3 west{-40.0f, 0.0f, -20.0f};
    FlagNode2d& plain = make("Westland", west);
    FlagNode2d& inset = make("Eastland", west, {0.0f, 44.7f});
    EXPECT_EQ(plain.position(), projected(west));
    EXPECT_EQ(inset.position(), projected(west) - glm::vec2(0.0f, 44.0f));

    // At the end of its first frame the flag takes the overlay container's corner itself.
    screen_->scene->setOffsets(0.0f, 30.6f, 0.0f, 0.0f);
    step();
    FlagNode2d& late = make("Northland", west, {0.0f, 99.0f});
    step(2);
    EXPECT_FLOAT_EQ(late.offsetSafe.y, 30.6f);
    EXPECT_EQ(late.position(), projected(west) - glm::vec2(0.0f, 30.0f));

    // A point behind the camera hides the flag without removing it, and its tap area with it.
    const glm::vec3 eye = base().camBase().globalPosition();
    plain.pos3d = eye - base().camBase().forward() * 20.0f;
    step();
    EXPECT_FALSE(plain.visible());
    EXPECT_EQ(plain.parent(), screen_->layer);
    plain.pos3d = west;
    step();
    EXPECT_TRUE(plain.visible());
}

TEST_F(FlagNode2dTest, DepthSortPutsTheNearerCountryOnTop) {
    FlagNode2d& a = make("Westland", {-40.0f, 0.0f, -10.0f});
    FlagNode2d& b = make("Eastland", {-20.0f, 0.0f, 35.0f});
    FlagNode2d& c = make("Northland", {0.0f, 0.0f, 5.0f});
    sortFlag2d(*screen_->layer);
    EXPECT_EQ(a.indexInParent(), 0u);
    EXPECT_EQ(b.indexInParent(), 2u);
    EXPECT_EQ(c.indexInParent(), 1u);
}

// A press released nearer than the recogniser's tap distance is a tap on the flag under the
// release point; one that moves that far, or drags on the way, is a pan and no answer.
TEST_F(FlagNode2dTest, TapToleranceAndTheTopFlagDecideWhichFlagIsTapped) {
    constexpr float kTol = 10.0f;
    FlagNode2d& f = make("Westland", {-40.0f, 0.0f, -20.0f});
    step();
    FlagTap tap(physics_, *screen_->scene);
    auto touch = [](glm::vec2 p, int touches) {
        engine::GestureEvent g;
        g.kind = engine::GestureEvent::Kind::SingleTouch;
        g.position = p;
        g.touches = touches;
        g.pressed = touches > 0;
        return g;
    };
    const glm::vec2 at = windowCentre(f);
    struct Case {
        glm::vec2 move;
        bool drag;
        bool hit;
    };
    const Case cases[] = {
        {{0.0f, 0.0f}, false, true},  {{1.0f, 1.0f}, false, true},   {{0.0f, 9.9f}, false, true},
        {{-6.0f, 7.9f}, false, true}, {{10.0f, 0.0f}, false, false}, {{0.0f, -15.0f}, false, false},
        {{2.0f, 0.0f}, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tap.feed(touch(at, 1), kTol), nullptr);
        if (c.drag) {
            engine::GestureEvent drag;
            drag.kind = engine::GestureEvent::Kind::SingleDrag;
            drag.position = at + glm::vec2(12.0f, 0.0f);
            EXPECT_EQ(tap.feed(drag, kTol), nullptr);
        }
        FlagNode2d* hit = tap.feed(touch(at + c.move, 0), kTol);
        EXPECT_EQ(hit, c.hit ? &f : nullptr) << c.move.x << "," << c.move.y;
    }
    // Away from every flag nothing is hit.
    tap.feed(touch({2.0f, 2.0f}, 1), kTol);
    EXPECT_EQ(tap.feed(touch({2.0f, 2.0f}, 0), kTol), nullptr);

    // Two flags over nearly the same point: the nearer country's flag is drawn on top and is
    // the one tapped, whichever was made first.
    FlagNode2d& near = make("Eastland", {-40.0f, 0.0f, -19.0f});
    FlagNode2d& far = make("Northland", {-40.0f, 0.0f, -21.0f});
    sortFlag2d(*screen_->layer);
    step();
    tap.feed(touch(windowCentre(near), 1), kTol);
    EXPECT_EQ(tap.feed(touch(windowCentre(near), 0), kTol), &near);
    (void)far;
}

}  // namespace
}  // namespace game::explore
