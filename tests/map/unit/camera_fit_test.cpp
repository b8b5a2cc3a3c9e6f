#include <algorithm>

#include "game/map/country_markers.hpp"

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

// The map area of a quiz screen, in layout units: the prompt above, the time panel below, the
// slim control columns at the sides.
constexpr engine::Margins kQuizInsets{44.0f, 98.0f, 44.0f, 74.0f};

// Start views, as the player sees them once the level's first glide has run: framed from the
// first frame (the glide does not move the view), with nine in ten of the continent's centres
// in the map area; far territories may lie beyond it. (How well the view is filled is measured
// on the quiz screens themselves.)
TEST_F(CameraFitTest, EveryContinentOpensFramedInEveryWindowShape) {
    for (glm::ivec2 window : {glm::ivec2(540, 960), glm::ivec2(960, 540), glm::ivec2(1080, 2340),
                              glm::ivec2(1920, 1080)}) {
        for (const Global::ContinentPos& pos : Global::camContinentPos) {
            const std::string continent(pos.continent);
            SCOPED_TRACE(continent + " in " + std::to_string(window.x) + "x" +
                         std::to_string(window.y));
            ContinentBase& map = openWorld(window);
            const glm::vec2 lookAt = map.frameContinent(continent, kQuizInsets);
            const float startHeight = map.rig().height();
            const glm::vec3 startRig = map.rig().camMove;
            glideTo(map, lookAt);
            EXPECT_NEAR(glm::distance(map.rig().camMove, startRig), 0.0f, 0.01f);
            EXPECT_FLOAT_EQ(map.rig().height(), startHeight);

            const engine::Rect2 area = map.mapArea();
            int in = 0, played = 0;
            for (auto* c : map.countries()) {
                if (!c->hasTag(continent))
                    continue;
                ++played;
                const glm::vec2 s = map.camBase().project(c->cntr);
                in += !map.camBase().isPositionBehind(c->cntr) && area.contains(s);
            }
            EXPECT_GE(in, static_cast<int>(0.9f * static_cast<float>(played)))
                << "at height " << startHeight;
        }
    }
}

// The map point under a window point, on the map plane, as the view camera sees it.
glm::vec3 underPoint(const ContinentBase& map, glm::vec2 screen) {
    const glm::vec3 o = map.camBase().rayOrigin(screen);
    const glm::vec3 d = map.camBase().rayDirection(screen);
    return o - d * (o.y / d.y);
}

void standAt(ContinentBase& map, glm::vec2 ground, float height, float tilt) {
    map.rig().cameraTiltSliderValue = tilt;
    map.rig().camMove = glm::vec3(ground.x, height, ground.y);
    map.rig().camRayHeight = height;
    map.cameraTilt();
    map.applyRig();
}

TEST_F(CameraFitTest, TheMapPointUnderTheFingerStaysUnderItWhileDragging) {
    const glm::ivec2 window(540, 960);
    ContinentBase& map = openWorld(window);
    for (float height : {15.0f, 60.0f, 150.0f, 280.0f}) {
        for (float tilt : {1.0f, 40.0f, 80.0f}) {
            SCOPED_TRACE("height " + std::to_string(height) + " tilt " + std::to_string(tilt));
            // Over Africa, clear of the limits, where the finger crosses coasts and borders.
            standAt(map, {20.0f, -10.0f}, height, tilt);
            // Shorter from higher up, where a pixel is more map, to stay inside the limits.
            const glm::vec2 from(200.0f, 380.0f);
            const glm::vec2 to = from + glm::vec2(130.0f, 180.0f) * std::min(1.0f, 60.0f / height);
            const glm::vec3 grabbed = underPoint(map, from);
            map.onSingleTouch(from, 1);
            for (int i = 1; i <= 8; ++i) {
                const glm::vec2 at = glm::mix(from, to, static_cast<float>(i) / 8.0f);
                map.onSingleDrag(at, (to - from) / 8.0f);
                const glm::vec2 seen = map.camBase().project(grabbed);
                EXPECT_LE(glm::distance(seen, at), 0.05f * glm::distance(from, at))
                    << "step " << i << " seen at " << seen.x << "," << seen.y;
            }
            map.onSingleTouch(to, 0);
        }
    }
}

