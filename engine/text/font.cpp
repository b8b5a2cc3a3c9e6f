/*
 * Scales the main face's metrics to layout units and counts setter calls in revision_, even those
 * that set the same value again.
 */
#include "engine/text/font.hpp"

#include "engine/core/log.hpp"

#include <cassert>
#include <string>
#include <utility>

namespace engine {

Font::Font(std::vector<std::shared_ptr<FontFace>> faces, float size) : faces_(std::move(faces)) {
    for (const auto& face : faces_) {
        assert(face &&
               "Font: pass only faces that loaded (FontFace::fromFile returns null on failure)");
        (void)face;
    }
    setSize(size);
}

void Font::setSize(float size) {
    // Negated so that NaN fails the test too, along with zero and negative sizes.
    if (!(size > 0.0f)) {
        logWarn("text", "font size " + std::to_string(size) + " is not positive; using 1");
        size = 1.0f;
    }
    size_ = size;
    ++revision_;
}

void Font::setExtraTopSpacing(float units) {
    extraTop_ = units;
    ++revision_;
}

void Font::setExtraBottomSpacing(float units) {
    extraBottom_ = units;
    ++revision_;
}

float Font::ascent() const {
    // With no faces the size itself stands in, all of it above the baseline. Otherwise an ascender
    // of 800 at 1000 units per em gives 12.8 at size 16.
    return faces_.empty()
               ? size_
               : static_cast<float>(faces_.front()->ascender()) * scaleFor(*faces_.front());
}

float Font::descent() const {
    return faces_.empty()
               ? 0.0f
               : static_cast<float>(faces_.front()->descender()) * scaleFor(*faces_.front());
}

}  // namespace engine
