#pragma once

#include <memory>
#include <string>

#include <glm/mat2x2.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/node.hpp"
#include "engine/core/signal.hpp"
#include "engine/ui/ui_types.hpp"

namespace engine {

class Material;
class UiCanvas;
class UiRoot;

// What a control does with a pointer event that lands on it: Stop keeps it (the map never sees
// it), Pass offers it to the parent control when the control itself does not use it, Ignore lets
// the pointer fall through to whatever is below (the control's children still take events).
enum class MouseFilter { Stop, Pass, Ignore };

// How a container sizes a child along one axis.
enum SizeFlags : unsigned {
    SizeFill = 1u,          // take the whole space given
    SizeExpand = 2u,        // share the space left over with the other expanding children
    SizeShrinkCenter = 4u,  // without Fill: centred in its space
    SizeShrinkEnd = 8u,     // without Fill: at the end of its space
};

enum class LayoutPreset {
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
    CenterLeft,
    CenterTop,
    CenterRight,
    CenterBottom,
    Center,
    LeftWide,
    TopWide,
    RightWide,
    BottomWide,
    VCenterWide,
    HCenterWide,
    FullRect
};

// A rectangle of the user interface, placed in its parent control (or in the layout area when
// no ancestor is a control) by anchors and offsets: each edge sits at its anchor's fraction of
// the parent's size plus its offset, in layout units. A container parent places its children
// itself. Drawing follows the tree order, so later children draw over earlier ones and take
// pointer input first. Opacity and colour modulation multiply down the tree.
class Control : public Node {
  public:
    explicit Control(std::string name = "Control");
    ~Control() override;
    const char* typeName() const override { return "Control"; }

    // Anchors and offsets, in the order left, top, right, bottom.
    void setAnchors(float left, float top, float right, float bottom);
    glm::vec4 anchors() const { return anchors_; }
    void setOffsets(float left, float top, float right, float bottom);
    glm::vec4 offsets() const { return offsets_; }
    // Anchors of a preset; offsets then keep the present rectangle where it is, or, with
    // `resetOffsets`, become those of the preset with the present size (0 for wide edges).
    void setLayoutPreset(LayoutPreset preset, bool resetOffsets = true);

    // Relative to the parent's rectangle (before this control's own scale and rotation).
    glm::vec2 position() const { return rect_.position; }
    glm::vec2 size() const { return rect_.size; }
    Rect2 rect() const { return rect_; }
    // Move or resize by changing the offsets; the anchors stay.
    void setPosition(glm::vec2 position);
    void setSize(glm::vec2 size);
    void setRect(Rect2 rect);

    void setCustomMinimumSize(glm::vec2 size);
    glm::vec2 customMinimumSize() const { return customMinimumSize_; }
    // The larger of the custom minimum and what the content needs.
    glm::vec2 combinedMinimumSize() const;

    void setHorizontalSizeFlags(unsigned flags) { sizeFlagsH_ = flags; }
    void setVerticalSizeFlags(unsigned flags) { sizeFlagsV_ = flags; }
    unsigned horizontalSizeFlags() const { return sizeFlagsH_; }
    unsigned verticalSizeFlags() const { return sizeFlagsV_; }
    void setStretchRatio(float ratio) { stretchRatio_ = ratio; }
    float stretchRatio() const { return stretchRatio_; }

    // Scale and rotation are about the pivot, a point in the control's own units.
    void setPivot(glm::vec2 pivot) { pivot_ = pivot; }
    glm::vec2 pivot() const { return pivot_; }
    void setScale(glm::vec2 scale) { scale_ = scale; }
    glm::vec2 scale() const { return scale_; }
    void setRotation(float radians) { rotation_ = radians; }
    float rotation() const { return rotation_; }
    // A further linear map about the pivot, applied before scale and rotation; its columns are
    // the images of the x and y axes and may be sheared.
    void setBasis(glm::mat2 basis) { basis_ = basis; }
    glm::mat2 basis() const { return basis_; }
    // From this control's units to its parent control's (or the layout area's).
    glm::mat3 localTransform() const;
    // From this control's units to the layout area's.
    glm::mat3 globalTransform() const;
    glm::vec2 toLocal(glm::vec2 global) const;
    glm::vec2 toGlobal(glm::vec2 local) const;
    // The rectangle's corners in the layout area, as an axis-aligned bound.
    Rect2 globalRect() const;

    void setModulate(glm::vec4 color) { modulate_ = color; }
    glm::vec4 modulate() const { return modulate_; }
    // Multiplies only this control's own drawing, not its children.
    void setSelfModulate(glm::vec4 color) { selfModulate_ = color; }
    glm::vec4 selfModulate() const { return selfModulate_; }
    void setOpacity(float alpha) { modulate_.a = alpha; }
    float opacity() const { return modulate_.a; }
    // The modulation of this control and all its ancestor controls multiplied together.
    glm::vec4 inheritedModulate() const;

