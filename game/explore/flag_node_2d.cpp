/*
 * Keeps a flag picture over a map point by projecting that point every frame, and moves the flag's
 * tap area along with it. The tilt shear sits on the outer holder and the fixed lean on the inner
 * one, so the frame update rewrites one without touching the other. Controls work in layout units
 * while the tap area works in window pixels, and the window scale stored by setPos() links the
 * two. Position, shear and tap area must therefore be updated in that order. The free functions at
 * the end build a flag in a layer and reorder a layer's flags by depth.
 */
#include "game/explore/flag_node_2d.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include <glm/mat2x2.hpp>

#include "engine/core/scene_tree.hpp"
#include "engine/ui/layout_scale.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/map/camera_rig.hpp"
#include "game/map/continent_base.hpp"
#include "game/map/tags.hpp"
#include "game/state/sheet_class.hpp"

namespace game::explore {

FlagNode2d::FlagNode2d(engine::PhysicsWorld* physics, std::string name) : Control(std::move(name)) {
    using engine::MouseFilter;
    // Taps on a flag are found by its tap area, never by the controls: the map keeps every
    // touch, so that a flag never stops a pan.
    setMouseFilter(MouseFilter::Ignore);
    addTag(map::tags::kFlag2d);
    flag_ = emplaceChild<engine::Control>("flag");
    flag_->setMouseFilter(MouseFilter::Ignore);
    flagCountry_ = flag_->emplaceChild<engine::Control>("flagCountry");
    flagCountry_->setMouseFilter(MouseFilter::Ignore);
    picture_ = flagCountry_->emplaceChild<engine::TextureRect>("flag");
    picture_->setMouseFilter(MouseFilter::Ignore);
    picture_->setStretch(engine::TextureRect::Stretch::Scale);
    // A 3:2 size of 48 by 32 until setPicture() knows the image's real proportions.
    picture_->setSize({kPictureHeight * 1.5f, kPictureHeight});
    tapArea_ = flagCountry_->emplaceChild<engine::TapArea2D>("tapArea", physics);
    tween_ = emplaceChild<engine::Tween>("Tween");
    setOpacity(0.0f);
    setProcessing(true);
}

void FlagNode2d::onReady() {
    shearFlagImg();
    if (engine::Node* screen = tree()->currentScreen())
        map_ = screen->getNodeAs<map::ContinentBase>("continentBase");
    scaleByCameraZoomReady();
    fadeIn();
    // Deferred, so it runs after createFlag2d() has filled in its own offsetSafe and replaces that
    // value when the overlay container is found.
    tree()->callDeferred(this, [this] { setOffsetSafe(); });
}

void FlagNode2d::process(double) {
    setPos();
    shearFlag();
    placeTapArea();
}

// The range is passed from highest to lowest, so a low camera gives a large flag. With heights
// from 10 to 50, a height of 20 gives 0.75, while 40 gives 0.25, which is raised to 0.5.
float FlagNode2d::zoomScale(float height, float minZoom, float maxZoom) {
    return std::clamp(map::remap(height, maxZoom, minZoom, 0.0f, 1.0f), kMinScale, kMaxScale);
}

void FlagNode2d::scaleByCameraZoom(float sc) {
    // The unadjusted scale is kept so that setPicture() can apply it again once the picture's
    // longer side has changed.
    zoomScale_ = sc;
    const glm::vec2 size = picture_->size();
    const float longSide = std::max(size.x, size.y);
    // A picture 48 wide with minLongSide 36 is never scaled below 0.75, even when the zoom asks
    // for 0.5. The zero check avoids a division by zero for an empty picture.
    setScale(glm::vec2(longSide > 0.0f ? std::max(sc, minLongSide / longSide) : sc));
}

void FlagNode2d::scaleByCameraZoomReady() {
    if (map::ContinentBase* map = map_.get())
        scaleByCameraZoom(zoomScale(map->rig().height(), map->MinCamZoom(), map->MaxCamZoom()));
}

void FlagNode2d::setPos() {
    map::ContinentBase* map = map_.get();
    if (!map)
        return;
    const map::ScreenProjection& view = map->viewProjection();
    const bool inFront = !view.isBehind(pos3d);
    if (inFront != visible())
        setVisible(inFront);
    // Built anew from the viewport each time, so a resized window is picked up on the next frame.
    // The scale is stored for placeTapArea(), windowRect() and windowCorners().
    engine::LayoutScale layout;
    layout.setWindowSize(glm::vec2(view.viewport()));
    windowScale_ = layout.scale();
    // Hidden flags are placed all the same, so that they show in the right place at once.
    setPosition(anchor() + spread);
}

glm::vec2 FlagNode2d::anchor() const {
    const map::ContinentBase* map = map_.get();
    // Without a map there is nothing to project, so the present position without its spread stands
    // in for the anchor.
    if (!map)
        return position() - spread;
    const map::ScreenProjection& view = map->viewProjection();
    engine::LayoutScale layout;
    layout.setWindowSize(glm::vec2(view.viewport()));
    return layout.toLayout(view.project(pos3d)) - glm::trunc(offsetSafe);
}

// The sheared axis is the holder's x axis: a point x units to the right moves down by s times x.
// With vx.x at 1, this shear and the child's lean simply add up, to s + kLean.
void FlagNode2d::shearFlag() {
    const map::ContinentBase* map = map_.get();
    const float s = map ? map->rig().curveCamRotForExport : 0.0f;
    vx.y = s;
    glm::mat2 basis = flag_->basis();
    basis[0] = glm::vec2(vx.x, s);
    flag_->setBasis(basis);
}

// Needed once only, as the lean is constant. With y pointing down, the negative value lifts the
// right edge: a picture 48 wide rises by about 30.5 units.
void FlagNode2d::shearFlagImg() {
    glm::mat2 basis = flagCountry_->basis();
    basis[0] = glm::vec2(1.0f, kLean);
    flagCountry_->setBasis(basis);
}

void FlagNode2d::fadeIn() {
    tween_->interpolate<float>(
        this, [this](const float& a) { setOpacity(a); }, 0.0f, 1.0f, kFadeSeconds,
        engine::Trans::Cubic, engine::Ease::InOut);
    tween_->start();
}

void FlagNode2d::setOffsetSafe() {
    engine::Node* screen = tree() ? tree()->currentScreen() : nullptr;
    if (auto* scene = screen ? screen->getNodeAs<engine::Control>("UI/Scene") : nullptr)
        offsetSafe = scene->globalRect().position;
}

void FlagNode2d::delSelf(int) {
    queueFree();
}

void FlagNode2d::setPicture(const std::string& path, glm::vec2 imageSize) {
    picture_->setTexturePath(path);
    // An image of 300 by 200 gives a width of 48. An image without height falls back to 3:2
    // instead of dividing by zero.
    const float ratio = imageSize.y > 0.0f ? imageSize.x / imageSize.y : 1.5f;
    picture_->setSize({kPictureHeight * ratio, kPictureHeight});
    // The minimum long side depends on the new width, so the scale is worked out again before the
    // tap area takes over the transform.
    scaleByCameraZoom(zoomScale_);
    const glm::vec2 half = picture_->size() * 0.5f;
    tapArea_->setRect(half, half);
    placeTapArea();
}

void FlagNode2d::placeTapArea() {
    const glm::mat3 toWindow{glm::vec3{windowScale_, 0.0f, 0.0f},
                             glm::vec3{0.0f, windowScale_, 0.0f}, glm::vec3{0.0f, 0.0f, 1.0f}};
    // The window scale is multiplied on the left, so it acts last, on the finished layout
    // coordinates including shear, lean and zoom.
    tapArea_->setTransform(toWindow * flagCountry_->globalTransform());
}

map::ContinentBase* FlagNode2d::continentBase() const {
    return map_.get();
}

engine::Rect2 FlagNode2d::windowRect() const {
    const engine::Rect2 r = picture_->globalRect();
    return {r.position * windowScale_, r.size * windowScale_};
}

std::array<glm::vec2, 4> FlagNode2d::windowCorners() const {
    const glm::vec2 size = picture_->size();
    std::array<glm::vec2, 4> out{glm::vec2(0.0f), {size.x, 0.0f}, size, {0.0f, size.y}};
    // Each corner is transformed by itself, since a sheared picture can't be rebuilt from its
    // bounding rectangle.
    for (glm::vec2& p : out)
        p = picture_->toGlobal(p) * windowScale_;
    return out;
}

FlagNode2d& createFlag2d(engine::Control& layer, engine::UiRoot& ui, engine::PhysicsWorld* physics,
                         const FlagPlace& place) {
    auto owned = std::make_unique<FlagNode2d>(physics, place.name);
    auto* flag = owned.get();
    // Entering the layer starts the flag; what is set below counts from its first frame on.
    layer.addChild(std::move(owned), true);
    flag->pos3d = place.point;
    flag->offsetSafe = place.offsetSafe;
    flag->country = place.country;
    flag->zpos = place.point.z;
    // Must be set before setPicture(), which uses it when it scales the flag; the scaling done on
    // entering the layer still saw 0.
    flag->minLongSide = place.minLongSide;
    const std::string path = SheetClass::flagImagePath(place.fName);
    flag->setPicture(path, ui.texture(path).size);
    // Places the flag at once, so it can be drawn and tapped correctly before its first frame
    // update.
    flag->setPos();
    flag->shearFlag();
    flag->placeTapArea();
    return *flag;
}

bool sort_ascending(const FlagDepth& a, const FlagDepth& b) {
    return a.zpos < b.zpos;
}

// The flags are collected first and moved afterwards, because moving a child changes the very list
// being walked. Depths 3, 1 and 2 get the indices 2, 0 and 1; flags of equal depth come out in no
// fixed order.
void sortFlag2d(engine::Control& layer) {
    std::vector<FlagDepth> order;
    for (const auto& child : layer.children()) {
        if (const auto* f = dynamic_cast<const FlagNode2d*>(child.get());
            f && f->hasTag(map::tags::kFlag2d) && !f->isQueuedForDeletion()) {
            order.push_back({f->zpos, f->name()});
        }
    }
    std::sort(order.begin(), order.end(), sort_ascending);
    // A flag that stays in the layer keeps its place among the others; the sorted flags take
    // the draw order of their depth, the nearest drawn last.
    std::size_t index = 0;
    for (const FlagDepth& d : order) {
        if (engine::Node* n = layer.findChild(d.name))
            layer.moveChild(n, index++);
    }
}

}  // namespace game::explore
