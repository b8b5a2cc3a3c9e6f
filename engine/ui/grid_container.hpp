#pragma once

#include "engine/ui/container.hpp"

namespace engine {

// Children in rows of `columns` cells, filled left to right, top to bottom. A column is as wide
// as its widest child's minimum and a row as tall as its tallest; columns (rows) holding a child
// that expands horizontally (vertically) share the space left over equally.
class GridContainer : public Container {
  public:
    explicit GridContainer(std::string name = "GridContainer", int columns = 1);
    const char* typeName() const override { return "GridContainer"; }

    void setColumns(int columns);
    int columns() const { return columns_; }
    void setSeparation(float horizontal, float vertical) {
        hSeparation_ = horizontal;
        vSeparation_ = vertical;
    }

  protected:
    glm::vec2 contentMinimumSize() const override;
    void arrangeChildren() override;

  private:
    struct Tracks;
    Tracks measure() const;

    int columns_;
    float hSeparation_ = 4.0f;
    float vSeparation_ = 4.0f;
};

}  // namespace engine
