#pragma once

#include "engine/ui/button.hpp"

namespace engine {

// A toggle with its text on the left and a switch on the right; `toggled` reports each change.
class CheckButton : public Button {
  public:
    explicit CheckButton(std::string name = "CheckButton", std::string text = {});
    const char* typeName() const override { return "CheckButton"; }

    void setOnColor(glm::vec4 color) { onColor_ = color; }
    void setOffColor(glm::vec4 color) { offColor_ = color; }

  protected:
    glm::vec2 contentMinimumSize() const override;
    void draw(UiCanvas& canvas) override;

  private:
    glm::vec4 onColor_{0.3176f, 0.7098f, 0.4745f, 1.0f};  // #51b579, the accent green
    glm::vec4 offColor_{0.78f, 0.78f, 0.78f, 1.0f};
};

}  // namespace engine
