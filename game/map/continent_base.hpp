#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/curve.hpp"
#include "engine/core/node_3d.hpp"
#include "engine/core/signal.hpp"
#include "engine/core/tween.hpp"
#include "engine/core/variant.hpp"
#include "engine/input/gesture_event.hpp"
#include "engine/io/resource_cache.hpp"
#include "engine/physics/area_3d.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/static_body_3d.hpp"
#include "engine/render/camera_3d.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/material_library.hpp"
#include "engine/render/mesh_instance_3d.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/ui_types.hpp"
#include "game/map/camera_rig.hpp"
#include "game/map/collision_shape_cache.hpp"
#include "game/map/screen_projection.hpp"
#include "game/state/global.hpp"

namespace engine {
class TextureCache;
}

namespace game::map {

class CountryMarkers;
class CrowdFan;
class MapCountryInst;
class TextLabel;

// What the map takes from the game: the state, the read-only resources, the materials, the
// physics world of the scene tree and, optionally, the collision shapes kept across maps and
// the texture cache that draws the map, so that the land's pictures load while the meshes do.
struct MapContext {
    Global& global;
    engine::ResourceCache& resources;
    engine::MaterialLibrary& materials;
    engine::PhysicsWorld& physics;
    CollisionShapeCache* shapes = nullptr;
    engine::TextureCache* textures = nullptr;
};

// The world map: one country object per entry of the data file, the camera rig that the
// player pans, pinches and tilts, and the picking that turns a tap into a country key for the
// current screen. Every map screen holds one as its child "continentBase".
class ContinentBase : public engine::Node3D, private CameraRigHost {
public:
    static constexpr const char* kDataPath = "json/map3d.json";
    static constexpr const char* kMaterialPath = "res/mat/continentMatVisNoAlpha";
    static constexpr const char* kPlateMaterialPath = "res/mat/backPlate";
    // Every mesh of the map in one file: "render/<fName>" is a country's drawn slab with its
    // levels of detail, "pick/<fName>" the shape that taps hit, "neutral" the land no quiz asks
    // about.
    static constexpr const char* kMeshPackPath = "mesh/map.meshes";
    static constexpr const char* kNeutralMesh = "neutral";
    static constexpr glm::vec4 kNeutralLandColour{0.84f, 0.82f, 0.77f, 1.0f};
    static constexpr const char* kExploreScreen = "exploreMap3D";
    static constexpr float kRayLength = 1000.0f;
    // Layers 1 to 31: every body of the map but trigger areas.
    static constexpr std::uint32_t kPanRayMask = 2147483647u;

    explicit ContinentBase(MapContext context);
    ~ContinentBase() override;

    // Map fields.
    std::shared_ptr<const nlohmann::ordered_json> json;
    std::string sceneName;
    int events = 0;
    bool camBelow50 = false;

    CameraRig& rig() { return rig_; }
    const CameraRig& rig() const { return rig_; }
    float MinCamZoom() const;
    float MaxCamZoom() const;

    // Building. Runs when the map enters the tree (before its screen's own set-up), or
    // earlier when a caller asks.
    void createMapFromFiles3();
    bool built() const { return built_; }

    // Picking and gestures. The frame loop hands the map every gesture no control consumed.
    void onGesture(const engine::GestureEvent& gesture);
    void clickOnMap(glm::vec2 screen);
    // Hands a picked country to the current screen.
    void pickCountry(const std::string& key);
    void onSingleTap(glm::vec2 screen);
    void onSingleTouch(glm::vec2 screen, int activeTouches);
    void onSingleDrag(glm::vec2 screen, glm::vec2 relative);
    // `heldFrom`: for fingers on the screen, where their centre stood when the pinch began.
    void onPinch(glm::vec2 centre, float relative,
                 std::optional<glm::vec2> heldFrom = std::nullopt);
    // The player moved the view by other means (keys): from now on it is theirs, and a change
    // of the window's shape no longer frames the continent again.
    void viewTakenByPlayer() {
        startView_ = false;
        focus_.reset();
    }

