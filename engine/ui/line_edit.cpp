/*
 * Edits one line of UTF-8 text with a caret, an optional length limit and sideways scrolling.
 * Typing, keys and presses arrive through textInput(), keyInput() and pointerEvent(), which
 * between them alter text_ and caret_, and changed() tells listeners about a new text. The caret
 * is a byte offset that must rest on a character boundary, whereas the length limit counts
 * characters. draw() moves scrollX_ to follow the caret, and pointerEvent() reads it to turn a
 * press into a place in the text.
 */
#include "engine/ui/line_edit.hpp"

#include <algorithm>
#include <cmath>

#include <utf8proc.h>

#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_root.hpp"

namespace engine {

namespace {
// Bytes of the form 10xxxxxx continue a UTF-8 character; any other byte starts one. In "é" (C3 A9)
// the second byte matches. Characters here are code points, so a letter followed by a combining
// accent counts as two.
bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Keeps the valid UTF-8 of typed text and drops control characters (a pasted newline or tab
// must not end up inside a one-line field).
std::string cleanInput(const std::string& in) {
    std::string out;
    std::size_t i = 0;
    while (i < in.size()) {
        utf8proc_int32_t cp = 0;
        const auto n = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(in.data() + i),
                                        static_cast<utf8proc_ssize_t>(in.size() - i), &cp);
        // Undecodable input is skipped one byte at a time, so that decoding picks up again at the
        // next valid character.
        if (n <= 0) {
            ++i;
            continue;
        }
        if (cp >= 0x20 && cp != 0x7F) {
            out.append(in, i, static_cast<std::size_t>(n));
        }
        i += static_cast<std::size_t>(n);
    }
    return out;
}

std::size_t countCharacters(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) {
        n += isContinuation(c) ? 0 : 1;
    }
    return n;
}

// The first `characters` characters of s.
std::string firstCharacters(const std::string& s, std::size_t characters) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (!isContinuation(static_cast<unsigned char>(s[i]))) {
            // Cutting at the start of the character after the last one wanted never splits a
            // multi-byte sequence.
            if (seen == characters) {
                return s.substr(0, i);
            }
            ++seen;
        }
    }
    return s;
}
}  // namespace

LineEdit::LineEdit(std::string name) : Control(std::move(name)) {
    setMouseFilter(MouseFilter::Stop);
    setFocusable(true);
    style_.color = {1.0f, 1.0f, 1.0f, 1.0f};
    style_.cornerRadius = 8.0f;
    style_.borderWidth = 1.0f;
    style_.borderColor = {0.8f, 0.8f, 0.8f, 1.0f};
    style_.contentMargins = {10.0f, 6.0f, 10.0f, 6.0f};
}

std::shared_ptr<Font> LineEdit::font() const {
    if (font_) {
        return font_;
    }
    UiRoot* root = ui();
    return root ? root->defaultFont() : nullptr;
}

void LineEdit::setText(std::string text) {
    text = cleanInput(text);
    if (maxLength_ > 0) {
        text = firstCharacters(text, maxLength_);
    }
    // Setting the same text moves the caret to the end but emits nothing, so a listener that
    // writes the same text back does not set off another signal.
    if (text == text_) {
        caret_ = text_.size();
        return;
    }
    text_ = std::move(text);
    caret_ = text_.size();
    changed();
}

void LineEdit::setMaxLength(std::size_t characters) {
    maxLength_ = characters;
    // A limit of 0 means none. The shortened text ends on a boundary, so clamping the caret to its
    // size keeps the caret on one too.
    if (maxLength_ > 0 && countCharacters(text_) > maxLength_) {
        text_ = firstCharacters(text_, maxLength_);
        caret_ = std::min(caret_, text_.size());
        changed();
    }
}

void LineEdit::setCaret(std::size_t offset) {
    offset = std::min(offset, text_.size());
    // An offset inside a character moves back to its start: in "é", offset 1 becomes 0.
    while (offset > 0 && offset < text_.size() &&
           isContinuation(static_cast<unsigned char>(text_[offset]))) {
        --offset;
    }
    caret_ = offset;
}

void LineEdit::changed() {
    textChanged.emit(text_);
}

std::size_t LineEdit::characterCount() const {
    return countCharacters(text_);
}

std::size_t LineEdit::previousBoundary(std::size_t offset) const {
    if (offset == 0) {
        return 0;
    }
    --offset;
    while (offset > 0 && isContinuation(static_cast<unsigned char>(text_[offset]))) {
        --offset;
    }
    return offset;
}

std::size_t LineEdit::nextBoundary(std::size_t offset) const {
    if (offset >= text_.size()) {
        return text_.size();
    }
    ++offset;
    while (offset < text_.size() && isContinuation(static_cast<unsigned char>(text_[offset]))) {
        ++offset;
    }
    return offset;
}

float LineEdit::caretX() const {
    const std::shared_ptr<Font> f = font();
    return f && f->valid() ? TextLayout::measureLine(*f, std::string_view(text_).substr(0, caret_))
                           : 0.0f;
}

