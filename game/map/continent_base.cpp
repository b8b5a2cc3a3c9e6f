/*
 * Builds the map's nodes from a JSON table and a mesh pack, steers the view over it and turns taps
 * into picked countries. The camera's state lives in rig_, and a change to it reaches the nodes
 * only through applyRig(), which also marks the cached projection as stale. Lasting changes of
 * height go through afterZoomStep(), so that tilt, labels and flags follow. The fitting and aiming
 * methods move the real rig on trial, measure through the view camera and put it back.
 * frameContinent() stores the continent and the insets that picking and later framing rely on.
 */
#include "game/map/continent_base.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/render/primitive_meshes.hpp"
#include "engine/render/shader.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/ui/layout_scale.hpp"
#include "game/map/camera_setup.hpp"
#include "game/map/colour_schemes.hpp"
#include "game/map/continent_core.hpp"
#include "game/map/country_markers.hpp"
#include "game/map/crowd_fan.hpp"
#include "game/map/map_colour.hpp"
#include "game/map/map_country_inst.hpp"
#include "game/map/screen_interfaces.hpp"
#include "game/map/tags.hpp"
#include "game/map/text_label.hpp"

namespace game::map {

namespace cs = camera_setup;

namespace {

void fillCurve(engine::Curve& curve, const cs::CurvePoints& points) {
    for (const auto& [x, y] : points)
        curve.addPoint(x, y);
}

// Vertical field of view for a field of view across the shorter side of the window.
float verticalFov(float shortSideDeg, glm::ivec2 viewport) {
    const float aspect =
        static_cast<float>(viewport.x) / static_cast<float>(std::max(viewport.y, 1));
    if (aspect >= 1.0f)
        return shortSideDeg;
    // In a window taller than wide the width is the shorter side, so the vertical angle is widened
    // until the width spans the wanted one: 60 degrees at an aspect of 0.5 becomes 2 * atan(0.577
    // / 0.5), about 98 degrees.
    return glm::degrees(2.0f * std::atan(std::tan(glm::radians(shortSideDeg) / 2.0f) / aspect));
}

// Climbs until the parent is the topmost node, so the result is the ancestor directly below the
// root. A node without a parent is returned itself.
const engine::Node* screenOf(const engine::Node* node) {
    while (node->parent() && node->parent()->parent())
        node = node->parent();
    return node;
}

}  // namespace

// The rig receives the two curves as functions that sample them when called, so points added in
// the body, after rig_ has been constructed, still reach it. The curves are filled before
// buildLayout(), which ends by applying the rig.
ContinentBase::ContinentBase(MapContext context)
    : Node3D("continentBase"),
      ctx_(context),
      rig_(*this, {[this](float t) { return camZoomRotate.sample(t); },
                   [this](float t) { return camOffsetZBanner.sample(t); }}) {
    fillCurve(camZoomRotate, cs::kCamZoomRotate);
    fillCurve(camOffsetZBanner, cs::kCamOffsetZBanner);
    buildLayout();
}

ContinentBase::~ContinentBase() = default;

// The map's objects, by the names that screens and tools use.
void ContinentBase::buildLayout() {
    map_ = emplaceChild<engine::Node3D>("map");
    camMove_ = emplaceChild<engine::Node3D>("camMove");
    camRot_ = camMove_->emplaceChild<engine::Node3D>("camRot");
    camBase_ = camRot_->emplaceChild<engine::Camera3D>("camBase");
    camRay_ = emplaceChild<engine::Camera3D>("camRay");
    backPlate_ = emplaceChild<engine::MeshInstance3D>("backPlate");
    environment_ = emplaceChild<engine::Environment>("Environment");
    tween_ = emplaceChild<engine::Tween>("Tween");
    // Under the name labels.
    markers_ = emplaceChild<CountryMarkers>(*this);
    crowdFan_ = emplaceChild<CrowdFan>(*this);
    labelText_ = emplaceChild<engine::Control>("LabelText");
    labelText_->setLayoutPreset(engine::LayoutPreset::FullRect);
    labelText_->setMouseFilter(engine::MouseFilter::Ignore);

    camBase_->setNearFar(cs::kNear, cs::kFar);
    camBase_->setCurrent(true);
    camRay_->setNearFar(cs::kNear, cs::kFar);
    camRay_->setVisible(false);
    // Both cameras look down their parent's -Y, with north (-z) at the top of the window.
    camBase_->setRotationDegrees({-90.0f, 0.0f, 0.0f});
    camRay_->setRotationDegrees({-90.0f, 0.0f, 0.0f});

    const float plate = 2.0f * cs::kBackPlateHalfSize;
    backPlate_->setMesh(engine::makePlaneMesh({plate, plate}));
    auto* plateBody = backPlate_->emplaceChild<engine::StaticBody3D>("StaticBody", &ctx_.physics);
    plateBody->setCollisionLayer(kPlateLayerMask);
    plateBody->setFaces(backPlate_->mesh()->faces());

    // The area hangs under camMove_ and so travels with the view. Layer 0 keeps it from being
    // found by others; its mask lets it find the countries' range areas, and entering or leaving
    // one reaches onCamRange().
    areaCam_ = camMove_->emplaceChild<engine::Area3D>("AreaCam", &ctx_.physics);
    areaCam_->setCollisionLayer(0);
    areaCam_->setCollisionMask(MapCountryInst::kRangeAreaLayer);
    areaCam_->areaEntered.connect(this, [this](engine::Area3D* a) { onCamRange(a, true); });
    areaCam_->areaExited.connect(this, [this](engine::Area3D* a) { onCamRange(a, false); });
    // setBackground() recolours this material later, so the plate needs a copy of its own;
    // otherwise the tint would go into the material that ctx_.materials keeps.
    backPlate_->setMaterialOverride(ctx_.materials.get(kPlateMaterialPath)->duplicate("backPlate"));
    backPlate_->setPosition({0.0f, cs::kBackPlateDepth, 0.0f});

    setProcessing(true);
    applyRig();
}

float ContinentBase::MinCamZoom() const {
    return cs::kMinCamZoom;
}
float ContinentBase::MaxCamZoom() const {
    return cs::kMaxCamZoom;
}

void ContinentBase::onReady() {
    // The map is built first because the label scaling at the end can only reach labels that
    // already exist.
    createMapFromFiles3();
    const auto& tilt = ctx_.global.get_setting("settings", "cameraTiltSliderValue");
    if (auto v = engine::variantToReal(tilt)) {
        rig_.cameraTiltSliderValue = static_cast<float>(*v);
    } else {
        engine::logWarn("map", "cameraTiltSliderValue is not a number; using 65");
        rig_.cameraTiltSliderValue = 65.0f;
    }
    // The view starts tilted as the height and the saved tilt say.
    cameraTilt();
    applyRig();
    scaleTextLabel();
}

// Makes one country node for each entry of the table, with a mesh to draw, a shape to pick and
// tags for its continent and the world. Only the explore screen also gets a name label for each. A
// second call does nothing, because built_ is set before the work starts.
void ContinentBase::createMapFromFiles3() {
    if (built_)
        return;
    built_ = true;
    json = ctx_.resources.json(kDataPath);
    sceneName = screenOf(this)->name();
    const auto base = ctx_.materials.get(kMaterialPath);
    std::map<int, std::shared_ptr<engine::Material>> setMaterials;
    auto& continents = ctx_.global.continentArray;
    // Without a shared cache the shapes go into one that belongs to this map, and the next map has
    // to build them again.
    CollisionShapeCache& shapes = ctx_.shapes ? *ctx_.shapes : ownShapes_;
    preloadPictures();
    const auto meshes = ctx_.resources.meshPack(kMeshPackPath);

    for (const auto& [key, entry] : json->items()) {
        auto owned = std::make_unique<MapCountryInst>(key, &ctx_.physics);
        MapCountryInst* c = owned.get();
        // The map lies in the xz plane, so the table's second coordinate becomes z and the height
        // is 0.
        c->cntr = glm::vec3(entry.at("ctrx").get<float>(), 0.0f, entry.at("ctry").get<float>());
        c->nameCountry = key;
        if (sceneName == kExploreScreen) {
            auto* l = labelText_->emplaceChild<TextLabel>(key, this);
            l->pos3d = c->cntr;
            // A per of 1 gives a label scale of 0.3 and a per of 500 gives 3.
            const float s = remap(entry.at("per").get<float>(), 1.0f, 500.0f, 0.3f, 3.0f);
            l->scaleRect = glm::vec2(s, s);
            if (const auto area = entry.find("area"); area != entry.end() && area->is_number())
                l->landArea = area->get<double>();
        }
        // From here map_ owns the country; c remains a plain pointer to it for the rest of the
        // loop.
        map_->addChild(std::move(owned));

        const std::string fName = entry.at("fName").get<std::string>();
        c->setMesh(meshes->mesh("render/" + fName));
        c->uvs = static_cast<int>(engine::variantToInt(entry.at("uvs")).value_or(0));
        c->per = entry.at("per").get<float>();

        // Countries with the same uvs share one material, made when the first of them turns up.
        // Its name has to stay "mat" plus the number, because copyBeforeChange() recognises a
        // shared material by that form and would otherwise tint the whole set for one country.
        auto& mat = setMaterials[c->uvs];
        if (!mat) {
            mat = base->duplicate("mat" + std::to_string(c->uvs));
            // The resource brings one set's picture and outlines; each set's copy draws its own.
            mat->setTexture(MapCountryInst::kTextureCol,
                            MapCountryInst::texturePath(MapCountryInst::kWhiteTexture, c->uvs));
        }
        c->setMaterialOverride(mat);

        const std::string cont = entry.at("cont").get<std::string>();
        // The list is global and may already be filled by an earlier map, hence the search before
        // adding. ColourSchemes::setColorContinent() walks this list, so a country whose continent
        // were absent from it would not be styled.
        if (std::find(continents.begin(), continents.end(), cont) == continents.end()) {
            continents.push_back(cont);
        }
        c->addTag(cont);
        // With this second tag, choosing the world as the continent matches all countries without
        // a special case in picking or framing.
        c->addTag(tags::kWorld);

        c->body().setShape(shapes.shapeFor(meshes->mesh("pick/" + fName)));
    }
    buildNeutralLand(*base, *meshes);
    // The limits are taken from the bounds of the countries' meshes, so this has to come after the
    // loop that creates them.
    computePanLimits();
}

// Collects each texture set number once, in order of first appearance, and preloads the pictures
// the saved style needs for them. An uvs that is no number counts as set 0, as it does in
// createMapFromFiles3(), so both agree on the sets in use.
void ContinentBase::preloadPictures() {
    if (!ctx_.textures)
        return;
    std::vector<int> sets;
    for (const auto& [key, entry] : json->items()) {
        const int uvs = static_cast<int>(engine::variantToInt(entry.at("uvs")).value_or(0));
        if (std::find(sets.begin(), sets.end(), uvs) == sets.end())
            sets.push_back(uvs);
    }
    ctx_.textures->preload(ColourSchemes::stylePictures(ctx_.global, sets));
}

void ContinentBase::computePanLimits() {
    // A field that is absent or does not convert yields nothing, so a country without a capital
    // adds only its centre to the points.
    auto number = [](const nlohmann::ordered_json& entry, const char* field) -> std::optional<float> {
        const auto it = entry.find(field);
        if (it == entry.end())
            return std::nullopt;
        if (auto v = engine::variantToReal(*it))
            return static_cast<float>(*v);
        return std::nullopt;
    };
    // The land itself, side by side...
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (MapCountryInst* c : countries()) {
        lo = glm::min(lo, glm::vec2(c->boundsMin().x, c->boundsMin().z));
        hi = glm::max(hi, glm::vec2(c->boundsMax().x, c->boundsMax().z));
    }
    // ... and every point the screens look at: each country's centre and capital and where the
    // screens look for each continent, where a focus glide puts the view's middle (the focus
    // offset along z included), so that no glide ends outside the box.
    std::vector<glm::vec2> points;
    for (const auto& [key, entry] : json->items()) {
        const auto x = number(entry, "ctrx"), z = number(entry, "ctry");
        if (x && z)
            points.emplace_back(*x, *z);
        const auto cx = number(entry, "capPx"), cz = number(entry, "capPy");
        if (cx && cz)
            points.emplace_back(*cx, *cz);
    }
    for (const Global::ContinentPos& p : Global::camContinentPos)
        points.emplace_back(p.x, p.z);
    // The curve may peak anywhere between its ends, so its lowest and highest offsets are taken
    // from 33 samples at 0, 1/32, 2/32 and so on up to 1.
    float oMin = camOffsetZBanner.sample(0.0f), oMax = oMin;
    for (int i = 1; i <= 32; ++i) {
        const float o = camOffsetZBanner.sample(static_cast<float>(i) / 32.0f);
        oMin = std::min(oMin, o);
        oMax = std::max(oMax, o);
    }
    for (const glm::vec2 p : points) {
        // Offset 0 keeps the point itself in the box; the two extremes, each at the smallest and
        // largest spread, add the places a glide to it may stand. A point at z 10 with an offset
        // of 2 and a spread of 1.5 stretches the box to 13.
        for (float o : {0.0f, oMin, oMax}) {
            for (float spread : {cs::kFocusSpreadMin, cs::kFocusSpreadMax}) {
                const glm::vec2 q(p.x, p.y + o * spread);
                lo = glm::min(lo, q);
                hi = glm::max(hi, q);
            }
        }
    }
    // If nothing was gathered, lo still holds the largest float and hi the lowest, which is no
    // box, so the rig keeps the limits it has.
    if (lo.x > hi.x)
        return;
    rig_.setPanBox(lo, hi);
}

// Land that no quiz asks about, drawn in a quiet colour of its own so the coasts read whole.
void ContinentBase::buildNeutralLand(const engine::Material& base, engine::MeshPack& meshes) {
    if (!meshes.contains(kNeutralMesh))
        return;
    // This land hangs beside map_, not inside it, and gets no body here. So countries() leaves it
    // out, and with it restyling, picking and the pan limits.
    auto* land = emplaceChild<engine::MeshInstance3D>("neutralLand");
    land->setMesh(meshes.mesh(kNeutralMesh));
    auto mat = base.duplicate("neutral");
    mat->setTexture(MapCountryInst::kTextureCol, std::string());
    mat->setColor(MapCountryInst::kColorMapMult, kNeutralLandColour);
    mat->setBool(MapCountryInst::kShowBorder, false);
    land->setMaterialOverride(std::move(mat));
}

// Gives null for an unknown key, and on screens other than the explore screen, where no labels are
// made.
TextLabel* ContinentBase::label(std::string_view key) const {
    return dynamic_cast<TextLabel*>(labelText_->findChild(key));
}

MapCountryInst* ContinentBase::country(std::string_view key) const {
    return dynamic_cast<MapCountryInst*>(map_->findChild(key));
}

// The order is that of map_'s children, which is the order of the table. It decides ties in
// picking and which colour ColourSchemes::colorMap256() deals to which country. The pointers do
// not own the countries.
std::vector<MapCountryInst*> ContinentBase::countries() const {
    std::vector<MapCountryInst*> out;
    out.reserve(map_->childCount());
    for (const auto& child : map_->children()) {
        if (auto* c = dynamic_cast<MapCountryInst*>(child.get()))
            out.push_back(c);
    }
    return out;
}

void ContinentBase::forEachTagged(std::string_view tag,
                                  const std::function<void(engine::Node&)>& fn) {
    if (tree())
        tree()->forEachWithTag(tag, fn);
}

// ---- picking and gestures ----

void ContinentBase::clickOnMap(glm::vec2 screen) {
    // A tap beside an open fan closes it and picks nothing.
    if (crowdFan_->isOpen()) {
        crowdFan_->close();
        return;
    }
    // One country, or a crowd the screen does not want offered, falls through to countryAt(),
    // which settles on a single country or none.
    const std::vector<std::string> crowd = crowdAt(screen);
    if (crowd.size() > 1 && offerCrowd(screen, crowd))
        return;
    if (const auto key = countryAt(screen))
        pickCountry(*key);
}

// Offers the key to the current screen in both roles it may have, first as selector and then as
// checker; a screen with neither interface ignores the tap.
void ContinentBase::pickCountry(const std::string& key) {
    // The screen may change or drop the map from inside a callback; hold what is needed.
    engine::Node* screenNode = tree() ? tree()->currentScreen() : nullptr;
    engine::NodeRef<engine::Node> screenRef(screenNode);
    if (auto* selector = dynamic_cast<CountrySelector*>(screenNode)) {
        selector->selectCountry(key, "");
    }
    // The second cast reads screenRef instead of screenNode, since selectCountry() may have
    // destroyed the screen and left the plain pointer dangling.
    if (auto* checker = dynamic_cast<AnswerChecker*>(screenRef.get())) {
        checker->checkAnswer(key);
    }
}

// Returns true only when the fan has been opened. A screen that is no CrowdedTapHost counts as
// offering nothing, and clickOnMap() then picks as usual.
bool ContinentBase::offerCrowd(glm::vec2 screen, const std::vector<std::string>& crowd) {
    const auto* host =
        dynamic_cast<const CrowdedTapHost*>(tree() ? tree()->currentScreen() : nullptr);
    const CrowdedTapHost::Offer offer = host ? host->crowdOffer() : CrowdedTapHost::Offer::Nothing;
    if (offer == CrowdedTapHost::Offer::Nothing)
        return false;
    const ScreenProjection& view = viewProjection();
    // The fan is laid out in interface units while the tap and the projection are in window
    // pixels, so all lengths are divided by the scale: pixel 300 at scale 2 is unit 150.
    const float s = uiScale();
    std::vector<CrowdFan::Choice> choices;
    auto flagName = [this](const std::string& key) {
        if (!json || !json->contains(key))
            return std::string{};
        const auto& record = json->at(key);
        const auto f = record.find("fName");
        return f != record.end() && f->is_string() ? f->get<std::string>() : std::string{};
    };
    // The keys come from crowdAt(), which read them off countries of this map, so country() finds
    // each of them.
    for (const std::string& key : crowd)
        choices.push_back({key, flagName(key), view.project(country(key)->cntr) / s});
    const engine::Rect2 area = mapArea();
    crowdFan_->open(screen / s, choices,
                    offer == CrowdedTapHost::Offer::Flags ? CrowdFan::Show::Flags
                                                          : CrowdFan::Show::Names,
                    {area.position / s, area.size / s});
    return true;
}

// Gathers the countries a fingertip could mean from three sources: centres within reach, the one
// countryAt() would pick, and the one whose body is under the finger. The last two bring in a
// country whose centre lies out of reach. The result runs from nearest to farthest centre and is
// cut to kMostInCrowd.
std::vector<std::string> ContinentBase::crowdAt(glm::vec2 screen) const {
    struct Near {
        MapCountryInst* country;
        float distance;
    };
    std::vector<Near> crowd;
    // All three sources pass through here, so a null hit, a country of another continent, one
    // taken off the tap layer and one already gathered are dropped in a single place.
    auto add = [&](MapCountryInst* c, float d) {
        if (!c || !c->hasTag(playContinent_) ||
            !(c->body().collisionLayer() & MapCountryInst::kTapLayerMask))
            return;
        for (const Near& n : crowd) {
            if (n.country == c)
                return;
        }
        crowd.push_back({c, d});
    };
    const ScreenProjection& view = viewProjection();
    auto distanceTo = [&](MapCountryInst* c) {
        // The projection of a point behind the camera means nothing, so such a country gets the
        // largest distance and sorts last.
        return view.isBehind(c->cntr) ? std::numeric_limits<float>::max()
                                      : glm::distance(view.project(c->cntr), screen);
    };
    const float reach = kFingertip * uiScale();
    for (const OnScreen& o : playedOnScreen()) {
        if (const float d = glm::distance(o.centre, screen); d <= reach)
            add(o.country, d);
    }
    if (const auto key = countryAt(screen)) {
        MapCountryInst* c = country(*key);
        add(c, distanceTo(c));
    }
    if (const auto hit = castRay(*camBase_, screen, MapCountryInst::kTapLayerMask))
        add(hit->country, hit->country ? distanceTo(hit->country) : 0.0f);
    // Sorting comes before the cut so that the farthest are dropped, and a stable sort keeps equal
    // distances in the order they were gathered.
    std::stable_sort(crowd.begin(), crowd.end(),
                     [](const Near& a, const Near& b) { return a.distance < b.distance; });
    if (crowd.size() > kMostInCrowd)
        crowd.resize(kMostInCrowd);
    std::vector<std::string> out;
    for (const Near& n : crowd)
        out.push_back(n.country->nameCountry);
    return out;
}

// Starts from the country whose body the ray hits, then lets a played country take over if its
// centre is within the tap radius and nearer to the finger. So a tap on a large country 200 pixels
// from its centre picks a tiny neighbour whose centre is 10 pixels away, if the radius reaches
// that far. This keeps countries of a few pixels tappable.
std::optional<std::string> ContinentBase::countryAt(glm::vec2 screen) const {
    const ScreenProjection& view = viewProjection();
    MapCountryInst* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    if (const auto hit = castRay(*camBase_, screen, MapCountryInst::kTapLayerMask);
        hit && hit->country) {
        best = hit->country;
        // If the hit country's centre is behind the camera, its distance stays at the largest
        // float and any centre within the radius wins over it.
        if (!view.isBehind(best->cntr))
            bestDistance = glm::distance(view.project(best->cntr), screen);
    }
    const float radius = kTapRadius * uiScale();
    for (const OnScreen& o : playedOnScreen()) {
        // A country taken off the tap layer is not a target at all.
        if (!(o.country->body().collisionLayer() & MapCountryInst::kTapLayerMask))
            continue;
        const float d = glm::distance(o.centre, screen);
        if (d <= radius && d < bestDistance) {
            best = o.country;
            bestDistance = d;
        }
    }
    if (!best)
        return std::nullopt;
    return best->nameCountry;
}

// Window pixels per interface unit, worked out from the view's present size; multiply a length in
// units by it to get pixels.
float ContinentBase::uiScale() const {
    engine::LayoutScale layout;
    layout.setWindowSize(glm::vec2(camBase_->viewportSize()));
    return layout.scale();
}

// Lists the countries of the continent in play whose centre is in front of the camera. A centre
// beyond the window's edge is still listed, because only the side of the camera is tested.
std::vector<ContinentBase::OnScreen> ContinentBase::playedOnScreen() const {
    const ScreenProjection& view = viewProjection();
    std::vector<OnScreen> out;
    for (MapCountryInst* c : countries()) {
        if (!c->hasTag(playContinent_) || view.isBehind(c->cntr))
            continue;
        const glm::vec2 centre = view.project(c->cntr);
        // The map's scale at the centre, from a step of one unit east.
        const glm::vec3 east = c->cntr + glm::vec3(1.0f, 0.0f, 0.0f);
        const float perUnit = view.isBehind(east) ? 0.0f : glm::distance(view.project(east), centre);
        // The root turns per into a length, which the scale turns into pixels: a per of 100 at 4
        // pixels per unit gives 40. A negative per counts as 0, since its root would be no number.
        out.push_back({c, centre, std::sqrt(std::max(c->per, 0.0f)) * perUnit});
    }
    return out;
}

std::optional<ContinentBase::Hit> ContinentBase::castRay(const engine::Camera3D& camera,
                                                         glm::vec2 screen,
                                                         std::uint32_t mask) const {
    const auto hit = ctx_.physics.intersectRay(camera.rayOrigin(screen),
                                               camera.rayDirection(screen), kRayLength, mask);
    if (!hit)
        return std::nullopt;
    // The hit may belong to something other than a country. The point is then still returned, with
    // a null country that callers have to check for.
    Hit out{hit->point, nullptr};
    if (hit->body)
        out.country = dynamic_cast<MapCountryInst*>(hit->body->parent());
    return out;
}

// Finds a window point where a tap picks this very country: its centre if that works, otherwise
// the middle of its largest triangle. It gives nothing if neither is in view or both would pick
// something else.
std::optional<glm::vec2> ContinentBase::tapPoint(std::string_view key) const {
    MapCountryInst* c = country(key);
    if (!c)
        return std::nullopt;
    const glm::ivec2 vp = camBase_->viewportSize();
    auto landsOn = [&](glm::vec3 p) -> std::optional<glm::vec2> {
        if (camBase_->isPositionBehind(p))
            return std::nullopt;
        const glm::vec2 s = camBase_->project(p);
        if (s.x < 0 || s.y < 0 || s.x >= vp.x || s.y >= vp.y)
            return std::nullopt;
        // Asking countryAt() itself applies the real picking rules, so a point that a neighbour's
        // nearer centre would claim is turned down. An empty answer never equals the name.
        if (countryAt(s) != c->nameCountry)
            return std::nullopt;
        return s;
    };
    if (auto s = landsOn(c->cntr))
        return s;
    const auto& shape = c->body().shape();
    if (!shape)
        return std::nullopt;
    const auto& f = shape->faces();
    std::size_t best = 0;
    float bestArea = -1.0f;
    for (std::size_t i = 0; i + 2 < f.size(); i += 3) {
        // The length of the cross product is twice the triangle's area; only the comparison
        // matters, so it is not halved.
        const float a = glm::length(glm::cross(f[i + 1] - f[i], f[i + 2] - f[i]));
        if (a > bestArea) {
            bestArea = a;
            best = i;
        }
    }
    // Still -1 for a shape without faces and 0 if all its triangles are flat; neither has a usable
    // middle.
    if (bestArea <= 0.0f)
        return std::nullopt;
    return landsOn(c->body().toGlobal((f[best] + f[best + 1] + f[best + 2]) / 3.0f));
}

void ContinentBase::onGesture(const engine::GestureEvent& g) {
    using K = engine::GestureEvent::Kind;
    // Once the player has moved the view, it is theirs.
    viewTakenByPlayer();
    switch (g.kind) {
        case K::SingleTap:
            onSingleTap(g.position);
            break;
        case K::SingleTouch:
            onSingleTouch(g.position, g.touches);
            break;
        case K::SingleDrag:
            onSingleDrag(g.position, g.relative);
            break;
        case K::Pinch:
            // With two fingers the centre may travel too. Position minus relative is where it was
            // before this event, so a centre now at (300, 200) after moving (10, 0) was held from
            // (290, 200), and the pinch can pan as well as zoom.
            if (g.touches >= 2)
                onPinch(g.position, g.distanceChange, g.position - g.relative);
            else
                onPinch(g.position, g.distanceChange);
            break;
        case K::MultiDrag:
            break;
    }
}

void ContinentBase::onSingleTap(glm::vec2 screen) {
    clickOnMap(screen);
    events = 1;
}

// A count of 0 means that no finger is left on the window. The relative move is then kept, and
// process() hands the rig an events value of 0 instead of 1.
void ContinentBase::onSingleTouch(glm::vec2 screen, int activeTouches) {
    rig_.endPinch();
    rig_.touchBegan(screen);
    if (activeTouches >= 1) {
        rig_.clearRelativeMove();
        events = 1;
    } else {
        events = 0;
    }
}

void ContinentBase::onSingleDrag(glm::vec2 screen, glm::vec2 relative) {
    rig_.drag(screen, relative);
    applyRig();
}

void ContinentBase::onPinch(glm::vec2 centre, float relative,
                            std::optional<glm::vec2> heldFrom) {
    rig_.pinch(centre, relative, heldFrom);
    afterZoomStep();
}

void ContinentBase::process(double dt) {
    // The window took its shape after the screen was built (the first frame gives the view its
    // size) or turned: the view is framed again for it, with the insets it had until the screen
    // gives the new ones.
    if (camBase_->viewportSize() != framedViewport_)
        reframe(mapInsets_);
    // The rig is advanced and applied in each frame, even if it stands still, so a projection from
    // viewProjection() lasts one frame at most.
    rig_.frame(static_cast<float>(dt), events);
    applyRig();
}

// ---- camera ----

void ContinentBase::setViewportSize(glm::ivec2 size) {
    // The field of view depends on the window's shape, so the rig is applied at once.
    // framedViewport_ keeps the old size on purpose: process() sees the difference and frames the
    // view again.
    camBase_->setViewportSize(size);
    applyRig();
}

// Keeps one projection and rebuilds it only when applyRig() has run or the viewport has changed
// since. Code that alters rig_ without applying it would therefore still get the old view. The
// reference is to a member, so do not hold it across a camera move.
const ScreenProjection& ContinentBase::viewProjection() const {
    if (projectionSerial_ != rigSerial_ || projection_.viewport() != camBase_->viewportSize()) {
        projection_ = ScreenProjection(*camBase_);
        projectionSerial_ = rigSerial_;
    }
    return projection_;
}

void ContinentBase::applyRig() {
    ++rigSerial_;
    const float h = rig_.height();
    camMove_->setPosition(rig_.camMove);
    // The tilt pivots about the ground point under the rig, so the rig's x and z are what the
    // view looks at, whatever the tilt.
    camRot_->setPosition({0.0f, -h, 0.0f});
    camRot_->setRotationDegrees({rig_.camRot, 0.0f, 0.0f});
    const float distance =
        remap(h, cs::kMinCamZoom, cs::kMaxCamZoom, cs::kViewDistanceAtMin, cs::kViewDistanceAtMax);
    camBase_->setPosition({-rig_.viewShift(), distance, 0.0f});
    const glm::ivec2 viewport = camBase_->viewportSize();
    // The upper edge of the view leans away from straight down by the tilt plus half the field of
    // view, and this holds that sum short of the horizon: with a margin of 5 a tilt of 40 allows
    // at most 2 * (90 - 5 - 40) = 90 degrees. Beyond the horizon planeHit() would find no ground
    // at the top corners.
    const float horizonLimit = 2.0f * (90.0f - cs::kHorizonMarginDeg - std::fabs(rig_.camRot));
    camBase_->setFov(std::min(verticalFov(shortSideFov(), viewport), horizonLimit));
    // The measuring camera is the view camera moved to stand over the map's origin: it never
    // moves with the rig, so the two ends of a drag are measured from one place, and because it
    // sees the map exactly as the view does, the rig moves by just what keeps the point under
    // the finger under it.
    camRay_->setViewportSize(viewport);
    camRay_->setFov(camBase_->fov());
    camRay_->setRotationDegrees({rig_.camRot - 90.0f, 0.0f, 0.0f});
    camRay_->setPosition(toLocal(camBase_->globalPosition()) -
                         glm::vec3(rig_.camMove.x, 0.0f, rig_.camMove.z));
    // The area comes after the camera because camRangeRadius() measures through camBase_ and from
    // the area's own position.
    areaCam_->setPosition({0.0f, -h, 0.0f});
    const float r = camRangeRadius();
    // The rig is applied in every frame, so the shape is replaced only when its radius has really
    // changed.
    if (areaCam_->shape().radius != r)
        areaCam_->setShape(engine::AreaShape::sphere(r));
}

std::optional<glm::vec3> ContinentBase::planeHit(const engine::Camera3D& camera, glm::vec2 screen) {
    const glm::vec3 o = camera.rayOrigin(screen);
    const glm::vec3 d = camera.rayDirection(screen);
    // A ray level with the map or rising never meets it.
    if (d.y > -1e-6f)
        return std::nullopt;
    // The map plane is y = 0: from a height of 10 with a direction whose y is -0.5, the ray meets
    // it at t = 20. A negative t means that the camera is below the plane.
    const float t = -o.y / d.y;
    if (t < 0.0f)
        return std::nullopt;
    return o + t * d;
}

// Pan and zoom measure against the map plane, not against the bodies: the country tops and the
// plate stand at different heights, and a drag measured on them jumps as the finger crosses
// from one to the other.
std::optional<glm::vec3> ContinentBase::castFromBase(glm::vec2 screen) {
    return planeHit(*camBase_, screen);
}

std::optional<glm::vec3> ContinentBase::castFromRayCam(glm::vec2 screen) {
    return planeHit(*camRay_, screen);
}

float ContinentBase::shortSideFov() const {
    return remap(rig_.height(), cs::kMinCamZoom, cs::kMaxCamZoom, cs::kFovShortSideAtMinDeg,
                 cs::kFovShortSideAtMaxDeg);
}

float ContinentBase::camRangeRadius() const {
    const float distance = remap(rig_.height(), cs::kMinCamZoom, cs::kMaxCamZoom,
                                 cs::kViewDistanceAtMin, cs::kViewDistanceAtMax);
    // At least the half width of the view's shorter side, and out to the farthest corner of
    // the ground the window shows: a tilted view reaches much farther ahead than behind, and a
    // country the player sees whole at its top edge keeps its name.
    float radius = distance * std::tan(glm::radians(shortSideFov() / 2.0f));
    const glm::vec3 centre = areaCam_->globalPosition();
    const glm::vec2 viewport(camBase_->viewportSize());
    for (const glm::vec2 corner :
         {glm::vec2(0.0f), glm::vec2(viewport.x, 0.0f), glm::vec2(0.0f, viewport.y), viewport}) {
        if (const auto hit = planeHit(*camBase_, corner))
            radius = std::max(radius, glm::length(glm::vec2(hit->x - centre.x, hit->z - centre.z)));
    }
    return radius;
}

void ContinentBase::onCamRange(engine::Area3D* area, bool entered) {
    if (sceneName != kExploreScreen || !area || !area->parent())
        return;
    // The range area's parent is the country, and its label was made with the same key as name.
    TextLabel* l = label(area->parent()->name());
    if (!l)
        return;
    // The flag is kept up to date in any case, but leaving the range hides the label only while
    // camBelow50 is set; otherwise the label stays as hideTextLabel() left it.
    l->inCamRange = entered;
    if (entered) {
        l->selfShowByRange();
    } else if (camBelow50) {
        l->selfHideByRange();
    }
}

// Brings everything that depends on the height up to date. The tilt comes first because it only
// changes the rig's angle, which applyRig() then passes on to the nodes.
void ContinentBase::afterZoomStep() {
    cameraTilt();
    applyRig();
    scaleTextLabel();
    hideTextLabel();
}

// One call to the rig both updates its angle and returns the scale for the flags. The cameras do
// not move until the caller runs applyRig().
void ContinentBase::cameraTilt() {
    const float flagScale = rig_.cameraTilt();
    forEachTagged(tags::kFlag2d, [flagScale](engine::Node& n) {
        if (auto* f = dynamic_cast<ZoomFollower*>(&n))
            f->scaleByCameraZoom(flagScale);
    });
}

void ContinentBase::_zoomByButtons(glm::vec2, float step) {
    if (rig_.zoomByButtons(step))
        afterZoomStep();
}

void ContinentBase::camTiltSliderChange(float value) {
    rig_.cameraTiltSliderValue = value;
    cameraTilt();
    applyRig();
}

void ContinentBase::_on_cameraTiltSlider_value_changed(float value) {
    // The setting is saved at once with its final value, while the view takes one second to get
    // there from the tilt in force.
    ctx_.global.set_setting("settings", "cameraTiltSliderValue", static_cast<double>(value));
    ctx_.global.save_settings();
    tween_->interpolate<float>(
        this, [this](const float& v) { camTiltSliderChange(v); }, rig_.cameraTiltSliderValue, value,
        1.0, engine::Trans::Linear, engine::Ease::InOut);
    tween_->start();
}

void ContinentBase::setCamPositionMove(glm::vec2 p) {
    const glm::vec3 target = rig_.focusTarget(p);
    glideTo({target.x, target.z}, rig_.height());
}

// Works out where the rig must stand at a given height for a map point to appear under a window
// point, and returns that place with its projection. The rig is moved to find out and then
// restored, so the visible view does not change.
ContinentBase::ViewFrom ContinentBase::viewShowing(glm::vec2 mapPoint, glm::vec2 windowPoint,
                                                   float height) {
    const glm::vec3 savedMove = rig_.camMove;
    const float savedRot = rig_.camRot;
    const float savedExport = rig_.curveCamRotForExport;
    rig_.camMove.y = std::clamp(height, cs::kMinCamZoom, cs::kMaxCamZoom);
    // The rig is asked directly, not through this class's cameraTilt(), so that a mere trial does
    // not rescale the flags.
    rig_.cameraTilt();
    applyRig();
    // A move of the rig over the ground moves everything it sees by as much.
    if (const auto seen = planeHit(*camBase_, windowPoint)) {
        // If the window point shows x = 9 and x = 12 is wanted there, the rig moves 3 east.
        rig_.camMove.x += mapPoint.x - seen->x;
        rig_.camMove.z += mapPoint.y - seen->z;
        applyRig();
    }
    ViewFrom out{{rig_.camMove.x, rig_.camMove.z}, ScreenProjection(*camBase_)};
    rig_.camMove = savedMove;
    rig_.camRot = savedRot;
    rig_.curveCamRotForExport = savedExport;
    // Restoring the rig's fields is not enough: the cameras still stand at the trial view until
    // the rig is applied again.
    applyRig();
    return out;
}

// Takes one second to bring the rig to a ground point and height, then emits focusFinished.
// Running tweens are stopped first, or two of them would write the rig's position in turn. The
// height is clamped to the zoom range.
void ContinentBase::glideTo(glm::vec2 rig, float height) {
    tween_->stopAll();
    const glm::vec3 from = rig_.camMove;
    const glm::vec3 to(rig.x, std::clamp(height, cs::kMinCamZoom, cs::kMaxCamZoom), rig.y);
    glideTarget_ = rig;
    focusGliding_ = true;
    const std::uint64_t serial = ++focusSerial_;
    if (to.y == from.y) {
        // The height is left to pinches during the glide; only the ground point glides.
        tween_->interpolate<glm::vec2>(
            this,
            [this](const glm::vec2& v) {
                rig_.camMove.x = v.x;
                rig_.camMove.z = v.y;
                applyRig();
            },
            glm::vec2(from.x, from.z), glm::vec2(to.x, to.z), 1.0, engine::Trans::Cubic,
            engine::Ease::InOut);
    } else {
        tween_->interpolate<glm::vec3>(
            this,
            [this](const glm::vec3& v) {
                rig_.camMove = v;
                rig_.camRayHeight = v.y;
                // The height changes on the way, so tilt, labels and flags have to follow at each
                // step and not only at the end.
                afterZoomStep();
            },
            from, to, 1.0, engine::Trans::Cubic, engine::Ease::InOut);
    }
    tween_->interpolateCallback(this, 1.0, [this, serial] {
        // Each glide takes a new serial, so a callback left over from an earlier glide cannot
        // report the end of the present one.
        if (serial != focusSerial_)
            return;
        focusGliding_ = false;
        focusFinished.emit();
    });
    tween_->start();
}

// ---- start view ----

engine::Rect2 ContinentBase::mapArea() const {
    const glm::vec2 vp(camBase_->viewportSize());
    const float s = uiScale();
    // Insets are in interface units: in a window 1000 by 800 at scale 2, insets of 50 left and
    // right, 40 above and 60 below leave an area at (100, 80) of 800 by 600. The size is kept to
    // at least one pixel, so framePoints() can divide by it.
    const glm::vec2 lo = glm::vec2(mapInsets_.left, mapInsets_.top) * s;
    const glm::vec2 size = vp - lo - glm::vec2(mapInsets_.right, mapInsets_.bottom) * s;
    return {lo, glm::max(size, glm::vec2(1.0f))};
}

// Puts the view at its start for a continent and returns the point it looks at. The insets are
// stored first because fitHeight() reads them through mapArea(), and the continent because tapping
// near centres is limited to it. If there is nothing to frame, the view stands at the greatest
// height over the map's origin.
glm::vec2 ContinentBase::frameContinent(std::string_view continent, engine::Margins insets) {
    mapInsets_ = insets;
    playContinent_ = std::string(continent);
    focus_.reset();
    const std::vector<glm::vec3> points = framePoints(continent);
    Frame frame{cs::kMaxCamZoom, glm::vec2(0.0f)};
    if (!points.empty())
        frame = fitHeight(points);
    startView_ = true;
    framedViewport_ = camBase_->viewportSize();
    standForFocus(frame.height, frame.lookAt);
    // The clamp may move the rig after standForFocus() has applied it; afterZoomStep() below
    // passes the final place to the nodes.
    rig_.clampPosition();
    // The first velocity measurement must not take the jump to here for a flick.
    rig_._last_cam_pos = glm::vec2(rig_.camMove.x, rig_.camMove.z);
    rig_._cur_vel = glm::vec2(0.0f);
    afterZoomStep();
    return frame.lookAt;
}

// Frames again after the window or the insets have changed, according to what the view was
// showing: the start view is fitted anew and a focused point is aimed at anew. With neither in
// force the view stays where it is and only the insets and the window size are recorded.
void ContinentBase::reframe(engine::Margins insets) {
    mapInsets_ = insets;
    framedViewport_ = camBase_->viewportSize();
    const bool gliding = focusGliding_;
    if (startView_) {
        const glm::vec2 lookAt = frameContinent(playContinent_, insets);
        // frameContinent() has just placed the rig, but the running glide would pull it back
        // towards the old target at its next step, so a new glide replaces it.
        if (gliding)
            setCamPositionMove(lookAt);
    } else if (focus_) {
        const glm::vec3 target = areaFocusTarget(*focus_);
        if (gliding) {
            // A card's panel that settles during the glide must not start it again.
            if (glm::distance(glideTarget_, glm::vec2(target.x, target.z)) > 0.01f)
                glideTo({target.x, target.z}, rig_.height());
        } else {
            rig_.camMove.x = target.x;
            rig_.camMove.z = target.z;
            rig_._last_cam_pos = glm::vec2(target.x, target.z);
            applyRig();
        }
    }
}

// Remembers the point as well as gliding to it, so that reframe() can aim at it again when the
// free area changes.
void ContinentBase::focusInMapArea(glm::vec2 p) {
    startView_ = false;
    focus_ = p;
    const glm::vec3 target = areaFocusTarget(p);
    glideTo({target.x, target.z}, rig_.height());
}

glm::vec3 ContinentBase::areaFocusTarget(glm::vec2 p) {
    const glm::vec3 saved = rig_.camMove;
    glm::vec3 target = rig_.focusTarget(p);
    const engine::Rect2 area = mapArea();
    // The focus puts the point a little above the window's middle; the cards may leave the map
    // more room on one side, so the rig moves on by what lies between the two middles.
    rig_.camMove = target;
    applyRig();
    const glm::vec2 windowMiddle = 0.5f * glm::vec2(camBase_->viewportSize());
    const glm::vec2 aimed = camBase_->project(glm::vec3(p.x, 0.0f, p.y));
    // With the window's middle at (500, 400), the point aimed at (500, 380) and the area's middle
    // at (600, 400), the point should appear at (600, 380): centred in the area, with the focus's
    // own 20 pixels upwards kept.
    const glm::vec2 wanted = area.position + 0.5f * area.size + (aimed - windowMiddle);
    if (const auto under = planeHit(*camBase_, wanted)) {
        target.x += p.x - under->x;
        target.z += p.y - under->z;
    }
    rig_.camMove = saved;
    applyRig();
    // Clamping comes last, so the shift towards the area's middle cannot carry the target out of
    // the pan box.
    return rig_.clamped(target);
}

// Height and tilt are set before focusTarget() is asked, so that the target is worked out for the
// new view and not for the one before.
void ContinentBase::standForFocus(float height, glm::vec2 lookAt) {
    rig_.camMove.y = height;
    rig_.camRayHeight = height;
    rig_.cameraTilt();
    const glm::vec3 t = rig_.focusTarget(lookAt);
    rig_.camMove.x = t.x;
    rig_.camMove.z = t.z;
    applyRig();
}

std::vector<glm::vec3> ContinentBase::framePoints(std::string_view continent) const {
    std::vector<ContinentCore::Country> centres;
    for (MapCountryInst* c : countries()) {
        if (c->hasTag(continent))
            centres.push_back({{c->cntr.x, c->cntr.z}, c->per});
    }
    // The proportions of the free area, not of the window, go into the choice of points, since
    // that is where they have to fit.
    const engine::Rect2 area = mapArea();
    std::vector<glm::vec3> points;
    for (const glm::vec2 c : ContinentCore::of(std::move(centres), area.size.x / area.size.y))
        points.emplace_back(c.x, 0.0f, c.y);
    return points;
}

// Searches for the lowest height at which all points lie inside the free area, less a margin. The
// points must not be empty; frameContinent() checks that. The search moves the real rig and
// cameras, because only they know how tilt and field of view change with height, and sets them
// back at the end.
ContinentBase::Frame ContinentBase::fitHeight(const std::vector<glm::vec3>& points) {
    engine::Rect2 area = mapArea();
    // The margin takes at most a quarter from each side, so at least half of a small area remains:
    // 100 pixels across keep 50 or more.
    const glm::vec2 inset = glm::min(glm::vec2(cs::kFrameMargin * uiScale()), 0.25f * area.size);
    area.position += inset;
    area.size -= 2.0f * inset;
    const glm::vec2 areaMiddle = area.position + 0.5f * area.size;
    const glm::vec3 savedMove = rig_.camMove;
    const float savedRot = rig_.camRot;
    glm::vec2 lo(points[0].x, points[0].z), hi = lo;
    for (const glm::vec3& p : points) {
        lo = glm::min(lo, glm::vec2(p.x, p.z));
        hi = glm::max(hi, glm::vec2(p.x, p.z));
    }
    // From each height, the point looked at that centres the points' window box in the area:
    // perspective, the tilt and the focus offset put the ground's middle off the window's, and
    // the cards take more of one side than of the other. Moving the rig along the ground moves
    // what is under every window point alike, so the box's middle is moved to the area's.
    auto centred = [&](float h) {
        glm::vec2 lookAt = 0.5f * (lo + hi);
        // Under perspective one shift does not centre the box exactly, so the result is measured
        // and corrected up to three times.
        for (int pass = 0; pass < 3; ++pass) {
            standForFocus(h, lookAt);
            glm::vec2 slo(std::numeric_limits<float>::max());
            glm::vec2 shi(std::numeric_limits<float>::lowest());
            for (const glm::vec3& p : points) {
                const glm::vec2 sp = camBase_->project(p);
                slo = glm::min(slo, sp);
                shi = glm::max(shi, sp);
            }
            const auto boxAt = planeHit(*camBase_, 0.5f * (slo + shi));
            const auto areaAt = planeHit(*camBase_, areaMiddle);
            // If either middle shows no ground there is nothing to measure, and the last point
            // found is used.
            if (!boxAt || !areaAt)
                break;
            lookAt += glm::vec2(boxAt->x - areaAt->x, boxAt->z - areaAt->z);
        }
        return lookAt;
    };
    auto fits = [&](float h) {
        // centred() corrects its point after its last placing of the rig, so the rig has to be
        // placed once more before the points are tested.
        standForFocus(h, centred(h));
        for (const glm::vec3& p : points) {
            if (camBase_->isPositionBehind(p))
                return false;
            const glm::vec2 s = camBase_->project(p);
            if (s.x < area.position.x || s.y < area.position.y || s.x > area.end().x ||
                s.y > area.end().y)
                return false;
        }
        return true;
    };
    // Stays at the greatest height when the points do not fit even there.
    float found = cs::kMaxCamZoom;
    if (fits(cs::kMinCamZoom)) {
        found = cs::kMinCamZoom;
    } else if (fits(cs::kMaxCamZoom)) {
        // Throughout the halving a does not fit and b does. Twenty rounds narrow the gap to about
        // a millionth of the zoom range, and b is taken because it is the end known to fit.
        float a = cs::kMinCamZoom, b = cs::kMaxCamZoom;
        for (int i = 0; i < 20; ++i) {
            const float m = 0.5f * (a + b);
            (fits(m) ? b : a) = m;
        }
        found = b;
    }
    // Calling centred() moves the rig again, so the saved view is put back only after this.
    const Frame frame{found, centred(found)};
    rig_.camMove = savedMove;
    rig_.camRot = savedRot;
    applyRig();
    return frame;
}

void ContinentBase::scaleTextLabel() {
    const float s = rig_.labelScale();
    forEachTagged(tags::kTextLabel, [s](engine::Node& n) {
        if (auto* l = dynamic_cast<TextLabel*>(&n))
            l->scaleByZoom(s);
    });
}

void ContinentBase::hideTextLabel() {
    // The rig decides from the flag whether the labels change as a group. For None each label
    // stays as it is, and onCamRange() goes on handling them one by one.
    switch (rig_.labelHiding(camBelow50)) {
        case CameraRig::LabelChange::HideAll:
            forEachTagged(tags::kTextLabel, [](engine::Node& n) {
                if (auto* l = dynamic_cast<TextLabel*>(&n))
                    l->selfHideByRange();
            });
            break;
        case CameraRig::LabelChange::ShowAll:
            forEachTagged(tags::kTextLabel, [](engine::Node& n) {
                if (auto* l = dynamic_cast<TextLabel*>(&n))
                    l->selfShow();
            });
            break;
        case CameraRig::LabelChange::None:
            break;
    }
}

// ---- colours ----

void ContinentBase::setBackground(glm::vec4 plate, float darken) {
    // This relies on the plate's own material from buildLayout(). The environment gets a darker
    // shade of the same colour for what shows beyond the plate.
    backPlate_->materialOverride()->setColor("albedo", plate);
    environment_->setBackgroundColor(darkened(plate, darken));
}

void ContinentBase::_on_colorBorder_color_changed(glm::vec4 colour) {
    const std::string selected = ctx_.global.ContinentSelect;
    for (auto* c : countries()) {
        // The colour goes to the land outside the selected continent. If the world is selected
        // nothing changes, because each country carries that tag.
        if (!c->hasTag(selected))
            c->mapColorMult(colour);
    }
}

void ContinentBase::_on_colorMapMult_color_changed(glm::vec4 colour) {
    for (auto* c : countries())
        c->mapColorMult(colour);
}

void ContinentBase::_on_colorBack_color_changed(glm::vec4 colour) {
    setBackground(colour, 0.2f);
}

void ContinentBase::_on_colorText_color_changed(glm::vec4 colour) {
    forEachTagged(tags::kTextLabel, [colour](engine::Node& n) {
        if (auto* l = dynamic_cast<TextLabel*>(&n))
            l->colorLabel(colour);
    });
}

void ContinentBase::_on_colorCorrect_color_changed(glm::vec4 colour) {
    for (auto* c : countries()) {
        // Only countries that carry the tag at this moment are recoloured; one tagged later is not
        // touched by this call.
        if (c->hasTag(tags::kCorrectCountry))
            c->mapColorMult(colour);
    }
}

}  // namespace game::map
