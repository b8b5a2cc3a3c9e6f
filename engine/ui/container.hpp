#pragma once

#include "engine/ui/control.hpp"

namespace engine {

// A control that places its children itself (their anchors and offsets are overwritten).
class Container : public Control {
  public:
    explicit Container(std::string name = "Container") : Control(std::move(name)) {}
    const char* typeName() const override { return "Container"; }

  protected:
    // Places a child in a slot: filling it, or at its minimum size where the child's size
    // flags do not ask to fill, aligned by its shrink flags.
    static void fitChildInRect(Control& child, Rect2 slot);
};

}  // namespace engine
