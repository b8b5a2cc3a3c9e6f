#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/ui_types.hpp"

namespace engine {

// How a panel or a button's background looks: a flat colour with rounded corners, an optional
// border and a soft shadow. Drawn from two small textures made once, so that no special shader
// is needed. A fully transparent colour and no border draw nothing.
struct StyleBox {
    glm::vec4 color{1.0f};
    float cornerRadius = 0.0f;
    float borderWidth = 0.0f;
    glm::vec4 borderColor{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.0f};
    float shadowSize = 0.0f;  // how far the shadow reaches beyond the box
    glm::vec2 shadowOffset{0.0f};
    // Space between the box's edge and what a control puts inside it (a button's text).
    Margins contentMargins{};

    bool drawsSomething() const {
        return color.a > 0.0f || (borderWidth > 0.0f && borderColor.a > 0.0f) ||
               (shadowSize > 0.0f && shadowColor.a > 0.0f);
    }
};

}  // namespace engine
