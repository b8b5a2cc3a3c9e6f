/*
 * Tracks one press at a time and turns it into signals, and draws the button with a style chosen
 * from its state. A press starts in `pointerEvent` or `activate`, and each way of ending it
 * (release, cancel, disabling) goes through `endPress`, which clears the press state and then
 * emits. Signal handlers may destroy the button, so code that continues after an emit checks a
 * weak lifetime token first. Measuring and drawing share one cached text layout, which
 * `textLayout` rebuilds on demand.
 */
#include "engine/ui/button.hpp"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_root.hpp"

namespace engine {

namespace {
StyleBox makeStyle(glm::vec4 color) {
    StyleBox s;
    s.color = color;
    s.cornerRadius = 12.0f;
    s.contentMargins = {12.0f, 8.0f, 12.0f, 8.0f};
    return s;
}
}  // namespace

Button::Button(std::string name, std::string text)
    : Control(std::move(name)),
      text_(std::move(text)),
      normal_(makeStyle({1.0f, 1.0f, 1.0f, 1.0f})),
      hover_(makeStyle({0.96f, 0.96f, 0.96f, 1.0f})),
      pressedStyle_(makeStyle({0.92f, 0.92f, 0.92f, 1.0f})),
      disabledStyle_(makeStyle({1.0f, 1.0f, 1.0f, 0.5f})) {
    setMouseFilter(MouseFilter::Stop);
}

void Button::setText(std::string text) {
    if (text != text_) {
        text_ = std::move(text);
        layoutValid_ = false;
    }
}

std::shared_ptr<Font> Button::font() const {
    if (font_) {
        return font_;
    }
    UiRoot* root = ui();
    return root ? root->defaultFont() : nullptr;
}

// Returns the cached layout, rebuilt when the text was marked invalid or when the font, its
// revision or the translation revision differs from the stored one. `setFont` therefore needs no
// invalidation of its own.
const TextLayout& Button::textLayout() const {
    const std::shared_ptr<Font> f = font();
    UiRoot* root = ui();
    const std::uint64_t translation = root ? root->translationRevision() : 0;
    if (!layoutValid_ || layoutFont_ != f.get() || (f && layoutRevision_ != f->revision()) ||
        layoutTranslation_ != translation) {
        layoutText_ = root ? root->translate(text_) : text_;
        layoutFont_ = f.get();
        layoutRevision_ = f ? f->revision() : 0;
        layoutTranslation_ = translation;
        layoutValid_ = true;
        if (f && f->valid()) {
            layout_.build(*f, layoutText_, 0.0f);
        } else {
            // Without a usable font the layout is emptied, yet it still counts as valid until one
            // of the compared values changes.
            layout_ = TextLayout{};
        }
    }
    return layout_;
}

void Button::setDisabled(bool disabled) {
    disabled_ = disabled;
    // `disabled_` is already set here, so `buttonUp` handlers see the button as disabled.
    if (disabled_ && held_) {
        endPress(false);
    }
}

void Button::setPressed(bool pressed, bool notify) {
    if (pressedState_ == pressed) {
        return;
    }
    pressedState_ = pressed;
    if (notify) {
        toggled.emit(pressedState_);
    }
}

const StyleBox& Button::currentStyle() const {
    if (disabled_) {
        return disabledStyle_;
    }
    // `isHeld` also needs the pointer to be over the button, so sliding off during a press drops
    // the pressed look.
    if (isHeld() || (toggleMode_ && pressedState_)) {
        return pressedStyle_;
    }
    return hovered_ ? hover_ : normal_;
}

Rect2 Button::contentRect() const {
    const Margins m = currentStyle().contentMargins;
    // Clamped at zero, so margins wider than the button never give a negative area.
    return {{m.left, m.top},
            glm::max(size() - glm::vec2{m.left + m.right, m.top + m.bottom}, glm::vec2{0.0f})};
}

glm::vec2 Button::contentMinimumSize() const {
    // Measured with the normal style's margins whatever the state, so hovering or pressing does
    // not change the minimum size.
    const Margins m = normal_.contentMargins;
    glm::vec2 text{0.0f};
    if (!text_.empty()) {
        const TextLayout& l = textLayout();
        text = {std::ceil(l.widestLine()), l.heightForLines(l.lineCount(), 0.0f)};
    }
    return text + glm::vec2{m.left + m.right, m.top + m.bottom};
}

void Button::drawText(UiCanvas& canvas, Rect2 area, HorizontalAlignment align) {
    if (text_.empty()) {
        return;
    }
    const TextLayout& l = textLayout();
    const std::shared_ptr<Font> f = font();
    if (!f || !f->valid()) {
        return;
    }
    const float total = l.heightForLines(l.lineCount(), 0.0f);
    // Text 20 high in an area 45 high starts floor(12.5) = 12 below the area's top. Text taller
    // than the area gets a negative offset and sticks out at both ends.
    const float top = area.position.y + std::floor((area.size.y - total) * 0.5f);
    glm::vec4 color = fontColor_;
    if (disabled_) {
        color.a *= 0.5f;
    }
    for (std::size_t i = 0; i < l.lineCount(); ++i) {
        const float w = l.lines()[i].width;
        float x = area.position.x;
        if (align == HorizontalAlignment::Center) {
            x += (area.size.x - w) * 0.5f;
        } else if (align == HorizontalAlignment::Right) {
            x += area.size.x - w;
        }
        canvas.textLine(l, i, *f, {x, top + l.ascent() + l.lineHeight() * static_cast<float>(i)},
                        color);
    }
}

void Button::draw(UiCanvas& canvas) {
    if (!flat_) {
        canvas.styleBox(currentStyle(), {{0.0f, 0.0f}, size()});
    }
    drawText(canvas, contentRect(), textAlign_);
}

void Button::endPress(bool activate) {
    // Cleared before any signal, so a handler sees the press as over and may call `activate`
    // again.
    held_ = false;
    over_ = false;
    finger_ = -1;
    // Any handler may remove the button (closing its panel); nothing of it is touched after.
    const std::weak_ptr<const void> alive = lifetime();
    buttonUp.emit();
    if (!activate || alive.expired()) {
        return;
    }
    if (toggleMode_) {
        // Flipped before both signals, so handlers of `toggled` and `pressed` read the new state
        // from `isPressed`.
        pressedState_ = !pressedState_;
        toggled.emit(pressedState_);
        if (alive.expired()) {
            return;
        }
    }
    pressed.emit();
}

void Button::activate() {
    if (disabled_ || held_) {
        return;
    }
    const std::weak_ptr<const void> alive = lifetime();
    held_ = true;
    buttonDown.emit();
    // A `buttonDown` handler may have removed the button, or disabled it and so ended the press.
    // Ending it again would emit `buttonUp` twice.
    if (!alive.expired() && held_) {
        endPress(true);
    }
}

bool Button::pointerEvent(const UiPointerEvent& event) {
    switch (event.kind) {
        case UiPointerEvent::Kind::Down:
            if (disabled_ || held_) {
                return true;  // a second finger on a held button changes nothing
            }
            held_ = true;
            over_ = true;
            finger_ = event.finger;
            buttonDown.emit();  // the last use of the button here: a handler may remove it
            return true;
        case UiPointerEvent::Kind::Move:
            if (held_ && event.captured && event.finger == finger_) {
                // This changes only the look; the release tests its own position, so sliding off
                // and back on still completes the press.
                over_ = hasPoint(event.local);
            }
            return true;
        case UiPointerEvent::Kind::Up:
            if (held_ && event.finger == finger_) {
                endPress(!disabled_ && hasPoint(event.local));
            }
            return true;
        case UiPointerEvent::Kind::Cancel:
            if (held_ && event.finger == finger_) {
                endPress(false);
            }
            return true;
        case UiPointerEvent::Kind::Wheel:
            return false;
    }
    return false;
}

}  // namespace engine
