/*
 * Drives a ContinentBase built from the fixture map and checks what it builds, how it answers
 * touch, and how camera moves reach labels and flags. Most tests open a recording screen, put the
 * camera rig where they need it, then call the map directly or run frames and read back the rig,
 * the labels or the recorded calls. The preload tests open the map with a texture cache of their
 * own and compare early loads with what styling draws. The pointer test starts one step earlier,
 * with raw events that pass through the gesture recogniser.
 */
#include "map_fixture.hpp"

#include <mutex>
#include <optional>
#include <set>

#include "engine/input/gesture_recogniser.hpp"
#include "engine/render/null/null_renderer.hpp"
#include "engine/render/texture_cache.hpp"
#include "game/map/tags.hpp"
#include "game/map/text_label.hpp"

namespace game::map {
namespace {

using testing::MapFixture;

TEST_F(MapFixture, BuildsCountriesInFileOrderWithTagsAndOneMaterialPerSet) {
    auto& s = open("countryByName");
    ContinentBase& map = *s.map;
    std::vector<std::string> names;
    for (auto* c : map.countries())
        names.push_back(c->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Westland", "Eastland", "Northland", "Southland",
                                               "Isles of Longer Names", "Polar Station"}));

    auto* west = map.country("Westland");
    auto* north = map.country("Northland");
    auto* east = map.country("Eastland");
    auto* isles = map.country("Isles of Longer Names");
    EXPECT_TRUE(west->hasTag("Europe") && west->hasTag(tags::kWorld) &&
                west->hasTag(tags::kMapInst));
    EXPECT_TRUE(north->hasTag("Asia") && !north->hasTag("Europe"));
    EXPECT_EQ(west->cntr, glm::vec3(-40.0f, 0.0f, -20.0f));
    EXPECT_EQ(map.country("Southland")->per, 0.8f);
    EXPECT_EQ(west->uvs, 2);

    // Same set: one material object named after the set; other sets never share it.
    EXPECT_EQ(west->material(), north->material());
    EXPECT_EQ(west->materialName(), "mat2");
    EXPECT_EQ(east->material(), isles->material());
    EXPECT_EQ(east->materialName(), "mat1");
    EXPECT_NE(west->material(), east->material());
    EXPECT_EQ(map.country("Polar Station")->materialName(), "mat0");
    EXPECT_EQ(west->mesh()->sourcePath.find("Westland") != std::string::npos, true);

    // The range area stands on the centre.
    EXPECT_EQ(west->areaCountry().globalPosition(), west->cntr);
    // Labels only on the explore screen.
    EXPECT_EQ(map.labelText().childCount(), 0u);
}

// The list sits in global_, which outlives a single screen, so a second build meets the names of
// the first. Northland and the Isles are both in Asia, so one build already brings a duplicate.
TEST_F(MapFixture, ContinentListKeepsFirstAppearanceOnceAcrossBuilds) {
    open("countryByName");
    const std::vector<std::string> expected{"Europe", "Asia", "Africa", "Antarctica"};
    EXPECT_EQ(global_.continentArray, expected);
    open("blastCountry");
    EXPECT_EQ(global_.continentArray, expected);
}

TEST_F(MapFixture, ExploreScreenGetsOneScaledLabelPerCountry) {
    auto& s = open("exploreMap3D");
    ContinentBase& map = *s.map;
    ASSERT_EQ(map.labelText().childCount(), 6u);
    TextLabel* west = map.label("Westland");
    ASSERT_NE(west, nullptr);
    EXPECT_TRUE(west->hasTag(tags::kTextLabel));
    EXPECT_EQ(west->pos3d, glm::vec3(-40.0f, 0.0f, -20.0f));
    // per 30 on [1, 500] -> [0.3, 3].
    const float s30 = 0.3f + (30.0f - 1.0f) * 2.7f / 499.0f;
    EXPECT_FLOAT_EQ(west->scaleRect.x, s30);
    // A per of 0.8 lies below the start of the range and is not clamped: 0.3 - 0.2 * 2.7 / 499 is
    // about 0.2989, a little under 0.3.
    EXPECT_FLOAT_EQ(map.label("Southland")->scaleRect.y, 0.3f + (0.8f - 1.0f) * 2.7f / 499.0f);
}

