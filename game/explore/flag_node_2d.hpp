#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/tween.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/tap_area_2d.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/texture_rect.hpp"
#include "game/map/screen_interfaces.hpp"

namespace engine {
class UiRoot;
}

namespace game::map {
class ContinentBase;
}

namespace game::explore {

// A small flag that hangs over one point of the map: it follows the point through the view
// camera, leans with the map's tilt, grows as the camera comes down, fades in when made, and
// can be tapped. Its root carries the tag "flag2d", through which the camera's zoom reaches it.
//
// Objects: "flag" (the holder that takes the tilt shear), "flag/flagCountry" (the holder of the
// fixed lean, with the tap area "tapArea"), "flag/flagCountry/flag" (the picture), "Tween".
class FlagNode2d : public engine::Control, public map::ZoomFollower {
public:
    // The picture is this high; its width keeps the image's proportions.
    static constexpr float kPictureHeight = 32.0f;
    // The picture's right edge stands this much higher per unit of width than its left edge,
    // so that with the camera's tilt shear against it the flag seems to stand on the map.
    static constexpr float kLean = -0.635f;
    static constexpr double kFadeSeconds = 0.4;
    static constexpr float kMinScale = 0.5f;
    static constexpr float kMaxScale = 1.0f;

    explicit FlagNode2d(engine::PhysicsWorld* physics, std::string name = "flagNode2d");

    // The map point the flag hangs over.
    glm::vec3 pos3d{0.0f};
    // The country key, read back when the flag is tapped.
    std::string country;
    // The depth sort key: z of pos3d, larger for countries nearer the player.
    float zpos = 0.0f;
    // Subtracted (in whole units) from the projected point, to place the flag in the
    // coordinates of the screen's overlay container.
    glm::vec2 offsetSafe{0.0f};
    // The first component is the tilt holder's horizontal scale; the second is the present
    // tilt shear, rewritten every frame.
    glm::vec2 vx{1.0f, 0.0f};
    // Added to the projected point, in layout units: where flags crowd, a screen moves them
    // apart (and joins each to its point by a line).
    glm::vec2 spread{0.0f};
    // The picture's longer side is never drawn shorter than this (layout units), whatever the
    // height; 0 leaves the zoom scale alone.
    float minLongSide = 0.0f;

    // The zoom broadcast of the camera: the flag's scale on both axes.
    void scaleByCameraZoom(float sc) override;
    // The same scale computed from the camera's present height.
    void scaleByCameraZoomReady();
    // Each frame, in this order.
    void setPos();
    // The projected point in the flag layer's coordinates, before the spread.
    glm::vec2 anchor() const;
    void shearFlag();
    void shearFlagImg();
    void fadeIn();
    // Re-reads offsetSafe from the current screen's overlay container "UI/Scene".
    void setOffsetSafe();
    // Removes the flag at the end of the frame; the argument is ignored.
    void delSelf(int ignored = 0);

    // Shows a picture of `imageSize` texels: 32 high, as wide as the proportions make it, with
    // the tap area covering it exactly.
    void setPicture(const std::string& path, glm::vec2 imageSize);
    // Keeps the tap area on the picture, in window pixels; every frame after setPos().
    void placeTapArea();

    // The flag's scale for a camera height: 1 at the lowest height, falling linearly to 0.5
    // half way up, and 0.5 from there to the top.
    static float zoomScale(float height, float minZoom, float maxZoom);

    engine::Control& flag() const { return *flag_; }
    engine::Control& flagCountry() const { return *flagCountry_; }
    engine::TextureRect& picture() const { return *picture_; }
    engine::TapArea2D& tapArea() const { return *tapArea_; }
    engine::Tween& tween() const { return *tween_; }
    map::ContinentBase* continentBase() const;
    // The picture's bound on the window, in pixels, as the last frame placed it.
    engine::Rect2 windowRect() const;
    // The picture's corners on the window, in pixels (top left, top right, bottom right,
    // bottom left): leaning and sheared, it is a parallelogram.
    std::array<glm::vec2, 4> windowCorners() const;

    const char* typeName() const override { return "FlagNode2d"; }

protected:
    void onReady() override;
    void process(double dt) override;

private:
    engine::Control* flag_ = nullptr;
    engine::Control* flagCountry_ = nullptr;
    engine::TextureRect* picture_ = nullptr;
    engine::TapArea2D* tapArea_ = nullptr;
    engine::Tween* tween_ = nullptr;
    engine::NodeRef<map::ContinentBase> map_;
    float windowScale_ = 1.0f;
    float zoomScale_ = kMaxScale;
};

// What a screen does to put a floating flag over a map point: the flag is added to `layer`
// under `name` (made unique if taken), hangs over `point`, takes its picture from the flag
// image of `fName` and its proportions from `ui`, and starts fading in.
struct FlagPlace {
    std::string name;
    std::string country;
    glm::vec3 point{0.0f};
    glm::vec2 offsetSafe{0.0f};
    std::string fName;
    float minLongSide = 0.0f;
};
FlagNode2d& createFlag2d(engine::Control& layer, engine::UiRoot& ui, engine::PhysicsWorld* physics,
                         const FlagPlace& place);

// The comparator of the depth sort: a before b exactly when a's zpos is smaller.
struct FlagDepth {
    float zpos = 0.0f;
    std::string name;
};
bool sort_ascending(const FlagDepth& a, const FlagDepth& b);
// Gives every floating flag in `layer` a draw order by depth, nearest country on top: later
// children of the layer are drawn over, and tapped before, earlier ones.
void sortFlag2d(engine::Control& layer);

}  // namespace game::explore