    // Camera operations.
    void setCamPositionMove(glm::vec2 mapPoint);
    // The view from the rig at a height, standing where a map point shows at a window point;
    // nothing moves. A screen that keeps part of the window covered looks through it for a
    // place to glide to.
    struct ViewFrom {
        glm::vec2 rig{0.0f};  // the rig's ground point (x, z)
        ScreenProjection view;
    };
    ViewFrom viewShowing(glm::vec2 mapPoint, glm::vec2 windowPoint, float height);
    // A glide of 1 s of the rig to a ground point and a height; the tilt, the labels and the
    // floating flags follow the height on the way. A glide at the present height leaves the
    // height to pinches.
    void glideTo(glm::vec2 rig, float height);
    void _zoomByButtons(glm::vec2 screen, float step);
    void camTiltSliderChange(float value);
    void _on_cameraTiltSlider_value_changed(float value);
    void cameraTilt();
    void scaleTextLabel();
    void hideTextLabel();
    // Start view: the point to look at and the lowest height from which the core of the
    // continent's centres (ContinentCore) lies in the map area (the window less the insets, in
    // layout units), centred in it, with the rig already standing there so that the first drawn
    // frame shows it framed. Returns the point; the screen then glides to it with
    // setCamPositionMove, which finds the rig in place. The continent is the one played.
    glm::vec2 frameContinent(std::string_view continent, engine::Margins insets);
    // A glide that brings a map point to the middle of the map area (a card's country), kept
    // there when the window changes shape until the player moves the view.
    void focusInMapArea(glm::vec2 mapPoint);
    // The window changed shape, or the screen's cards moved: the untouched start view is framed
    // again, or the focused point brought back to the middle of the new map area.
    void reframe(engine::Margins insets);
    // The part of the window the map is seen in, free of the screen's cards and controls, in
    // window pixels.
    engine::Rect2 mapArea() const;
    const std::string& playContinent() const { return playContinent_; }
    // A focus glide is running; focusFinished is emitted when one reaches its target.
    bool focusGliding() const { return focusGliding_; }
    engine::Signal<> focusFinished;

    // Colour pickers that a screen may connect.
    void _on_colorBorder_color_changed(glm::vec4 colour);
    void _on_colorMapMult_color_changed(glm::vec4 colour);
    void _on_colorBack_color_changed(glm::vec4 colour);
    void _on_colorText_color_changed(glm::vec4 colour);
    void _on_colorCorrect_color_changed(glm::vec4 colour);

    // Objects of the map.
    engine::Node3D& mapNode() const { return *map_; }
    MapCountryInst* country(std::string_view key) const;
    std::vector<MapCountryInst*> countries() const;
    engine::Node3D& camMove() const { return *camMove_; }
    engine::Node3D& camRot() const { return *camRot_; }
    engine::Camera3D& camBase() const { return *camBase_; }
    engine::Camera3D& camRay() const { return *camRay_; }
    engine::MeshInstance3D& backPlate() const { return *backPlate_; }
    engine::Environment& environment() const { return *environment_; }
    engine::Tween& tween() const { return *tween_; }
    engine::Control& labelText() const { return *labelText_; }
    TextLabel* label(std::string_view key) const;
    engine::Curve camZoomRotate;
    engine::Curve camOffsetZBanner;
    Global& global() const { return ctx_.global; }

    // Back plate albedo and the environment background, which is the same colour darker.
    void setBackground(glm::vec4 plate, float darken);

    // The window size the cameras project to; the renderer sets it on the current camera
    // each frame, and the map passes it on to the measuring camera.
    void setViewportSize(glm::ivec2 size);
    // Puts the camera nodes where the rig's numbers say.
    void applyRig() override;
    // The view camera's projection as the rig last placed it.
    const ScreenProjection& viewProjection() const;

    // Nearest hit of a ray from a camera through a window point against the map's bodies on
    // the layers of the mask: the countries (layer 2) and the back plate (layer 1).
    struct Hit {
        glm::vec3 point{0.0f};
        MapCountryInst* country = nullptr;  // null for the plate
    };
    std::optional<Hit> castRay(const engine::Camera3D& camera, glm::vec2 screen,
                               std::uint32_t mask) const;
    static constexpr std::uint32_t kPlateLayerMask = 1u;

