#include "game/map/map_country_inst.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "game/map/map_colour.hpp"
#include "game/map/tags.hpp"

namespace game::map {

namespace {
// Timings of the colour animations: a right answer settles on its colour in 0.4 s after a
// white flash, a wrong tap flashes red for half a second and returns to the base colour, the
// hint blinks twice a second.
constexpr double kGreenLength = 0.4;
constexpr double kRedPeak = 0.2;
constexpr double kRedLength = 0.5;
constexpr double kHintPeak = 0.25;
constexpr double kHintLength = 0.5;
constexpr double kGreen2Times[4] = {0.0, 0.15, 0.55, 0.8};
constexpr glm::vec4 kRedFlash{0.976f, 0.208f, 0.173f, 1.0f};
constexpr glm::vec4 kHintFlash{1.0f, 0.48f, 0.36f, 1.0f};
}  // namespace

MapCountryInst::MapCountryInst(std::string name) : MeshInstance3D(name), nameCountry(name) {
    addTag(tags::kMapInst);
    body_ = emplaceChild<engine::Node3D>("StaticBody");
    area_ = emplaceChild<engine::Node3D>("AreaCountry");
    anim_ = emplaceChild<engine::AnimationPlayer>("AnimationPlayer");
    buildAnimations();
}

void MapCountryInst::buildAnimations() {
    auto setter = [this](const engine::AnimValue& v) {
        if (const auto* c = std::get_if<glm::vec4>(&v)) applyColour(*c);
    };
    auto& green = anim_->addAnimation("green", engine::Animation(kGreenLength));
    green.addTrack(this, setter);
    green.addKey(0, 0.0, kWhite, engine::Trans::Quad, engine::Ease::Out);
    green.addKey(0, kGreenLength, kWhite);

    auto& red = anim_->addAnimation("red", engine::Animation(kRedLength));
    red.addTrack(this, setter);
    red.addKey(0, 0.0, kWhite);
    red.addKey(0, kRedPeak, kRedFlash);
    red.addKey(0, kRedLength, kWhite);

    auto& hint = anim_->addAnimation("colorHint", engine::Animation(kHintLength, true));
    hint.addTrack(this, setter);
    hint.addKey(0, 0.0, kWhite, engine::Trans::Sine);
    hint.addKey(0, kHintPeak, kHintFlash, engine::Trans::Sine);
    hint.addKey(0, kHintLength, kWhite);

    auto& green2 = anim_->addAnimation("green2", engine::Animation(kGreen2Times[3]));
    green2.addTrack(this, setter);
    for (double t : kGreen2Times) green2.addKey(0, t, kWhite);
}

const std::string& MapCountryInst::materialName() const {
    static const std::string kNone;
    return material() ? material()->name() : kNone;
}

void MapCountryInst::onEnterTree() {
    MeshInstance3D::onEnterTree();
    setAreaPosition();
}

void MapCountryInst::setAreaPosition() { area_->setGlobalPosition(cntr); }

void MapCountryInst::bordColor(glm::vec4 colour) {
    if (material()) material()->setColor(kColorBorder, colour);
}

void MapCountryInst::showHideBorder(bool show) {
    if (material()) material()->setBool(kShowBorder, show);
}

void MapCountryInst::mapColorMult(glm::vec4 colour) {
    if (anim_->isPlaying() && anim_->currentAnimation() == "colorHint") anim_->stop();
    applyColour(colour);
}

void MapCountryInst::applyColour(glm::vec4 colour) {
    if (material()) material()->setColor(kColorMapMult, colour);
}

void MapCountryInst::setDefaultColor() { mapColorMult(kWhite); }

std::string MapCountryInst::texturePath(int n, int uvs) {
    return "img/map/mapc" + std::to_string(n) + "." + std::to_string(uvs) + ".png";
}

void MapCountryInst::mapColorTexture(int n) {
    if (material()) material()->setTexture(kTextureCol, texturePath(n, uvs));
}

void MapCountryInst::colorMap(glm::vec4 colour) {
    anim_->animation("green")->setKeyValue(0, 1, colour);
    anim_->play("green");
}

void MapCountryInst::colorMapRed(glm::vec4 colour) {
    // Whatever ran before settles first, so the flash starts from a known state.
    anim_->applyNow();
    auto* red = anim_->animation("red");
    red->setKeyValue(0, 0, colour);
    red->setKeyValue(0, 2, colour);
    anim_->play("red");
}

void MapCountryInst::colorMapRedHint(glm::vec4 colour) {
    auto* hint = anim_->animation("colorHint");
    hint->setLoop(true);
    hint->setKeyValue(0, 0, colour);
    hint->setKeyValue(0, 2, colour);
    anim_->play("colorHint");
}

void MapCountryInst::setCollisionFaces(std::vector<glm::vec3> faces) {
    faces_ = std::move(faces);
    boundsLo_ = glm::vec3(std::numeric_limits<float>::max());
    boundsHi_ = glm::vec3(std::numeric_limits<float>::lowest());
    for (const auto& p : faces_) {
        boundsLo_ = glm::min(boundsLo_, p);
        boundsHi_ = glm::max(boundsHi_, p);
    }
}

std::optional<float> MapCountryInst::intersectRay(glm::vec3 o, glm::vec3 d, float maxDistance) const {
    if (faces_.empty()) return std::nullopt;
    // Slab test against the bounds first: most countries are far from any one ray.
    float t0 = 0.0f, t1 = maxDistance;
    for (int a = 0; a < 3; ++a) {
        if (std::fabs(d[a]) < 1e-12f) {
            if (o[a] < boundsLo_[a] || o[a] > boundsHi_[a]) return std::nullopt;
            continue;
        }
        float ta = (boundsLo_[a] - o[a]) / d[a];
        float tb = (boundsHi_[a] - o[a]) / d[a];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return std::nullopt;
    }
    // Both sides of every face count, as the collision shapes of the map are open meshes.
    std::optional<float> best;
    for (std::size_t i = 0; i + 2 < faces_.size(); i += 3) {
        const glm::vec3 e1 = faces_[i + 1] - faces_[i];
        const glm::vec3 e2 = faces_[i + 2] - faces_[i];
        const glm::vec3 p = glm::cross(d, e2);
        const float det = glm::dot(e1, p);
        if (std::fabs(det) < 1e-12f) continue;
        const float inv = 1.0f / det;
        const glm::vec3 s = o - faces_[i];
        const float u = glm::dot(s, p) * inv;
        if (u < 0.0f || u > 1.0f) continue;
        const glm::vec3 q = glm::cross(s, e1);
        const float v = glm::dot(d, q) * inv;
        if (v < 0.0f || u + v > 1.0f) continue;
        const float t = glm::dot(e2, q) * inv;
        if (t >= 0.0f && t <= maxDistance && (!best || t < *best)) best = t;
    }
    return best;
}

}  // namespace game::map
