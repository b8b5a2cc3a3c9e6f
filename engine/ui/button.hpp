#pragma once

#include <memory>
#include <string>

#include "engine/core/signal.hpp"
#include "engine/text/font.hpp"
#include "engine/text/text_layout.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/style_box.hpp"

namespace engine {

// A pressable control with an optional one-line text. `pressed` fires when a press is released
// over the button; `buttonDown` and `buttonUp` at the start and end of every press (also one
// that slides off or is taken over by a scroll). In toggle mode each completed press flips the
// pressed state and fires `toggled` with the new state.
class Button : public Control {
  public:
    explicit Button(std::string name = "Button", std::string text = {});
    const char* typeName() const override { return "Button"; }

    void setText(std::string text);
    const std::string& text() const { return text_; }
    void setFont(std::shared_ptr<Font> font) { font_ = std::move(font); }
    std::shared_ptr<Font> font() const;
    void setFontColor(glm::vec4 color) { fontColor_ = color; }
    void setTextAlignment(HorizontalAlignment a) { textAlign_ = a; }

    // Flat: no background in any state.
    void setFlat(bool flat) { flat_ = flat; }
    bool flat() const { return flat_; }
    void setNormalStyle(const StyleBox& s) { normal_ = s; }
    void setHoverStyle(const StyleBox& s) { hover_ = s; }
    void setPressedStyle(const StyleBox& s) { pressedStyle_ = s; }
    void setDisabledStyle(const StyleBox& s) { disabledStyle_ = s; }
    const StyleBox& normalStyle() const { return normal_; }

    // A disabled button keeps the presses it receives (they do not reach the map) but does
    // nothing with them; disabling it during a press ends the press without `pressed`.
    void setDisabled(bool disabled);
    bool disabled() const { return disabled_; }
    void setToggleMode(bool on) { toggleMode_ = on; }
    bool toggleMode() const { return toggleMode_; }
    // The toggle state; setting it fires `toggled` when it changes, unless told not to.
    void setPressed(bool pressed, bool notify = true);
    bool isPressed() const { return pressedState_; }
    // Held down by a pointer right now (and the pointer still over it).
    bool isHeld() const { return held_ && over_; }
    bool isHovered() const { return hovered_; }

    // A press from the keyboard: what a pointer pressed and released over the button does.
    void activate();

    Signal<> pressed;
    Signal<> buttonDown;
    Signal<> buttonUp;
    Signal<bool> toggled;

  protected:
    glm::vec2 contentMinimumSize() const override;
    void draw(UiCanvas& canvas) override;
    bool pointerEvent(const UiPointerEvent& event) override;
    void hoverChanged(bool hovered) override { hovered_ = hovered; }
    // The style for the present state.
    const StyleBox& currentStyle() const;
    // The text's area: the whole button less the style's content margins.
    Rect2 contentRect() const;
    void drawText(UiCanvas& canvas, Rect2 area, HorizontalAlignment align);
    const TextLayout& textLayout() const;

  private:
    void endPress(bool activate);

    std::string text_;
    std::shared_ptr<Font> font_;
    glm::vec4 fontColor_{0.2745f, 0.2745f, 0.2745f, 1.0f};
    HorizontalAlignment textAlign_ = HorizontalAlignment::Center;
    bool flat_ = false;
    StyleBox normal_;
    StyleBox hover_;
    StyleBox pressedStyle_;
    StyleBox disabledStyle_;
    bool disabled_ = false;
    bool toggleMode_ = false;
    bool pressedState_ = false;
    bool held_ = false;
    bool over_ = false;
    bool hovered_ = false;
    int finger_ = -1;

    mutable TextLayout layout_;
    mutable std::string layoutText_;
    mutable const Font* layoutFont_ = nullptr;
    mutable std::uint64_t layoutRevision_ = 0;
    mutable std::uint64_t layoutTranslation_ = 0;
    mutable bool layoutValid_ = false;
};

}  // namespace engine
