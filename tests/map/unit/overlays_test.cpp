/*
 * Checks what is laid over the 3D map: text labels, circle pointers, zoom buttons and the tilt
 * slider, and how the preview screen opens. A test gets its map from the fixture's open() or from
 * openPreview(), advances time with frames(n), then compares node state with values worked out
 * from the camera. Results depend on the frames elapsed, so a changed count can move a check to
 * the wrong side of a fade or glide.
 */
#include "map_fixture.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/ui/layout_scale.hpp"
#include "game/map/cam_tilt.hpp"
#include "game/map/circl_pointer.hpp"
#include "game/map/map_preview.hpp"
#include "game/map/tags.hpp"
#include "game/map/text_label.hpp"
#include "game/map/zoom_but.hpp"

namespace game::map {
namespace {

using testing::MapFixture;

class OverlayTest : public MapFixture {
protected:
    // The screen must be registered before the change to it, and the map gets an 800x600 viewport,
    // the size the projections below are compared against. The returned reference belongs to the
    // tree's current screen, so drop it once another screen is opened.
    MapPreview& openPreview() {
        tree_.registerScreen(MapPreview::kName,
                             [this] { return std::make_unique<MapPreview>(context(), random_); });
        tree_.changeScreenNow(MapPreview::kName);
        auto* p = dynamic_cast<MapPreview*>(tree_.currentScreen());
        p->continentBase().setViewportSize({800, 600});
        return *p;
    }
};

TEST_F(OverlayTest, LabelHidesBehindTheCameraAndWrapsOnlyPastTwentyCharacters) {
    auto& s = open("exploreMap3D");
    ContinentBase& map = *s.map;
    // Exactly 20 characters, so it must stay on one line; "Isles of Longer Names" has 21 and must
    // wrap.
    auto* twenty = map.labelText().emplaceChild<TextLabel>("Twenty Characters Ab", &map);
    frames(3);
    EXPECT_FALSE(twenty->wraps());
    EXPECT_TRUE(map.label("Isles of Longer Names")->wraps());
    EXPECT_TRUE(map.label("Isles of Longer Names")->label().autowrap());

    TextLabel* west = map.label("Westland");
    EXPECT_TRUE(west->visible());
    // project() answers in window pixels while labels sit in layout units: 600 pixels of height
    // map to 540 units, so a window y of 300 becomes 270.
    const glm::vec2 expected = map.camBase().project(west->pos3d) * (540.0f / 600.0f);
    EXPECT_NEAR(west->position().x, expected.x, 1e-3);
    EXPECT_NEAR(west->position().y, expected.y, 1e-3);
    // A point behind the view camera: the label hides, and shows again once in front.
    const glm::vec3 eye = map.camBase().globalPosition();
    west->pos3d = eye - map.camBase().forward() * 20.0f;
    frames(1);
    EXPECT_FALSE(west->visible());
    west->pos3d = map.country("Westland")->cntr;
    frames(1);
    EXPECT_TRUE(west->visible());
}

TEST_F(OverlayTest, RangeFadesRespectTheCameraRange) {
    auto& s = open("exploreMap3D");
    TextLabel* west = s.map->label("Westland");
    frames(2);
    // A range hide does nothing while inCamRange is true. With it false the fade is partway after
    // 6 frames and over after 16; a range show is then refused too, while plain selfShow() ignores
    // the flag.
    west->inCamRange = true;
    west->selfHideByRange();
    frames(20);
    EXPECT_FLOAT_EQ(west->opacity(), 1.0f);
    west->inCamRange = false;
    west->selfHideByRange();
    frames(6);
    EXPECT_GT(west->opacity(), 0.0f);
    EXPECT_LT(west->opacity(), 1.0f);
    frames(10);
    EXPECT_FLOAT_EQ(west->opacity(), 0.0f);
    west->selfShowByRange();
    frames(20);
    EXPECT_FLOAT_EQ(west->opacity(), 0.0f);
    west->selfShow();
    frames(20);
    EXPECT_FLOAT_EQ(west->opacity(), 1.0f);
}

TEST_F(OverlayTest, PointerPopsUpFollowsItsPointAndGoesWhenItsTimerEnds) {
    auto& p = openPreview();
    auto* timed = p.pointerLayer().emplaceChild<CirclPointer>(&p.continentBase().camBase());
    timed->pos3d = {-40.0f, 0.0f, 20.0f};
    // The tag goes on the timed pointer alone, so the count by tag below drops to zero when it is
    // removed while the untimed "hint" stays.
    timed->addTag(tags::kCirclePointer);
    timed->timer().start(1.0);
    auto* kept = static_cast<CirclPointer*>(p.pointerLayer().addChild(
        std::make_unique<CirclPointer>(&p.continentBase().camBase()), true));
    kept->setName("hint");
    kept->pos3d = {0.0f, 0.0f, -20.0f};
    kept->animations().play("blink");
    EXPECT_EQ(timed->ring().scale(), glm::vec2(0.0f));
    frames(3);
    EXPECT_GT(timed->ring().scale().x, 0.0f);
    EXPECT_EQ(timed->ring2().scale(), glm::vec2(0.0f));  // the smaller ring starts 0.1 s later
    frames(20);
    EXPECT_FLOAT_EQ(timed->ring().scale().x, 1.0f);
    EXPECT_FLOAT_EQ(timed->ring2().scale().x, 0.6f);
    EXPECT_FLOAT_EQ(timed->ring().opacity(), 0.8f);
    EXPECT_FLOAT_EQ(timed->ring2().opacity(), 0.6f);
    engine::LayoutScale layout;
    layout.setWindowSize({800.0f, 600.0f});
    const glm::vec2 expected = layout.toLayout(p.continentBase().camBase().project(timed->pos3d));
    EXPECT_NEAR(timed->position().x, expected.x, 1e-3);
    EXPECT_NEAR(timed->position().y, expected.y, 1e-3);

    frames(45);
    // The timed pointer has left the tree by now, so the test asks by tag instead of reading
    // `timed`.
    EXPECT_EQ(tree_.nodesWithTag(tags::kCirclePointer).size(), 0u);
    EXPECT_NE(p.pointerLayer().findChild("hint"), nullptr);
    frames(120);
    EXPECT_NE(p.pointerLayer().findChild("hint"), nullptr);
}

TEST_F(OverlayTest, ZoomButtonsHideWhenOffAndZoomWhileHeld) {
    auto& hidden = openPreview();
    EXPECT_FALSE(hidden.zoomBut().visible());

    // The setting is changed before a second openPreview(), and the checks use the new screen, not
    // `hidden`.
    global_.set_setting("settings", "zoomBut", true);
    auto& p = openPreview();
    EXPECT_TRUE(p.zoomBut().visible());
    frames(2);
    ContinentBase& map = p.continentBase();
    // The small test map opens low; the presses start from the top.
    map.rig().camMove.y = 280.0f;
    p.zoomBut().press(-ZoomBut::kStep);
    frames(30);
    // About 200 units a second for 0.3 s.
    EXPECT_NEAR(map.rig().height(), 280.0f - 60.0f, 5.0f);
    p.zoomBut().press(ZoomBut::kStep);
    p.zoomBut().press(ZoomBut::kStep);
    frames(30);
    // The drop is known only to within 5 units, so exact equality here shows that the rise stops
    // at the top of 280 instead of running past it.
    EXPECT_FLOAT_EQ(map.rig().height(), 280.0f);
}

TEST_F(OverlayTest, TiltSliderSavesAtOnceAndGlidesInOneSecond) {
    auto& p = openPreview();
    ContinentBase& map = p.continentBase();
    frames(70);  // the opening focus glide is over
    EXPECT_DOUBLE_EQ(p.camTilt().cameraTiltSlider().value(), 65.0);
    // No save file may exist yet, or finding one after setValue() would prove nothing about the
    // immediate write.
    EXPECT_FALSE(std::filesystem::exists(global_.savePath()));
    const float rotBefore = map.rig().camRot;
    p.camTilt().cameraTiltSlider().setValue(20.0);
    EXPECT_EQ(global_.get_setting("settings", "cameraTiltSliderValue"), 20.0);
    EXPECT_TRUE(std::filesystem::exists(global_.savePath()));
    frames(30);
    const float mid = map.rig().cameraTiltSliderValue;
    EXPECT_GT(mid, 20.0f);
    EXPECT_LT(mid, 65.0f);
    EXPECT_LT(map.rig().camRot, rotBefore);
    // With the 30 before, 62 frames have passed, enough for the glide to finish; the rotation then
    // equals the zoom curve's value times the slider's 20.
    frames(32);
    EXPECT_FLOAT_EQ(map.rig().cameraTiltSliderValue, 20.0f);
    EXPECT_FLOAT_EQ(map.rig().camRot, map.camZoomRotate.sample(map.rig().nearParam()) * 20.0f);
}

TEST_F(OverlayTest, PreviewOpensOnTheWorldInTheDefaultStyle) {
    auto& p = openPreview();
    ContinentBase& map = p.continentBase();
    frames(1);  // framed for the window the first frame gives it
    const glm::vec3 framed = map.rig().camMove;
    frames(62);
    // Every country of the small map in view, and the opening glide ends where the view was.
    EXPECT_EQ(map.rig().camMove, framed);
    for (auto* c : map.countries()) {
        const glm::vec2 at = map.camBase().project(c->cntr);
        EXPECT_TRUE(at.x > 0 && at.y > 0 && at.x < 800 && at.y < 600) << c->name();
    }
    EXPECT_EQ(map.country("Northland")->material()->getColor("ColorMapMult"),
              parseColour("ebd497").value());
    EXPECT_EQ(map.environment().backgroundColor(), darkened(parseColour("80c2d2").value(), 0.2f));
    ColourSchemeHost* host = &p;
    host->colorMap256();
    EXPECT_TRUE(p.schemes().mat256Load);
}

}  // namespace
}  // namespace game::map