    void setMouseFilter(MouseFilter filter) { mouseFilter_ = filter; }
    MouseFilter mouseFilter() const { return mouseFilter_; }
    // Children are drawn, and take input, only inside this control's rectangle.
    void setClipContents(bool clip) { clipContents_ = clip; }
    bool clipContents() const { return clipContents_; }
    void setFocusable(bool focusable) { focusable_ = focusable; }
    bool focusable() const { return focusable_; }
    bool hasFocus() const;
    void grabFocus();
    void releaseFocus();

    // Drawn with this material instead of the plain shader; its coordinates start at the
    // control's top-left corner and count window pixels.
    void setMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
    const std::shared_ptr<Material>& material() const { return material_; }

    // The nearest ancestor that is a control; null at the top.
    Control* parentControl() const;
    // The UI this control is shown in (null before it has been laid out or attached once).
    UiRoot* ui() const;

    // Emitted by the layout when the size has changed, the first layout included.
    Signal<> resized;
    // Every pointer event delivered to this control, before its own handling.
    Signal<const UiPointerEvent&> pointerInput;

    // Whether a point in local units hits the control (its rectangle by default).
    virtual bool hasPoint(glm::vec2 local) const;

  protected:
    // What the content needs at least (a label its text, a container its children).
    virtual glm::vec2 contentMinimumSize() const { return glm::vec2{0.0f}; }
    // Draws the control itself, in its own units; children are drawn after it.
    virtual void draw(UiCanvas& canvas) { (void)canvas; }
    // Draws over the children (inside this control's clip): scroll bars, focus marks.
    virtual void drawOver(UiCanvas& canvas) { (void)canvas; }
    // Containers place their children here; called after the control's own rectangle is set.
    virtual void arrangeChildren() {}
    // True when the event was used; a control with MouseFilter::Stop keeps it either way.
    virtual bool pointerEvent(const UiPointerEvent& event) {
        (void)event;
        return false;
    }
    virtual bool textInput(const TextInputEvent& event) {
        (void)event;
        return false;
    }
    virtual bool keyInput(const KeyEvent& event) {
        (void)event;
        return false;
    }
    virtual void hoverChanged(bool hovered) { (void)hovered; }
    // A control that edits text asks the platform for text input while it has the focus.
    virtual bool editsText() const { return false; }
    // A scroll container answers true once a drag that started on one of its children (at
    // `start`, layout units) has moved far enough to be a scroll; it then takes the finger.
    virtual bool interceptsDrag(glm::vec2 start, glm::vec2 now) const {
        (void)start;
        (void)now;
        return false;
    }
    virtual void focusChanged(bool focused) { (void)focused; }
    // True when the minimum size was measured at another width than the one the control now
    // has (a wrapping label): the layout then runs another pass.
    virtual bool minimumSizeStale() const { return false; }
    // Called each frame by the UI before layout, with the frame's time step.
    virtual void uiProcess(double dt) { (void)dt; }
    // The layout calls this when a text, a font or a size that the minimum size depends on
    // may have changed.
    void onEnterTree() override;

    // For containers: place a child at a rectangle of this control's units.
    static void placeChild(Control& child, Rect2 rect);
    // Children that are visible controls, in order.
    template <class F>
    void forEachVisibleChildControl(F&& fn) const {
        for (const auto& c : children()) {
            if (auto* control = dynamic_cast<Control*>(c.get()); control && control->visible()) {
                fn(*control);
            }
        }
    }
    glm::vec2 parentSize() const { return parentSize_; }

  private:
    friend class UiRoot;
    void updateRectFromAnchors();
    void setOffsetsForRect(Rect2 rect);

    glm::vec4 anchors_{0.0f};
    glm::vec4 offsets_{0.0f};
    Rect2 rect_{};
    glm::vec2 parentSize_{0.0f};
    glm::vec2 customMinimumSize_{0.0f};
    unsigned sizeFlagsH_ = SizeFill;
    unsigned sizeFlagsV_ = SizeFill;
    float stretchRatio_ = 1.0f;
    glm::vec2 pivot_{0.0f};
    glm::vec2 scale_{1.0f};
    float rotation_ = 0.0f;
    glm::mat2 basis_{1.0f};
    glm::vec4 modulate_{1.0f};
    glm::vec4 selfModulate_{1.0f};
    MouseFilter mouseFilter_ = MouseFilter::Pass;
    bool clipContents_ = false;
    bool focusable_ = false;
    bool placedByContainer_ = false;
    std::shared_ptr<Material> material_;
    UiRoot* ui_ = nullptr;
    glm::vec2 lastResizedSize_{-1.0f};
};

}  // namespace engine
