#pragma once

#include "engine/core/signal.hpp"
#include "engine/ui/control.hpp"

namespace engine {

// A value between a minimum and a maximum, set by dragging a grabber along a track (or by
// pressing the track, which moves the grabber there at once). A vertical slider has its
// minimum at the bottom. Values snap to multiples of the step counted from the minimum
// (step 0: no snapping).
class Slider : public Control {
  public:
    enum class Orientation { Horizontal, Vertical };

    explicit Slider(std::string name = "Slider", Orientation orientation = Orientation::Horizontal);
    const char* typeName() const override { return "Slider"; }

    Orientation orientation() const { return orientation_; }
    void setRange(double min, double max);
    double minValue() const { return min_; }
    double maxValue() const { return max_; }
    void setStep(double step);
    double step() const { return step_; }
    // Clamped and snapped; `valueChanged` fires when the value changes.
    void setValue(double value);
    double value() const { return value_; }
    // Where the value lies between minimum and maximum, 0 to 1.
    double ratio() const;
    void setEditable(bool editable) { editable_ = editable; }
    bool editable() const { return editable_; }
    bool isDragging() const { return dragging_; }

    void setTrackColor(glm::vec4 c) { trackColor_ = c; }
    void setFillColor(glm::vec4 c) { fillColor_ = c; }
    void setGrabberColor(glm::vec4 c) { grabberColor_ = c; }

    Signal<double> valueChanged;
    Signal<> dragStarted;
    // True when the drag changed the value.
    Signal<bool> dragEnded;

  protected:
    glm::vec2 contentMinimumSize() const override;
    void draw(UiCanvas& canvas) override;
    bool pointerEvent(const UiPointerEvent& event) override;

  private:
    double snap(double value) const;
    double valueAt(glm::vec2 local) const;
    void drawGrabber(UiCanvas& canvas, glm::vec2 centre) const;

    Orientation orientation_;
    double min_ = 0.0;
    double max_ = 100.0;
    double step_ = 1.0;
    double value_ = 0.0;
    double dragStartValue_ = 0.0;
    bool editable_ = true;
    bool dragging_ = false;
    int finger_ = -1;
    glm::vec4 trackColor_{0.85f, 0.85f, 0.85f, 1.0f};
    glm::vec4 fillColor_{0.3176f, 0.7098f, 0.4745f, 1.0f};
    glm::vec4 grabberColor_{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace engine