bool LineEdit::textInput(const TextInputEvent& event) {
    if (!editable_) {
        return false;
    }
    std::string typed = cleanInput(event.text);
    if (maxLength_ > 0) {
        // Both counts are unsigned, so the comparison guards the subtraction. With a limit of 5
        // and 3 characters present, typing "abcd" inserts "ab".
        const std::size_t room = maxLength_ > characterCount() ? maxLength_ - characterCount() : 0;
        typed = firstCharacters(typed, room);
    }
    // Input with nothing left to insert, as in a full field, still counts as handled.
    if (typed.empty()) {
        return true;
    }
    text_.insert(caret_, typed);
    // Advances by bytes, not characters, and before changed(), so that listeners find the caret
    // already after the insertion.
    caret_ += typed.size();
    changed();
    return true;
}

bool LineEdit::keyInput(const KeyEvent& event) {
    if (!event.pressed) {
        return false;
    }
    switch (event.key) {
        case KeyEvent::Key::Backspace:
            // The key counts as handled even when there is nothing to erase or the field is not
            // editable.
            if (editable_ && caret_ > 0) {
                const std::size_t from = previousBoundary(caret_);
                text_.erase(from, caret_ - from);
                caret_ = from;
                changed();
            }
            return true;
        case KeyEvent::Key::Delete:
            if (editable_ && caret_ < text_.size()) {
                text_.erase(caret_, nextBoundary(caret_) - caret_);
                changed();
            }
            return true;
        case KeyEvent::Key::Left:
            caret_ = previousBoundary(caret_);
            return true;
        case KeyEvent::Key::Right:
            caret_ = nextBoundary(caret_);
            return true;
        case KeyEvent::Key::Home:
            caret_ = 0;
            return true;
        case KeyEvent::Key::End:
            caret_ = text_.size();
            return true;
        case KeyEvent::Key::Enter: {
            // Emits a copy, so a listener that clears the field does not alter the string it was
            // handed.
            const std::string submitted = text_;
            textSubmitted.emit(submitted);
            return true;
        }
        case KeyEvent::Key::Escape:
            releaseFocus();
            return true;
        default:
            return false;
    }
}

bool LineEdit::pointerEvent(const UiPointerEvent& event) {
    if (event.kind != UiPointerEvent::Kind::Down) {
        // Wheel events are reported as unhandled; the other kinds are consumed without effect.
        return event.kind != UiPointerEvent::Kind::Wheel;
    }
    // The caret goes to the character boundary nearest the press.
    const std::shared_ptr<Font> f = font();
    if (f && f->valid()) {
        // Converts the press to a distance from the start of the text, undoing the margin and the
        // scroll of the last draw.
        const float x = event.local.x - style_.contentMargins.left + scrollX_;
        std::size_t best = 0;
        float bestDistance = std::abs(x);
        // Measures the prefix up to each boundary. With boundaries at 0, 10 and 20, a press at 13
        // is 3 from the second and 7 from the third, so the caret goes after the first character.
        for (std::size_t at = nextBoundary(0); at <= text_.size(); at = nextBoundary(at)) {
            const float w = TextLayout::measureLine(*f, std::string_view(text_).substr(0, at));
            if (std::abs(w - x) < bestDistance) {
                bestDistance = std::abs(w - x);
                best = at;
            }
            // nextBoundary() stays at the end once there, so without this break the loop would not
            // finish, not even for an empty text.
            if (at == text_.size() || w > x) {
                break;
            }
        }
        caret_ = best;
    }
    return true;
}

glm::vec2 LineEdit::contentMinimumSize() const {
    const std::shared_ptr<Font> f = font();
    const float line = f ? f->lineHeight() : 0.0f;
    const Margins& m = style_.contentMargins;
    // The width ignores the text, because a longer one scrolls: the constructor's margins give 10
    // + 10 + 40 = 60.
    return {m.left + m.right + 40.0f, std::ceil(line) + m.top + m.bottom};
}

void LineEdit::draw(UiCanvas& canvas) {
    canvas.styleBox(style_, {{0.0f, 0.0f}, size()});
    const std::shared_ptr<Font> f = font();
    if (!f || !f->valid()) {
        return;
    }
    const Margins& m = style_.contentMargins;
    const Rect2 area{
        {m.left, m.top},
        glm::max(size() - glm::vec2{m.left + m.right, m.top + m.bottom}, glm::vec2{0.0f})};
    // The text scrolls sideways so that the caret stays inside the field.
    const float cx = caretX();
    // Scrolls just far enough. In an area 100 wide, a caret at 150 sets the scroll to 50; moving
    // it back to 30 sets it to 30, while positions from 50 to 150 leave it alone.
    if (cx - scrollX_ > area.size.x) {
        scrollX_ = cx - area.size.x;
    } else if (cx < scrollX_) {
        scrollX_ = cx;
    }
    const bool empty = text_.empty();
    TextLayout layout;
    UiRoot* root = ui();
    // Only the placeholder goes through the translator; what the user typed is shown as it is.
    layout.build(*f, empty ? (root ? root->translate(placeholder_) : placeholder_) : text_, 0.0f);
    const float top = area.position.y + std::floor((area.size.y - f->lineHeight()) * 0.5f);
    canvas.pushClip(area);
    glm::vec4 color = fontColor_;
    if (empty) {
        color.a *= 0.45f;
    }
    canvas.textLine(layout, 0, *f,
                    {area.position.x - (empty ? 0.0f : scrollX_), top + layout.ascent()}, color);
    // A field that is not editable shows no caret, though the arrow keys and presses still move
    // it.
    if (hasFocus() && editable_) {
        const float x = area.position.x + cx - scrollX_;
        canvas.rect({{x, top}, {1.5f, f->lineHeight()}}, fontColor_);
    }
    canvas.popClip();
}

}  // namespace engine