TEST_F(CameraFitTest, PinchAndWheelZoomAboutThePointUnderTheFingers) {
    const glm::ivec2 window(540, 960);
    ContinentBase& map = openWorld(window);
    frames(1);  // the frame time that zoom steps scale by
    for (float height : {20.0f, 60.0f, 150.0f, 270.0f}) {
        for (float tilt : {1.0f, 65.0f, 80.0f}) {
            for (float r : {40.0f, -40.0f, 120.0f}) {
                SCOPED_TRACE("height " + std::to_string(height) + " tilt " +
                             std::to_string(tilt) + " r " + std::to_string(r));
                standAt(map, {20.0f, -10.0f}, height, tilt);
                const glm::vec2 centre(150.0f, 700.0f);
                const glm::vec3 under = underPoint(map, centre);
                map.onPinch(centre, r);
                EXPECT_NE(map.rig().height(), height);
                EXPECT_LE(glm::distance(map.camBase().project(under), centre), 2.0f);
            }
        }
    }
}

// Every country's centre and capital can be brought to the middle of the view at the low
// heights, and a focus glide to any of them ends where it aimed, inside the limits.
TEST_F(CameraFitTest, EveryCountryAndCapitalCanBeCentredAndFocusedWithoutAJump) {
    const glm::ivec2 window(540, 960);
    ContinentBase& map = openWorld(window);
    const glm::vec2 middle = glm::vec2(window) * 0.5f;
    for (const auto& [key, entry] : map.json->items()) {
        std::vector<glm::vec2> points{{entry.at("ctrx").get<float>(), entry.at("ctry").get<float>()}};
        if (entry.contains("capPx"))
            points.emplace_back(entry.at("capPx").get<float>(), entry.at("capPy").get<float>());
        for (const glm::vec2 q : points) {
            for (float height : {30.0f, 60.0f, 150.0f, 280.0f}) {
                for (float tilt : {1.0f, 65.0f, 80.0f}) {
                    standAt(map, {0.0f, 0.0f}, height, tilt);
                    // Standing east of the point by the focus shift puts it in the middle.
                    const glm::vec3 target = map.rig().focusTarget(q);
                    const float shift = target.x - q.x;
                    map.rig().camMove.x = q.x + shift;
                    map.rig().camMove.z = q.y;
                    map.rig().clampPosition();
                    map.applyRig();
                    const glm::vec2 seen = map.camBase().project(glm::vec3(q.x, 0.0f, q.y));
                    EXPECT_LE(glm::distance(seen, middle), 1.0f)
                        << key << " at height " << height << " tilt " << tilt;
                    map.rig().camMove = target;
                    map.rig().clampPosition();
                    EXPECT_EQ(map.rig().camMove, target)
                        << key << "'s focus target is outside the limits at height " << height;
                }
            }
        }
    }
    // A level's opening glide, frame by frame: no step is a jump.
    for (const Global::ContinentPos& pos : Global::camContinentPos) {
        standAt(map, {0.0f, 0.0f}, 120.0f, 65.0f);
        map.setCamPositionMove({pos.x, pos.z});
        glm::vec3 last = map.rig().camMove;
        float longest = 0.0f;
        for (int i = 0; i < 70; ++i) {
            frames(1);
            longest = std::max(longest, glm::distance(map.rig().camMove, last));
            last = map.rig().camMove;
        }
        const glm::vec3 target = map.rig().focusTarget({pos.x, pos.z});
        EXPECT_EQ(map.rig().camMove, target) << pos.continent;
        // A cubic ease in and out of one second is at most three times its mean speed.
        const float length = glm::distance(glm::vec2(target.x, target.z), glm::vec2(0.0f));
        EXPECT_LE(longest, 3.0f * length / 60.0f + 0.5f) << pos.continent;
    }
}

