#include <algorithm>

#include "map_fixture.hpp"

namespace game::map {
namespace {

// The camera's values on the game's own map: what the player sees at the top and bottom of
// the zoom range, in a portrait and a landscape window.
class CameraFitTest : public testing::MapFixture {
protected:
    CameraFitTest() : assets_(engine::ResourceRoot(ATLASTAP_SOURCE_DIR "/assets")) {}

    ContinentBase& openWorld(glm::ivec2 window) {
        tree_.registerScreen("countryByName", [this] {
            return std::make_unique<testing::RecordingScreen>(
                "countryByName", MapContext{global_, assets_, materials_, physics_});
        });
        tree_.changeScreenNow("countryByName");
        auto& map = *dynamic_cast<testing::RecordingScreen*>(tree_.currentScreen())->map;
        map.setViewportSize(window);
        return map;
    }

    void glideTo(ContinentBase& map, glm::vec2 p) {
        map.setCamPositionMove(p);
        frames(65);
    }

    engine::ResourceCache assets_;
};

TEST_F(CameraFitTest, WholeMapFitsAtTheTopHeightInPortraitAndLandscape) {
    for (glm::ivec2 window : {glm::ivec2(540, 960), glm::ivec2(960, 540), glm::ivec2(1080, 2340)}) {
        ContinentBase& map = openWorld(window);
        const auto world = *Global::camContinentPosFor("WORLD");
        glideTo(map, {world.x, world.z});
        ASSERT_FLOAT_EQ(map.rig().height(), 280.0f);
        int outside = 0;
        for (auto* c : map.countries()) {
            if (c->hasTag("Antarctica"))
                continue;  // a rim along the bottom edge
            const glm::vec2 p = map.camBase().project(c->cntr);
            const bool in = !map.camBase().isPositionBehind(c->cntr) && p.x >= 0 && p.y >= 0 &&
                            p.x <= window.x && p.y <= window.y;
            if (!in) {
                ++outside;
                ADD_FAILURE() << c->name() << " at " << p.x << "," << p.y << " in " << window.x
                              << "x" << window.y;
            }
        }
        EXPECT_EQ(outside, 0);
        // Every country is within reach of a tap from up here: a tap on a point of its own
        // surface (the middle of its collision triangle nearest its centre; Russia's first one
        // lies on Chukotka, at the map's western edge) lands on it.
        for (auto* c : map.countries()) {
            const auto& f = c->body().shape()->faces();
            glm::vec3 onIt = c->body().toGlobal((f[0] + f[1] + f[2]) / 3.0f);
            for (std::size_t i = 0; i + 2 < f.size(); i += 3) {
                const glm::vec3 mid = c->body().toGlobal((f[i] + f[i + 1] + f[i + 2]) / 3.0f);
                if (glm::distance(mid, c->cntr) < glm::distance(onIt, c->cntr))
                    onIt = mid;
            }
            const auto hit = map.castRay(map.camBase(), map.camBase().project(onIt),
                                         MapCountryInst::kTapLayerMask);
            EXPECT_TRUE(hit && hit->country) << c->name() << " out of reach";
        }
        // A drag finds the plate under every corner of the window.
        for (glm::vec2 corner : {glm::vec2(0), glm::vec2(window.x - 1, 0),
                                 glm::vec2(0, window.y - 1), glm::vec2(window) - 1.0f}) {
            EXPECT_TRUE(map.castRay(map.camRay(), corner, ContinentBase::kPanRayMask));
        }
    }
}

// An Oceania level opens on its islands together, Polynesia beside Fiji and Australia rather
// than beyond the Americas, in a portrait and a landscape window.
TEST_F(CameraFitTest, OceaniaOpensOnItsIslandsTogether) {
    for (glm::ivec2 window : {glm::ivec2(540, 960), glm::ivec2(960, 540)}) {
        ContinentBase& map = openWorld(window);
        const auto oceania = *Global::camContinentPosFor("Oceania");
        glideTo(map, {oceania.x, oceania.z});
        for (const char* key : {"Australia", "Fiji", "Tonga", "Samoa", "French Polynesia"}) {
            const glm::vec3 centre = map.country(key)->cntr;
            const glm::vec2 p = map.camBase().project(centre);
            EXPECT_FALSE(map.camBase().isPositionBehind(centre)) << key;
            EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.x <= window.x && p.y <= window.y)
                << key << " at " << p.x << "," << p.y << " in " << window.x << "x" << window.y;
        }
    }
}

TEST_F(CameraFitTest, BelgiumFillsAGoodPartOfTheViewFromTheLowestHeight) {
    const glm::ivec2 window(540, 960);
    ContinentBase& map = openWorld(window);
    MapCountryInst* belgium = map.country("Belgium");
    ASSERT_NE(belgium, nullptr);
    map.rig().camMove.y = 15.0f;
    map.rig().camRayHeight = 15.0f;
    map.cameraTilt();
    glideTo(map, {belgium->cntr.x, belgium->cntr.z});
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const auto& p : belgium->mesh()->positions) {
        const glm::vec2 s = map.camBase().project(belgium->toGlobal(p));
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    // At least a quarter of the window's width, and wholly in view.
    EXPECT_GT((hi.x - lo.x) / window.x, 0.25f);
    EXPECT_GE(lo.x, 0.0f);
    EXPECT_LE(hi.x, window.x);
    EXPECT_GE(lo.y, 0.0f);
    EXPECT_LE(hi.y, window.y);
    // A clearly oblique view at the saved tilt of 65.
    EXPECT_GT(map.rig().camRot, 45.0f);
}

TEST_F(CameraFitTest, EveryCountryHasATapPointThatSelectsIt) {
    ContinentBase& map = openWorld({960, 540});
    const auto world = *Global::camContinentPosFor("WORLD");
    glideTo(map, {world.x, world.z});
    auto& screen = *dynamic_cast<testing::RecordingScreen*>(tree_.currentScreen());
    int missing = 0;
    for (auto* c : map.countries()) {
        const auto p = map.tapPoint(c->name());
        if (!p) {
            ++missing;
            ADD_FAILURE() << c->name() << " has no tap point";
            continue;
        }
        screen.calls.clear();
        map.clickOnMap(*p);
        ASSERT_EQ(screen.calls.size(), 2u) << c->name();
        EXPECT_EQ(screen.calls[1], "checkAnswer:" + c->name());
    }
    EXPECT_EQ(missing, 0);
    EXPECT_FALSE(map.tapPoint("Atlantis"));
}

}  // namespace
}  // namespace game::map