TEST_F(MapFixture, TapOnACountryCentreReachesTheScreenSelectThenCheck) {
    auto& s = open("countryByName");
    ContinentBase& map = *s.map;
    // The rig is placed by hand, so the tilt and the camera must be brought up to date before
    // project() can turn map points into screen points for this view.
    map.rig().camMove = {-20.0f, 60.0f, -10.0f};
    map.rig().camRayHeight = 60.0f;
    map.cameraTilt();
    map.applyRig();

    for (const char* key : {"Westland", "Eastland", "Northland", "Southland"}) {
        s.calls.clear();
        const glm::vec3 centre = map.country(key)->cntr;
        // A point behind the camera has no meaningful screen position to tap, so the projection
        // below depends on this.
        ASSERT_FALSE(map.camBase().isPositionBehind(centre));
        map.onSingleTap(map.camBase().project(centre));
        EXPECT_EQ(s.calls, (std::vector<std::string>{std::string("selectCountry:") + key + ":",
                                                     std::string("checkAnswer:") + key}));
        EXPECT_EQ(map.events, 1);
    }

    // Between countries only the plate is hit, and the plate is not on the tap layer.
    s.calls.clear();
    const glm::vec2 sea = map.camBase().project({-30.0f, 0.0f, 0.0f});
    // Proves that the ray does meet something at this point; without it, an empty call list could
    // just mean that the tap missed the whole map.
    ASSERT_TRUE(map.castRay(map.camBase(), sea, ContinentBase::kPanRayMask).has_value());
    map.onSingleTap(sea);
    EXPECT_TRUE(s.calls.empty());

    // A country moved to another layer is no longer tapped.
    map.country("Westland")->body().setCollisionLayer(1u << 4);
    // The same camera and point selected Westland in the loop above, so only the layer change can
    // silence this tap. The call list is still empty from the sea tap and needs no clearing.
    map.onSingleTap(map.camBase().project(map.country("Westland")->cntr));
    EXPECT_TRUE(s.calls.empty());
}

TEST_F(MapFixture, TouchStateFollowsTheGestures) {
    auto& s = open("countryByName");
    ContinentBase& map = *s.map;
    using K = engine::GestureEvent::Kind;
    map.onGesture({K::SingleTouch, {400.0f, 300.0f}, {}, 1, 0.0f, true});
    EXPECT_EQ(map.events, 1);
    map.onGesture({K::SingleDrag, {440.0f, 300.0f}, {40.0f, 0.0f}, 1, 0.0f});
    EXPECT_EQ(map.rig().relativeMove, glm::vec2(40.0f, 0.0f));
    // Dragging right moves the camera left, which makes the land follow the finger.
    EXPECT_LT(map.rig().camMove.x, 0.0f);
    map.onGesture({K::SingleTouch, {440.0f, 300.0f}, {}, 0, 0.0f, false});
    EXPECT_EQ(map.events, 0);
    map.onGesture({K::SingleTap, {440.0f, 300.0f}, {}, 0, 0.0f});
    // A tap sets events again although its finger count is 0 and the release before it had cleared
    // the value.
    EXPECT_EQ(map.events, 1);
}

