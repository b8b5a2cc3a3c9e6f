/*
 * Draws a toggle switch beside the text, while `Button` keeps the press handling and the toggle
 * state. The constructor turns on toggle mode, and `draw` reads the result through `isPressed`.
 * The minimum size and the drawing reserve the same switch width and gap, so a change to one has
 * to be matched in the other.
 */
#include "engine/ui/check_button.hpp"

#include <algorithm>

#include "engine/ui/ui_canvas.hpp"

namespace engine {

namespace {
constexpr float kSwitchWidth = 44.0f;
constexpr float kSwitchHeight = 26.0f;
constexpr float kGap = 8.0f;
}  // namespace

CheckButton::CheckButton(std::string name, std::string text)
    : Button(std::move(name), std::move(text)) {
    setToggleMode(true);
    setFlat(true);
    setTextAlignment(HorizontalAlignment::Left);
}

glm::vec2 CheckButton::contentMinimumSize() const {
    const glm::vec2 base = Button::contentMinimumSize();
    return {base.x + kSwitchWidth + (text().empty() ? 0.0f : kGap),
            std::max(base.y, kSwitchHeight)};
}

void CheckButton::draw(UiCanvas& canvas) {
    if (!flat()) {
        canvas.styleBox(currentStyle(), {{0.0f, 0.0f}, size()});
    }
    const Rect2 content = contentRect();
    // The track sits at the content's right edge, centred vertically. Content 200 by 40 at (12, 8)
    // puts it at x = 212 - 44 = 168 and y = 8 + 7 = 15.
    const Rect2 track{{content.end().x - kSwitchWidth,
                       content.position.y + (content.size.y - kSwitchHeight) * 0.5f},
                      {kSwitchWidth, kSwitchHeight}};
    glm::vec4 trackColor = isPressed() ? onColor_ : offColor_;
    if (disabled()) {
        trackColor.a *= 0.5f;
    }
    canvas.roundedRect(track, trackColor, kSwitchHeight * 0.5f);
    const float knob = kSwitchHeight - 4.0f;
    // The knob is 22 wide with 2 units of track around it. For a track from 168 to 212 it starts
    // at 188 when on and at 170 when off.
    const float knobX = isPressed() ? track.end().x - 2.0f - knob : track.position.x + 2.0f;
    canvas.roundedRect({{knobX, track.position.y + 2.0f}, {knob, knob}}, {1.0f, 1.0f, 1.0f, 1.0f},
                       knob * 0.5f);
    drawText(
        canvas,
        {content.position, {std::max(0.0f, content.size.x - kSwitchWidth - kGap), content.size.y}},
        HorizontalAlignment::Left);
}

}  // namespace engine