    // The camera range area: a circle about the view's ground point that grows with the view.
    float camRangeRadius() const;
    // The view's field across the shorter side of the window at the present height.
    float shortSideFov() const;
    engine::Area3D& areaCam() const { return *areaCam_; }
    // The country a tap at a window point picks, if any. Besides its own body, every country
    // of the played continent has a tap area of kTapRadius about its centre, so that even the
    // smallest island is a target more than 30 units across at every height; where a tap lands
    // in several areas or bodies, the country whose centre is nearest wins. A big country's
    // area lies inside its own body, so it only matters where the country is small or thin.
    std::optional<std::string> countryAt(glm::vec2 screen) const;
    static constexpr float kTapRadius = 16.0f;  // layout units
    // The countries of the played continent that a fingertip at a window point may mean: the
    // one countryAt picks, the one whose body is under the point, and every one whose centre
    // lies within kFingertip of it; nearest first, at most kMostInCrowd.
    std::vector<std::string> crowdAt(glm::vec2 screen) const;
    static constexpr float kFingertip = 15.0f;  // layout units, half a fingertip across
    static constexpr std::size_t kMostInCrowd = 6;
    CrowdFan& crowdFan() const { return *crowdFan_; }
    // The played continent's countries in front of the view camera: each centre in window
    // pixels and the country's size across, in window pixels.
    struct OnScreen {
        MapCountryInst* country = nullptr;
        glm::vec2 centre{0.0f};
        float size = 0.0f;
    };
    std::vector<OnScreen> playedOnScreen() const;
    // Window pixels per layout unit for the view's size.
    float uiScale() const;
    CountryMarkers& markers() const { return *markers_; }
    // A window point where a tap picks the country: its centre when a tap there picks it, else
    // the middle of its largest collision triangle (islands, curved coasts).
    // Empty when no such point is in view.
    std::optional<glm::vec2> tapPoint(std::string_view key) const;

    const char* typeName() const override { return "ContinentBase"; }

protected:
    void onReady() override;
    void process(double dt) override;

private:
    void buildLayout();
    void buildNeutralLand(const engine::Material& base, engine::MeshPack& meshes);
    // Starts loading the pictures the first map frame draws (each texture set's land in the
    // saved style, with its outlines), on threads of their own while the meshes are read.
    void preloadPictures();
    void forEachTagged(std::string_view tag, const std::function<void(engine::Node&)>& fn);
    // Offers a crowd apart, if the screen takes map taps; false when it does not.
    bool offerCrowd(glm::vec2 screen, const std::vector<std::string>& crowd);
    void afterZoomStep();
    void onCamRange(engine::Area3D* area, bool entered);
    void computePanLimits();
    // The points a continent's start view must hold in its map area: the core of its centres.
    std::vector<glm::vec3> framePoints(std::string_view continent) const;
    // The lowest height from which the points, centred, all lie in the map area.
    struct Frame {
        float height;
        glm::vec2 lookAt;
    };
    Frame fitHeight(const std::vector<glm::vec3>& points);
    void standForFocus(float height, glm::vec2 lookAt);
    glm::vec3 areaFocusTarget(glm::vec2 mapPoint);
    static std::optional<glm::vec3> planeHit(const engine::Camera3D& camera, glm::vec2 screen);
    std::optional<glm::vec3> castFromBase(glm::vec2 screen) override;
    std::optional<glm::vec3> castFromRayCam(glm::vec2 screen) override;

    MapContext ctx_;
    CameraRig rig_;
    bool built_ = false;
    bool focusGliding_ = false;
    engine::Margins mapInsets_;
    // The view is the start view, untouched; and the window size it was framed for.
    bool startView_ = false;
    glm::ivec2 framedViewport_{0};
    // The point a screen last brought to the middle of the map area, until the player moves.
    std::optional<glm::vec2> focus_;
    // Where the last focus glide ends, on the map plane.
    glm::vec2 glideTarget_{0.0f};
    std::string playContinent_{"WORLD"};
    std::uint64_t focusSerial_ = 0;

    engine::Node3D* map_ = nullptr;
    engine::Node3D* camMove_ = nullptr;
    engine::Node3D* camRot_ = nullptr;
    engine::Camera3D* camBase_ = nullptr;
    engine::Camera3D* camRay_ = nullptr;
    engine::MeshInstance3D* backPlate_ = nullptr;
    engine::Environment* environment_ = nullptr;
    engine::Tween* tween_ = nullptr;
    CountryMarkers* markers_ = nullptr;
    CrowdFan* crowdFan_ = nullptr;
    engine::Control* labelText_ = nullptr;
    engine::Area3D* areaCam_ = nullptr;
    // Used when the game gives no cache of its own.
    CollisionShapeCache ownShapes_;
    // The rig moves the cameras only in applyRig(); each call makes the projection stale.
    std::uint64_t rigSerial_ = 1;
    mutable std::uint64_t projectionSerial_ = 0;
    mutable ScreenProjection projection_;
};

}  // namespace game::map