TEST_F(MapFixture, FocusGlidesInOneSecondAndStopsTheTiltGlide) {
    auto& s = open("countryByName");
    ContinentBase& map = *s.map;
    frames(1);
    // Starts a glide of the tilt towards 20. Ten frames later the value must lie strictly between
    // 65 and 20, so the focus move below interrupts a glide that is really under way.
    map._on_cameraTiltSlider_value_changed(20.0f);
    frames(10);
    const float tiltMidway = map.rig().cameraTiltSliderValue;
    EXPECT_LT(tiltMidway, 65.0f);
    EXPECT_GT(tiltMidway, 20.0f);

    map.setCamPositionMove({100.0f, -50.0f});
    const glm::vec3 target = map.rig().focusTarget({100.0f, -50.0f});
    EXPECT_TRUE(map.focusGliding());
    int finished = 0;
    map.focusFinished.connect([&] { ++finished; });
    // Half a second at the fixture's 60 frames per second, so the glide must still be on its way.
    frames(30);
    EXPECT_TRUE(map.focusGliding());
    EXPECT_NE(map.rig().camMove.x, target.x);
    // Makes 62 frames in all, just over one second, which leaves two frames of slack for the end
    // of the glide.
    frames(32);
    EXPECT_FALSE(map.focusGliding());
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(map.rig().camMove.x, target.x);
    EXPECT_FLOAT_EQ(map.rig().camMove.z, target.z);
    EXPECT_FLOAT_EQ(map.rig().camMove.y, 280.0f);
    // The tilt glide was dropped where it stood.
    EXPECT_FLOAT_EQ(map.rig().cameraTiltSliderValue, tiltMidway);
    // The setting keeps the value the slider was asked for, not the one where the glide was
    // dropped.
    EXPECT_EQ(global_.get_setting("settings", "cameraTiltSliderValue"), 20.0);
}

// Carries both the flag tag and the ZoomFollower interface, and keeps the factors in order of
// arrival so that a test can count the rescales as well as check them.
struct FakeFlag : engine::Node, ZoomFollower {
    FakeFlag() : Node("flag") { addTag(tags::kFlag2d); }
    void scaleByCameraZoom(float f) override { factors.push_back(f); }
    std::vector<float> factors;
};

TEST_F(MapFixture, EveryRetiltRescalesTheFloatingFlags) {
    auto& s = open("exploreMap3D");
    // The flag hangs under the screen, beside the map and not inside it, so the map has to reach
    // it outside its own children.
    auto* flag = s.emplaceChild<FakeFlag>();
    s.map->rig().delt = 1.0f / 60.0f;
    s.map->_zoomByButtons({}, -10.0f);
    s.map->rig().camMove.y = 15.0f;
    s.map->camTiltSliderChange(30.0f);
    // One factor for each of the two retilts: 0.5 from the zoom step, then 1.0 from the slider
    // change made at height 15.
    ASSERT_EQ(flag->factors.size(), 2u);
    EXPECT_FLOAT_EQ(flag->factors[0], 0.5f);
    EXPECT_FLOAT_EQ(flag->factors[1], 1.0f);
}

TEST_F(MapFixture, ZoomStepsRetiltAndLabelsHideBelowSixtyUnlessInTheCameraRange) {
    auto& s = open("exploreMap3D");
    ContinentBase& map = *s.map;
    map.rig().camMove = {140.0f, 280.0f, 60.0f};
    frames(2);
    map.rig().delt = 1.0f / 60.0f;
    map.cameraTilt();
    const float rotTop = map.rig().camRot;
    // Ends only if the zoom steps really bring the camera down to 15. The ray height checked below
    // must then be exactly 15, so the last step may not overshoot.
    while (map.rig().height() > 15.0f)
        map._zoomByButtons({}, -10.0f);
    EXPECT_TRUE(map.camBelow50);
    EXPECT_GT(map.rig().camRot, rotTop);
    EXPECT_FLOAT_EQ(map.rig().camRayHeight, 15.0f);
    TextLabel* west = map.label("Westland");
    EXPECT_FLOAT_EQ(west->scale().x, TextLabel::scaleFor(west->scaleRect.x, 2.5f));
    // Twenty frames are a third of a second, enough for the fade to reach its end; the opacity is
    // compared with the final value, not with one on the way.
    frames(20);
    // Far from every country: all names faded out.
    for (const auto& l : map.labelText().children()) {
        EXPECT_FLOAT_EQ(static_cast<TextLabel*>(l.get())->opacity(), 0.0f) << l->name();
    }
    // Over Westland, its name alone comes back.
    map.rig().camMove = {-40.0f, 15.0f, -20.0f};
    frames(20);
    EXPECT_TRUE(west->inCamRange);
    EXPECT_FLOAT_EQ(west->opacity(), 1.0f);
    // The height is still 15, so a country out of the camera's range stays hidden while Westland
    // shows.
    EXPECT_FLOAT_EQ(map.label("Polar Station")->opacity(), 0.0f);
    // Back at 60 or more, every name shows again.
    while (map.rig().height() < 60.0f)
        map._zoomByButtons({}, 10.0f);
    EXPECT_FALSE(map.camBelow50);
    frames(20);
    EXPECT_FLOAT_EQ(map.label("Polar Station")->opacity(), 1.0f);
}

