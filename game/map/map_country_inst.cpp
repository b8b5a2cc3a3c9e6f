/*
 * Builds one country's tap body, range area and colour animations, and recolours the country by
 * writing parameters of its material. The animations are made once with white placeholder keys;
 * colorMap, colorMapRed and colorMapRedHint write their colours into those keys and then play
 * them, and each sampled value reaches the material through applyColour. The key indices used
 * there must therefore match the order in which buildAnimations adds the keys. Material writes are
 * skipped while there is no material.
 */
#include "game/map/map_country_inst.hpp"

#include "engine/render/texture_cache.hpp"
#include "game/map/answer_colours.hpp"
#include "game/map/map_colour.hpp"
#include "game/map/tags.hpp"

namespace game::map {

namespace {
// Timings of the colour animations: a right answer settles on its colour in 0.4 s after a
// white flash, a wrong tap flashes red for half a second and returns to the base colour (the
// colour-safe flash in the same time goes dark, light, dark), the hint blinks twice a second.
constexpr double kGreenLength = 0.4;
constexpr double kRedPeak = 0.2;
constexpr double kRedLength = 0.5;
constexpr double kHintPeak = 0.25;
constexpr double kHintLength = 0.5;
constexpr double kGreen2Times[4] = {0.0, 0.15, 0.55, 0.8};
constexpr double kSafeFlashTimes[5] = {0.0, 0.12, 0.25, 0.38, kRedLength};
}  // namespace

MapCountryInst::MapCountryInst(std::string name, engine::PhysicsWorld* physics)
    : MeshInstance3D(name), nameCountry(name) {
    addTag(tags::kMapInst);
    body_ = emplaceChild<engine::StaticBody3D>("StaticBody", physics);
    body_->setCollisionLayer(kTapLayerMask);
    area_ = emplaceChild<engine::Area3D>("AreaCountry", physics);
    area_->setShape(engine::AreaShape::sphere(kRangeAreaRadius));
    area_->setCollisionLayer(kRangeAreaLayer);
    // With mask 0 the area looks for nothing itself; it is there to be found on its layer.
    area_->setCollisionMask(0);
    anim_ = emplaceChild<engine::AnimationPlayer>("AnimationPlayer");
    buildAnimations();
}

void MapCountryInst::buildAnimations() {
    // Goes to applyColour and not to mapColorMult, which would stop a running hint at its first
    // sample. A value that holds no vec4 is ignored.
    auto setter = [this](const engine::AnimValue& v) {
        if (const auto* c = std::get_if<glm::vec4>(&v))
            applyColour(*c);
    };
    auto& green = anim_->addAnimation("green", engine::Animation(kGreenLength));
    green.addTrack(this, setter);
    // This key stays white as the flash; the next one is the target that colorMap overwrites
    // before each play.
    green.addKey(0, 0.0, kWhite, engine::Trans::Quad, engine::Ease::Out);
    green.addKey(0, kGreenLength, kWhite);

    auto& red = anim_->addAnimation("red", engine::Animation(kRedLength));
    red.addTrack(this, setter);
    red.addKey(0, 0.0, kWhite);
    red.addKey(0, kRedPeak, kWhite);
    red.addKey(0, kRedLength, kWhite);

    auto& safe = anim_->addAnimation(kWrongSafe, engine::Animation(kRedLength));
    safe.addTrack(this, setter);
    for (double t : kSafeFlashTimes)
        safe.addKey(0, t, kWhite);

    auto& hint = anim_->addAnimation("colorHint", engine::Animation(kHintLength, true));
    hint.addTrack(this, setter);
    hint.addKey(0, 0.0, kWhite, engine::Trans::Sine);
    hint.addKey(0, kHintPeak, kWhite, engine::Trans::Sine);
    hint.addKey(0, kHintLength, kWhite);

    auto& green2 = anim_->addAnimation("green2", engine::Animation(kGreen2Times[3]));
    green2.addTrack(this, setter);
    for (double t : kGreen2Times)
        green2.addKey(0, t, kWhite);
}

// Returns a reference, so the case without a material needs a static string that outlives the
// call.
const std::string& MapCountryInst::materialName() const {
    static const std::string kNone;
    return material() ? material()->name() : kNone;
}

// The range area takes its place from cntr here, so a cntr set later needs another call of
// setAreaPosition.
void MapCountryInst::onEnterTree() {
    MeshInstance3D::onEnterTree();
    setAreaPosition();
}

void MapCountryInst::setAreaPosition() {
    area_->setGlobalPosition(cntr);
}

void MapCountryInst::bordColor(glm::vec4 colour) {
    if (material())
        material()->setColor(kColorBorder, colour);
}

void MapCountryInst::showHideBorder(bool show) {
    if (material())
        material()->setBool(kShowBorder, show);
}

void MapCountryInst::mapColorMult(glm::vec4 colour) {
    if (anim_->isPlaying() && anim_->currentAnimation() == "colorHint")
        anim_->stop();
    applyColour(colour);
}

void MapCountryInst::applyColour(glm::vec4 colour) {
    if (material())
        material()->setColor(kColorMapMult, colour);
}

void MapCountryInst::setDefaultColor() {
    mapColorMult(kWhite);
}

// For n = 1 and uvs = 0 this combines img/map/mapc1.0.png with img/map/mapb.0.png into one path
// for the texture cache.
std::string MapCountryInst::texturePath(int n, int uvs) {
    const std::string set = "." + std::to_string(uvs) + ".png";
    return engine::TextureCache::maskedPath("img/map/mapc" + std::to_string(n) + set,
                                            "img/map/mapb" + set);
}

void MapCountryInst::mapColorTexture(int n) {
    if (material())
        material()->setTexture(kTextureCol, texturePath(n, uvs));
}

void MapCountryInst::tintBorder() {
    if (material())
        material()->setFloat(kBorderTint, 1.0f);
}

void MapCountryInst::colorMap(glm::vec4 colour) {
    tintBorder();
    anim_->animation("green")->setKeyValue(0, 1, colour);
    anim_->play("green");
}

void MapCountryInst::colorMapRed(glm::vec4 colour, const AnswerColours& answers) {
    // Whatever ran before settles first, so the flash starts from a known state.
    anim_->applyNow();
    tintBorder();
    const char* name = answers.safe ? kWrongSafe : "red";
    auto* flash = anim_->animation(name);
    const std::size_t last = flash->keyCount(0) - 1;
    // The safe flash has five keys, so last is 4 and keys 1, 2 and 3 become dark, light, dark.
    // "red" has three, so last is 2 and key 1 alone gets wrongDark.
    for (std::size_t k = 1; k < last; ++k)
        flash->setKeyValue(0, k, k % 2 == 1 ? answers.wrongDark : answers.wrongLight);
    flash->setKeyValue(0, 0, colour);
    flash->setKeyValue(0, last, colour);
    anim_->play(name);
}

void MapCountryInst::colorMapRedHint(glm::vec4 colour, glm::vec4 flash) {
    tintBorder();
    auto* hint = anim_->animation("colorHint");
    hint->setLoop(true);
    // Keys 0 and 2 hold the same colour, so the loop's end meets its start without a jump.
    hint->setKeyValue(0, 0, colour);
    hint->setKeyValue(0, 1, flash);
    hint->setKeyValue(0, 2, colour);
    anim_->play("colorHint");
}

}  // namespace game::map
