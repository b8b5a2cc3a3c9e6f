#pragma once

#include <glm/vec4.hpp>

#include "engine/ui/control.hpp"

namespace engine {
class ScrollContainer;
}

namespace game::menus {

// Shows that a list goes on beyond its edge: over a scroll container, the rows fade into the
// background at the top while there are rows above and at the bottom while there are rows
// below. Each fade comes in over the first kHeight units scrolled, so a list at its top shows
// none there. It takes no input.
class ScrollFade : public engine::Control {
public:
    static constexpr float kHeight = 36.0f;

    // Made a child of `scroll`, after its content, and kept at its size.
    static ScrollFade& over(engine::ScrollContainer& scroll, glm::vec4 background);

    ScrollFade(engine::ScrollContainer& scroll, glm::vec4 background);

    // How strong each fade is now, 0 (none) to 1.
    float topStrength() const;
    float bottomStrength() const;

    void draw(engine::UiCanvas& canvas) override;
    const char* typeName() const override { return "ScrollFade"; }

private:
    engine::ScrollContainer& scroll_;
    glm::vec4 background_;
};

}  // namespace game::menus