// The map starts loading the pictures of its first frame while it reads its meshes: exactly
// the pictures that the screen's first styling draws, no fewer (they would load at the first
// frame) and no more (they would be decoded and held for nothing).
class MapPreloadTest : public MapFixture {
protected:
    // Opens a map with a texture cache of two load threads and returns the pictures it loaded
    // before anything asked for a texture.
    std::set<std::string> preloadedOnOpen() {
        // The set and its mutex are declared outside the block so that they outlive the cache,
        // whose load threads write to them. Once the block has ended no load is running, and the
        // set can be returned without the lock.
        std::set<std::string> loaded;
        std::mutex lock;
        {
            engine::TextureCache textures(renderer_, [&](const std::string& path) {
                const std::lock_guard<std::mutex> hold(lock);
                loaded.insert(path);
                // 4 x 4 pixels of 4 bytes make the 64 bytes; only the requested path matters here,
                // not the picture.
                return engine::Image{4, 4, std::vector<std::uint8_t>(64, 255), false};
            });
            textures.setLoadThreads(2);
            // Registers the screen itself instead of calling open(), because the context needs the
            // pointer to this cache.
            tree_.registerScreen("countryByName", [this, &textures] {
                MapContext ctx = context();
                ctx.textures = &textures;
                return std::make_unique<testing::RecordingScreen>("countryByName", ctx);
            });
            tree_.changeScreenNow("countryByName");
            map_ = dynamic_cast<testing::RecordingScreen*>(tree_.currentScreen())->map;
        }  // the cache waits for its loads as it goes
        return loaded;
    }

    // The picture files the countries draw once styled as a map screen styles them (a land
    // picture and the outlines over it make one texture).
    std::set<std::string> drawnAfterStyling() {
        // Works on the map that preloadedOnOpen() left in map_, so that call has to come first.
        ColourSchemes schemes(*map_, random_, ColourSchemes::Answers::Keep);
        schemes.setColorContinent("WORLD");
        schemes.setColorSet256();
        std::set<std::string> drawn;
        for (auto* c : map_->countries()) {
            const std::string path = c->material()->getTexture(MapCountryInst::kTextureCol).path;
            if (path.empty())
                continue;
            // A joined path "a|b" yields a and b. Without a bar, find() returns npos and substr(0,
            // npos) gives the whole path.
            const std::size_t bar = path.find('|');
            drawn.insert(path.substr(0, bar));
            if (bar != std::string::npos)
                drawn.insert(path.substr(bar + 1));
        }
        return drawn;
    }

    engine::NullRenderer renderer_;
    ContinentBase* map_ = nullptr;
};

