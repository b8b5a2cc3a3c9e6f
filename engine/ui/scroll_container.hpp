#pragma once

#include <deque>

#include "engine/core/signal.hpp"
#include "engine/ui/container.hpp"

namespace engine {

// Shows part of one larger child (the first visible control among its children) and scrolls it
// by dragging, with inertia after a fling, or by the mouse wheel. A press on a button inside
// goes to the button until the finger has moved far enough to be a scroll; then the button's
// press is cancelled and the container scrolls.
class ScrollContainer : public Container {
  public:
    explicit ScrollContainer(std::string name = "ScrollContainer");
    const char* typeName() const override { return "ScrollContainer"; }

    void setScrollEnabled(bool horizontal, bool vertical) {
        horizontal_ = horizontal;
        vertical_ = vertical;
    }
    bool horizontalEnabled() const { return horizontal_; }
    bool verticalEnabled() const { return vertical_; }
    glm::vec2 scroll() const { return scroll_; }
    // Clamped to the scrollable range; stops any fling.
    void setScroll(glm::vec2 offset);
    glm::vec2 maxScroll() const;
    glm::vec2 velocity() const { return velocity_; }
    bool isDragging() const { return dragging_; }
    // The bar shows while the content moves; with this, also at rest whenever the content
    // overflows, so that a list shows it scrolls before it is touched.
    void setBarAlwaysShown(bool on) { barAlwaysShown_ = on; }
    bool barAlwaysShown() const { return barAlwaysShown_; }

    // How far a press must move before it becomes a scroll, in layout units.
    static constexpr float kDragThreshold = 10.0f;
    // Share of a fling's speed lost each second.
    static constexpr float kFriction = 0.95f;

    Signal<> scrolled;

  protected:
    glm::vec2 contentMinimumSize() const override;
    void arrangeChildren() override;
    bool pointerEvent(const UiPointerEvent& event) override;
    bool interceptsDrag(glm::vec2 start, glm::vec2 now) const override;
    void uiProcess(double dt) override;
    void drawOver(UiCanvas& canvas) override;

  private:
    Control* content() const;
    void scrollTo(glm::vec2 offset);

    bool horizontal_ = false;
    bool vertical_ = true;
    bool barAlwaysShown_ = false;
    glm::vec2 scroll_{0.0f};
    glm::vec2 contentSize_{0.0f};
    glm::vec2 velocity_{0.0f};
    bool dragging_ = false;
    int finger_ = -1;
    glm::vec2 lastPointer_{0.0f};
    double now_ = 0.0;
    struct Sample {
        double time;
        glm::vec2 position;
    };
    std::deque<Sample> samples_;
};

}  // namespace engine
