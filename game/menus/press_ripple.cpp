/*
 * Spreads a circle over a control by tweening the radius of a shader material, and takes it away
 * again where wanted. start() puts the material on the carrier and returns the radius it grows to,
 * which shrinkAndRemove() needs as its starting radius. radiusAt() gives the growth curve as a
 * formula, without a tween.
 */
#include "game/menus/press_ripple.hpp"

#include <cmath>

#include "engine/core/tween.hpp"
#include "engine/render/material.hpp"
#include "engine/ui/control.hpp"

namespace game::menus::ripple {

float radiusAt(float width, double fraction) {
    // Outside 0..1 the radius stays at its end values. Width 350 at fraction 0.5: rest is 0.5, so
    // the radius is 400 * (1 - 0.125) = 350.
    const double p = std::clamp(fraction, 0.0, 1.0);
    const double rest = 1.0 - p;
    return static_cast<float>((width + kOvershoot) * (1.0 - rest * rest * rest));
}

float start(engine::Tween& tween, engine::Control& carrier,
            std::shared_ptr<engine::Material> material, glm::vec2 pointer, double grow,
            std::optional<glm::vec4> fill) {
    if (carrier.material() != material)
        carrier.setMaterial(material);
    material->setVec2("centr", carrier.toLocal(pointer));
    if (fill)
        material->setColor("Color2", *fill);
    material->setFloat("radius", 0.0f);
    const float end = carrier.size().x + kOvershoot;
    tween.interpolate<float>(
        &carrier, [m = material](const float& r) { m->setFloat("radius", r); }, 0.0f, end, grow,
        engine::Trans::Cubic, engine::Ease::Out);
    tween.start();
    return end;
}

void shrinkAndRemove(engine::Tween& tween, engine::Control& carrier,
                     std::shared_ptr<engine::Material> material, float finalRadius) {
    // Begins at finalRadius after a delay of kShrinkAt, so the growth must be over by then: one of
    // 0.25 s is, one of 0.35 s is not.
    tween.interpolate<float>(
        &carrier, [m = material](const float& r) { m->setFloat("radius", r); }, finalRadius, 0.0f,
        kShrinkTime, engine::Trans::Cubic, engine::Ease::Out, kShrinkAt);
    tween.interpolateCallback(&carrier, kRemoveAt,
                              [c = engine::NodeRef<engine::Control>(&carrier), m = material] {
                                  // A later press may have put another material on the carrier
                                  // meanwhile.
                                  if (c && c->material() == m)
                                      c->setMaterial(nullptr);
                              });
    tween.start();
}

}  // namespace game::menus::ripple
