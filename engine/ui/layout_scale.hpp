#pragma once

#include <glm/vec2.hpp>

namespace engine {

// The one place where window pixels and layout units meet. Screens are laid out in a virtual
// area whose shorter side is 540 units; the area is scaled to fill the window, so a portrait
// phone of 1080 × 2340 pixels is 540 × 1170 units and a 1920 × 1080 desktop window 960 × 540.
class LayoutScale {
  public:
    static constexpr float kShortSide = 540.0f;

    // Pixels; sizes below one pixel are taken as one.
    void setWindowSize(glm::vec2 pixels);
    glm::vec2 windowSize() const { return window_; }

    // Window pixels per layout unit.
    float scale() const { return scale_; }
    glm::vec2 layoutSize() const { return window_ / scale_; }

    glm::vec2 toLayout(glm::vec2 windowPixels) const { return windowPixels / scale_; }
    glm::vec2 toWindow(glm::vec2 layoutUnits) const { return layoutUnits * scale_; }
    float toLayout(float windowPixels) const { return windowPixels / scale_; }
    float toWindow(float layoutUnits) const { return layoutUnits * scale_; }

  private:
    glm::vec2 window_{960.0f, 540.0f};
    float scale_ = 1.0f;
};

}  // namespace engine
