#pragma once

#include "engine/ui/control.hpp"
#include "engine/ui/style_box.hpp"

namespace engine {

// A card: its style's rounded box and shadow. It keeps the presses that land on it, so the map
// under a card is not tapped through it.
class Panel : public Control {
  public:
    explicit Panel(std::string name = "Panel");
    const char* typeName() const override { return "Panel"; }

    void setStyle(const StyleBox& style) { style_ = style; }
    const StyleBox& style() const { return style_; }

  protected:
    void draw(UiCanvas& canvas) override;

  private:
    StyleBox style_;
};

}  // namespace engine
