#pragma once

#include <memory>
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {
class Control;
class Material;
class MaterialLibrary;
class Tween;
}  // namespace engine

namespace game::menus {

// The press ripple: a filled circle that spreads from the touch point across a control's
// picture (the carrier), drawn by one shader material whose "centr" and "radius" follow an
// interpolation. The screens act on a press a little after it so that the ripple is seen.
namespace ripple {

inline constexpr const char* kMaterialPath = "res/shader/roundFillTextureBlend";
// The circle overshoots the carrier's width so that it covers the far corners too.
inline constexpr float kOvershoot = 50.0f;

// Grow times.
inline constexpr double kGrowMenu = 0.25;
inline constexpr double kGrowModeMenu = 0.35;
// The end-of-level finish: full until 0.3 s, back to nothing within 0.01 s, material off at
// 0.33 s.
inline constexpr double kShrinkAt = 0.3;
inline constexpr double kShrinkTime = 0.01;
inline constexpr double kRemoveAt = 0.33;
// The plain menu button takes presses again at 0.45 s.
inline constexpr double kSimpleEnableAt = 0.45;

// The radius at `fraction` (0..1) of the grow time on a carrier `width` units wide: cubic
// ease-out from 0 to width + 50.
float radiusAt(float width, double fraction);

// Starts the ripple on `carrier` with `material`, which the carrier takes unless it holds it
// already: the centre is the pointer (layout units) in the carrier's own units, the fill colour
// set when given, and the radius grows over `grow` seconds on `tween`. Returns the final
// radius.
float start(engine::Tween& tween, engine::Control& carrier,
            std::shared_ptr<engine::Material> material, glm::vec2 pointer, double grow,
            std::optional<glm::vec4> fill = std::nullopt);

// The end-of-level finish for a ripple started at the same moment: the radius falls back to 0
// from 0.3 s and the material is taken off the carrier at 0.33 s.
void shrinkAndRemove(engine::Tween& tween, engine::Control& carrier,
                     std::shared_ptr<engine::Material> material, float finalRadius);

}  // namespace ripple
}  // namespace game::menus