// Flicks towards every side and corner, from the top height and from height 150: each glide
// slows down frame by frame and stops at the pan limit without a jump, and there the view
// still holds land within half a window of its middle: never only sea.
TEST_F(CameraFitTest, FlicksStopAtLimitsThatKeepLandInView) {
    for (glm::ivec2 window : {glm::ivec2(540, 960), glm::ivec2(960, 540)}) {
        ContinentBase& map = openWorld(window);
        frames(1);
        std::vector<glm::vec3> land;
        for (auto* c : map.countries()) {
            const auto& positions = c->mesh()->positions;
            for (std::size_t i = 0; i < positions.size(); i += 5)
                land.push_back(c->toGlobal(positions[i]));
        }
        const glm::vec2 middle = glm::vec2(window) * 0.5f;
        const float half = 0.5f * static_cast<float>(std::min(window.x, window.y));
        for (float height : {280.0f, 150.0f}) {
            for (int i = 0; i < 8; ++i) {
                const float angle = glm::radians(45.0f * static_cast<float>(i));
                const glm::vec2 dir(std::cos(angle), std::sin(angle));
                SCOPED_TRACE("height " + std::to_string(height) + " towards " +
                             std::to_string(dir.x) + "," + std::to_string(dir.y) + " in " +
                             std::to_string(window.x) + "x" + std::to_string(window.y));
                standAt(map, {20.0f, -10.0f}, height, 65.0f);
                map.events = 0;
                // The rig moves against the velocity.
                map.rig()._cur_vel = -dir * 10000.0f;
                float lastStep = 1e9f;
                glm::vec3 last = map.rig().camMove;
                for (int f = 0; f < 240; ++f) {
                    frames(1);
                    const float step = glm::distance(map.rig().camMove, last);
                    EXPECT_LE(step, lastStep + 1e-3f) << "frame " << f;
                    lastStep = step;
                    last = map.rig().camMove;
                }
                EXPECT_LT(lastStep, 1e-3f) << "still moving";
                // It went to the limit: on the flicked axis the view's middle is at the box.
                const glm::vec2 viewMiddle(map.rig().camMove.x - map.rig().viewShift(),
                                           map.rig().camMove.z);
                if (std::abs(dir.x) > 0.5f) {
                    EXPECT_FLOAT_EQ(viewMiddle.x, dir.x > 0 ? map.rig().panBoxMax().x
                                                            : map.rig().panBoxMin().x);
                }
                if (std::abs(dir.y) > 0.5f) {
                    EXPECT_FLOAT_EQ(viewMiddle.y, dir.y > 0 ? map.rig().panBoxMax().y
                                                            : map.rig().panBoxMin().y);
                }
                // Straight towards a side, the land's farthest point that way still reaches
                // the view's middle: no more than half a window of open sea beyond it (and the
                // few units more that a focus on the southernmost country looks down).
                const float slack = 0.02f * static_cast<float>(std::max(window.x, window.y));
                if (i % 2 == 0) {
                    glm::vec3 farthest = land[0];
                    for (const glm::vec3& p : land) {
                        if (glm::dot(glm::vec2(p.x, p.z), dir) >
                            glm::dot(glm::vec2(farthest.x, farthest.z), dir))
                            farthest = p;
                    }
                    const glm::vec2 seen = map.camBase().project(farthest);
                    EXPECT_GE(glm::dot(seen - middle, dir), -slack)
                        << "the land ends at " << seen.x << "," << seen.y;
                }
                float nearest = 1e9f;
                for (const glm::vec3& p : land) {
                    if (!map.camBase().isPositionBehind(p))
                        nearest = std::min(nearest, glm::distance(map.camBase().project(p), middle));
                }
                EXPECT_LE(nearest, half) << "the nearest land is " << nearest << " px away";
            }
        }
    }
}

