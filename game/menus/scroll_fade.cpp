#include "game/menus/scroll_fade.hpp"

#include <algorithm>

#include "engine/ui/scroll_container.hpp"
#include "engine/ui/ui_canvas.hpp"

namespace game::menus {
namespace {

// Bands of rising opacity: at 2 units each the steps stay below what the eye parts.
constexpr int kBands = 18;

}  // namespace

ScrollFade& ScrollFade::over(engine::ScrollContainer& scroll, glm::vec4 background) {
    auto* fade = scroll.emplaceChild<ScrollFade>(scroll, background);
    // The container places only its content; the fade follows its size by hand.
    scroll.resized.connect(fade, [fade, &scroll] { fade->setSize(scroll.size()); });
    fade->setSize(scroll.size());
    return *fade;
}

ScrollFade::ScrollFade(engine::ScrollContainer& scroll, glm::vec4 background)
    : Control("scrollFade"), scroll_(scroll), background_(background) {
    setMouseFilter(engine::MouseFilter::Ignore);
}

float ScrollFade::topStrength() const {
    return std::clamp(scroll_.scroll().y / kHeight, 0.0f, 1.0f);
}

float ScrollFade::bottomStrength() const {
    return std::clamp((scroll_.maxScroll().y - scroll_.scroll().y) / kHeight, 0.0f, 1.0f);
}

void ScrollFade::draw(engine::UiCanvas& canvas) {
    const float w = size().x;
    const float h = size().y;
    const float band = kHeight / static_cast<float>(kBands);
    const auto fade = [&](float strength, bool top) {
        if (strength <= 0.0f)
            return;
        for (int i = 0; i < kBands; ++i) {
            // Full background at the edge, clear at kHeight from it.
            const float alpha = strength * (1.0f - (static_cast<float>(i) + 0.5f) / kBands);
            const float y =
                top ? band * static_cast<float>(i) : h - band * static_cast<float>(i + 1);
            glm::vec4 c = background_;
            c.a *= alpha;
            canvas.rect({{0.0f, y}, {w, band}}, c);
        }
    };
    fade(topStrength(), true);
    fade(bottomStrength(), false);
}

}  // namespace game::menus