TEST_F(MapPreloadTest, PreloadsWhatTheStyledMapDrawsUnderEachStyle) {
    // Only the last element, the number of the land picture, differs between the cases; the
    // colours are fixed.
    const auto style = [](int texture) {
        return engine::Variant::array({"#102030", "#bbcfd7", "#80c2d2", "#ffffff", "#464646", texture});
    };
    const struct {
        const char* name;
        std::optional<engine::Variant> style;
        bool color256;
        const char* picture;
    } cases[] = {
        {"default style", std::nullopt, false, "img/map/mapc1.2.png"},
        {"land picture 2", style(2), false, "img/map/mapc2.2.png"},
        {"256 colours: plain white land", style(2), true, "img/map/mapc1.2.png"},
        // A number with no picture would leave the land bare: the default picture instead.
        {"land picture 7, which the map has not", style(7), false, "img/map/mapc1.2.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // global_ lasts through all the cases, so a style set by one row would otherwise carry
        // over into the next. The settings must be in place before the map opens, since the
        // preloading happens during the opening.
        global_.reset_settings();
        if (c.style)
            global_.set_setting("settings", "mapStyle", *c.style);
        global_.set_setting("settings", "color256", c.color256);
        const std::set<std::string> preloaded = preloadedOnOpen();
        EXPECT_EQ(preloaded, drawnAfterStyling());
        EXPECT_TRUE(preloaded.contains("img/map/mapb.2.png"));
        for (const char* picture : {"img/map/mapc1.2.png", "img/map/mapc2.2.png",
                                    "img/map/mapc7.2.png"}) {
            // Checks both directions: the row's picture must be loaded and the other two must not.
            // For picture 7 that means mapc1 is present while mapc2 and mapc7 are absent.
            EXPECT_EQ(preloaded.contains(picture), std::string_view(picture) == c.picture)
                << picture;
        }
    }
}

}  // namespace
}  // namespace game::map

namespace game::map {
namespace {

// Raw pointer input through the gesture recogniser, as the frame loop hands it to the map.
class PointerFixture : public MapFixture {
protected:
    // One event can yield several gestures or none, and each goes to the map in order. Events are
    // stamped with the tree's time, so running frames between two calls is what makes time pass
    // for the recogniser. map_ must be set first.
    void pointer(engine::PointerEvent::Kind kind, glm::vec2 at) {
        engine::PointerEvent e;
        e.kind = kind;
        e.position = at;
        e.fromMouse = true;
        for (const auto& g : recogniser_.feed(e, tree_.time()))
            map_->onGesture(g);
    }
    ContinentBase* map_ = nullptr;
    engine::GestureRecogniser recogniser_;
};

TEST_F(PointerFixture, AClickReachesTheScreenAndADragGlidesOnAfterRelease) {
    auto& s = open("countryByName");
    map_ = s.map;
    map_->rig().camMove = {-20.0f, 60.0f, 0.0f};
    map_->rig().camRayHeight = 60.0f;
    map_->cameraTilt();
    frames(2);
    using K = engine::PointerEvent::Kind;
    const glm::vec2 east = *map_->tapPoint("Eastland");
    pointer(K::Down, east);
    // Three frames put 0.05 seconds between press and release, with no movement, so the pair
    // counts as a tap.
    frames(3);
    pointer(K::Up, east);
    EXPECT_EQ(s.calls,
              (std::vector<std::string>{"selectCountry:Eastland:", "checkAnswer:Eastland"}));
    EXPECT_EQ(map_->events, 1);

    // A fast drag to the left: the map follows, then keeps going after the finger lifts and
    // slows down.
    glm::vec2 at{500.0f, 300.0f};
    pointer(K::Down, at);
    for (int i = 0; i < 10; ++i) {
        // 12 pixels a frame is 720 pixels a second at 60 frames, and 120 pixels over the whole
        // drag.
        at.x -= 12.0f;
        pointer(K::Move, at);
        frames(1);
    }
    const float afterDrag = map_->rig().camMove.x;
    EXPECT_GT(afterDrag, -20.0f);
    pointer(K::Up, at);
    EXPECT_EQ(map_->events, 0);
    frames(1);
    const float step1 = map_->rig().camMove.x - afterDrag;
    frames(1);
    // Takes off the first step as well, leaving the distance of the second frame alone; it must be
    // shorter than the first for the glide to be slowing.
    const float step2 = map_->rig().camMove.x - afterDrag - step1;
    EXPECT_GT(step1, 0.0f);
    EXPECT_GT(step2, 0.0f);
    EXPECT_LT(step2, step1);
    // Three seconds for the glide to die out; ten more frames may then move the camera by no more
    // than 0.01.
    frames(180);
    const float rest = map_->rig().camMove.x;
    frames(10);
    EXPECT_NEAR(map_->rig().camMove.x, rest, 1e-2);
}

}  // namespace
}  // namespace game::map
