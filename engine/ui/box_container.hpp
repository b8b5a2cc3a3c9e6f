#pragma once

#include "engine/ui/container.hpp"

namespace engine {

// Children in a column (vertical) or a row, each at least its minimum size, `separation` apart.
// Children that expand share what is left by their stretch ratios; without any, the group is
// aligned at the start, the centre or the end.
class BoxContainer : public Container {
  public:
    enum class Alignment { Begin, Center, End };

    BoxContainer(std::string name, bool vertical);
    const char* typeName() const override { return vertical_ ? "VBoxContainer" : "HBoxContainer"; }

    bool vertical() const { return vertical_; }
    void setSeparation(float units) { separation_ = units; }
    float separation() const { return separation_; }
    void setAlignment(Alignment a) { alignment_ = a; }

  protected:
    glm::vec2 contentMinimumSize() const override;
    void arrangeChildren() override;

  private:
    bool vertical_;
    float separation_ = 4.0f;
    Alignment alignment_ = Alignment::Begin;
};

class VBoxContainer : public BoxContainer {
  public:
    explicit VBoxContainer(std::string name = "VBoxContainer")
        : BoxContainer(std::move(name), true) {}
};

class HBoxContainer : public BoxContainer {
  public:
    explicit HBoxContainer(std::string name = "HBoxContainer")
        : BoxContainer(std::move(name), false) {}
};

}  // namespace engine
