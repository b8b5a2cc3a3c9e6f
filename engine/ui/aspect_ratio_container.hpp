#pragma once

#include "engine/ui/container.hpp"

namespace engine {

// Gives its children a rectangle of a fixed width-to-height ratio inside its own.
class AspectRatioContainer : public Container {
  public:
    enum class Stretch {
        WidthControlsHeight,  // the full width, the height from the ratio
        HeightControlsWidth,  // the full height, the width from the ratio
        Fit,                  // as large as fits inside
        Cover,                // as small as covers it
    };
    enum class Alignment { Begin, Center, End };

    explicit AspectRatioContainer(std::string name = "AspectRatioContainer");
    const char* typeName() const override { return "AspectRatioContainer"; }

    // Width ÷ height; values that are not positive are refused (logged) and the ratio kept.
    void setRatio(float ratio);
    float ratio() const { return ratio_; }
    void setStretch(Stretch stretch) { stretch_ = stretch; }
    void setAlignment(Alignment horizontal, Alignment vertical) {
        alignH_ = horizontal;
        alignV_ = vertical;
    }

  protected:
    glm::vec2 contentMinimumSize() const override;
    void arrangeChildren() override;

  private:
    float ratio_ = 1.0f;
    Stretch stretch_ = Stretch::Fit;
    Alignment alignH_ = Alignment::Center;
    Alignment alignV_ = Alignment::Center;
};

}  // namespace engine
