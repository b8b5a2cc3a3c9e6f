/*
 * Shows a text from a cached layout. The measures, the minimum size and draw() first go through
 * refresh(), which compares the cached translation, font, width and hyphenator with the present
 * ones and lays the text out again when they differ. Setters reset the cache just for what that
 * comparison cannot see: a new source text or a switch of translation. The label's width decides
 * the wrapping, and the wrapped height feeds back into the minimum size.
 */
#include "engine/ui/label.hpp"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_root.hpp"

namespace engine {

Label::Label(std::string name, std::string text)
    : Control(std::move(name)), text_(std::move(text)) {
    // A label shows; it does not take presses away from what lies under it.
    setMouseFilter(MouseFilter::Ignore);
}

void Label::setText(std::string text) {
    if (text != text_) {
        text_ = std::move(text);
        cache_.valid = false;
    }
}

void Label::setTranslate(bool on) {
    translate_ = on;
    cache_.valid = false;
}

std::string Label::shownText() const {
    UiRoot* root = ui();
    return translate_ && root ? root->translate(text_) : text_;
}

void Label::setFont(std::shared_ptr<Font> font) {
    // No reset is needed here, because refresh() compares the font's pointer and revision.
    font_ = std::move(font);
}

std::shared_ptr<Font> Label::font() const {
    if (font_) {
        return font_;
    }
    UiRoot* root = ui();
    return root ? root->defaultFont() : nullptr;
}

void Label::refresh() const {
    const std::shared_ptr<Font> f = font();
    UiRoot* root = ui();
    const std::uint64_t translation = root ? root->translationRevision() : 0;
    // Zero without wrapping, so that resizing such a label does not cause a new layout.
    const float width = autowrap_ ? size().x : 0.0f;
    const Hyphenator* hyphenator = root && autowrap_ ? root->hyphenator() : nullptr;
    // The translator is asked again only when the text, the language or the UI changed.
    const bool sameText = cache_.valid && cache_.translation == translation;
    std::string shown = sameText ? cache_.shown : shownText();
    // A null font never matches, so without one every call falls through and leaves the layout
    // empty.
    if (sameText && cache_.font == f.get() && f && cache_.fontRevision == f->revision() &&
        cache_.width == width && cache_.hyphenator == hyphenator) {
        return;
    }
    cache_.shown = std::move(shown);
    cache_.font = f.get();
    cache_.fontRevision = f ? f->revision() : 0;
    cache_.translation = translation;
    cache_.width = width;
    cache_.hyphenator = hyphenator;
    cache_.valid = true;
    if (f && f->valid()) {
        // A wrapping label narrower than one unit (not laid out yet) would put every character
        // on its own line; it is measured as one line until it has a width.
        layout_.build(*f, cache_.shown, width >= 1.0f ? width : 0.0f, hyphenator);
    } else {
        layout_ = TextLayout{};
    }
}

const TextLayout& Label::textLayout() const {
    refresh();
    return layout_;
}

std::size_t Label::lineCount() const {
    refresh();
    return std::max<std::size_t>(1, layout_.lineCount());
}

std::size_t Label::visibleLineCount() const {
    refresh();
    // Limited by the height whether or not the label clips, unlike drawnLineCount(), which lets an
    // unclipped label draw past its bottom edge.
    std::size_t n = std::min(layout_.linesFitting(size().y, lineSpacing_), lineCount());
    if (maxLinesVisible_ >= 0) {
        n = std::min(n, static_cast<std::size_t>(maxLinesVisible_));
    }
    return n;
}

std::size_t Label::drawnLineCount() const {
    std::size_t n = lineCount();
    if (maxLinesVisible_ >= 0) {
        n = std::min(n, static_cast<std::size_t>(maxLinesVisible_));
    }
    if (clipText_) {
        n = std::min(n, layout_.linesFitting(size().y, lineSpacing_));
    }
    return n;
}

float Label::contentHeight() const {
    refresh();
    std::size_t n = lineCount();
    if (maxLinesVisible_ >= 0) {
        n = std::min(n, static_cast<std::size_t>(maxLinesVisible_));
    }
    return layout_.heightForLines(n, lineSpacing_);
}

bool Label::minimumSizeStale() const {
    // Only a wrapped text's height follows the width. Without wrapping the cached width is 0, and
    // comparing it would report nearly every label as stale.
    return autowrap_ && cache_.valid && cache_.width != size().x;
}

glm::vec2 Label::contentMinimumSize() const {
    refresh();
    // A label that wraps or clips asks for just one unit, leaving its width to the surrounding
    // layout; otherwise its widest line must fit.
    const float width = (autowrap_ || clipText_) ? 1.0f : layout_.widestLine();
    const float height = clipText_ ? 0.0f : contentHeight();
    return {std::ceil(width), height};
}

void Label::draw(UiCanvas& canvas) {
    refresh();
    const std::shared_ptr<Font> f = font();
    if (!f || !f->valid()) {
        return;
    }
    const std::size_t lines = drawnLineCount();
    const float total = layout_.heightForLines(lines, lineSpacing_);
    float y = 0.0f;
    if (vAlign_ == VerticalAlignment::Center) {
        // The total covers only the lines drawn. A height of 50 with 33 of text starts at
        // floor(8.5) = 8; text taller than an unclipped label gets a negative start and sticks out
        // at both ends.
        y = std::floor((size().y - total) * 0.5f);
    } else if (vAlign_ == VerticalAlignment::Bottom) {
        y = size().y - total;
    }
    if (clipText_) {
        canvas.pushClip({{0.0f, 0.0f}, size()});
    }
    const float step = layout_.lineStep(lineSpacing_);
    for (std::size_t i = 0; i < lines; ++i) {
        const float lineWidth = layout_.lines()[i].width;
        float x = 0.0f;
        if (hAlign_ == HorizontalAlignment::Center) {
            x = (size().x - lineWidth) * 0.5f;
        } else if (hAlign_ == HorizontalAlignment::Right) {
            x = size().x - lineWidth;
        }
        const glm::vec2 baseline{x, y + layout_.ascent() + step * static_cast<float>(i)};
        // Drawn before the text so that the text covers it; a shadow with zero alpha is skipped.
        if (shadowColor_.a > 0.0f) {
            canvas.textLine(layout_, i, *f, baseline + shadowOffset_, shadowColor_);
        }
        canvas.textLine(layout_, i, *f, baseline, color_);
    }
    if (clipText_) {
        canvas.popClip();
    }
}

}  // namespace engine
