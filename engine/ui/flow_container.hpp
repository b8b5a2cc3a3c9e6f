#pragma once

#include "engine/ui/container.hpp"

namespace engine {

// Children at their minimum sizes placed left to right, starting a new row when the next one
// would pass the right edge. Its minimum height is that of the rows at its present width.
class FlowContainer : public Container {
  public:
    explicit FlowContainer(std::string name = "FlowContainer");
    const char* typeName() const override { return "FlowContainer"; }

    void setSeparation(float horizontal, float vertical) {
        hSeparation_ = horizontal;
        vSeparation_ = vertical;
    }
    // Each row centred in the width instead of starting at the left edge.
    void setCentred(bool centred) { centred_ = centred; }
    // Rows made at the last layout.
    int rowCount() const { return rows_; }

  protected:
    glm::vec2 contentMinimumSize() const override;
    bool minimumSizeStale() const override { return measuredWidth_ != size().x; }
    void arrangeChildren() override;

  private:
    // Places the children for a width (or only measures, when `place` is false); the height.
    float flow(float width, bool place, int* rows) const;

    float hSeparation_ = 4.0f;
    float vSeparation_ = 4.0f;
    int rows_ = 0;
    bool centred_ = false;
    mutable float measuredWidth_ = -1.0f;
};

}  // namespace engine