// At the start view of Europe and of North America in a portrait phone window, every country
// is picked by a tap at its centre (where its marker is drawn), and by a tap 15 px off in any
// direction unless another country's centre is nearer to that tap.
TEST_F(CameraFitTest, EverySmallCountryIsPickedAtItsMarkerAndAroundIt) {
    const glm::ivec2 window(540, 960);
    for (const char* continent : {"Europe", "North America"}) {
        ContinentBase& map = openWorld(window);
        map.frameContinent(continent, kQuizInsets);
        frames(1);
        std::vector<std::pair<MapCountryInst*, glm::vec2>> centres;
        for (auto* c : map.countries()) {
            if (c->hasTag(continent))
                centres.emplace_back(c, map.camBase().project(c->cntr));
        }
        int offChecked = 0;
        for (const auto& [c, at] : centres) {
            EXPECT_EQ(map.countryAt(at).value_or("nothing"), c->name()) << continent;
            for (int i = 0; i < 8; ++i) {
                const float angle = glm::radians(45.0f * static_cast<float>(i));
                const glm::vec2 off = at + 15.0f * glm::vec2(std::cos(angle), std::sin(angle));
                bool otherNearer = false;
                for (const auto& [o, oat] : centres)
                    otherNearer |= o != c && glm::distance(oat, off) < 15.0f;
                const auto hit = map.castRay(map.camBase(), off, MapCountryInst::kTapLayerMask);
                if (hit && hit->country && hit->country != c &&
                    glm::distance(map.camBase().project(hit->country->cntr), off) < 15.0f)
                    otherNearer = true;
                if (otherNearer)
                    continue;
                ++offChecked;
                EXPECT_EQ(map.countryAt(off).value_or("nothing"), c->name())
                    << continent << ", 15 px off at " << 45 * i << " degrees";
            }
        }
        // The rule is not vacuous: on average more than one tap around each country is checked.
        EXPECT_GT(offChecked, static_cast<int>(centres.size())) << continent;
    }
}

const CountryMarkers::Marker* markerOf(const ContinentBase& map, const std::string& key) {
    for (const auto& m : map.markers().markers()) {
        if (m.key == key)
            return &m;
    }
    return nullptr;
}

// Microstates show as discs at their continent's start view and take the answer colours; seen
// from the top, the discs never pile up into a cloud.
TEST_F(CameraFitTest, SmallCountriesShowMarkersInTheirAnswerColoursWithoutACloud) {
    const glm::ivec2 window(540, 960);
    ContinentBase& map = openWorld(window);
    map.frameContinent("Europe", kQuizInsets);
    frames(1);
    for (const char* key : {"Malta", "Monaco", "Andorra", "Liechtenstein"}) {
        const auto* m = markerOf(map, key);
        ASSERT_NE(m, nullptr) << key;
        EXPECT_GT(m->opacity, 0.5f) << key;
    }
    EXPECT_EQ(markerOf(map, "France"), nullptr);  // big enough to see
    EXPECT_EQ(markerOf(map, "Morocco"), nullptr);  // not played

    MapCountryInst& malta = *map.country("Malta");
    copyBeforeChange(malta);
    const glm::vec4 green = parseColour("8aba2a").value();
    malta.colorMap(green);
    frames(40);
    const glm::vec4 shown = markerOf(map, "Malta")->colour;
    EXPECT_NEAR(shown.g / shown.r, green.g / green.r, 0.02f);
    EXPECT_NEAR(shown.b / shown.g, green.b / green.g, 0.02f);

    // Where markers show, they never pile up.
    const auto& europe = map.markers().markers();
    for (std::size_t i = 0; i < europe.size(); ++i) {
        for (std::size_t j = i + 1; j < europe.size(); ++j) {
            if (europe[i].opacity >= 0.5f && europe[j].opacity >= 0.5f) {
                EXPECT_GE(glm::distance(europe[i].centre, europe[j].centre), 9.0f)
                    << europe[i].key << " and " << europe[j].key;
            }
        }
    }

    // The world from the top, where nearly every country is small: no dots over the map.
    const auto world = *Global::camContinentPosFor("WORLD");
    standAt(map, {world.x, world.z}, 280.0f, 65.0f);
    frames(1);
    EXPECT_TRUE(map.markers().markers().empty());
}

}  // namespace
}  // namespace game::map
