#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/text/font_face.hpp"

namespace engine {

// A font as a label uses it: the faces (the first is the main one, the others fill in the
// characters it lacks, such as CJK), a size in layout units and extra spacing above and below
// every line. Copies share the faces; a label that needs its own size takes a copy() so that the
// other labels using the same font keep theirs.
class Font {
  public:
    Font() = default;
    Font(std::vector<std::shared_ptr<FontFace>> faces, float size);

    std::shared_ptr<Font> copy() const { return std::make_shared<Font>(*this); }

    bool valid() const { return !faces_.empty(); }
    const std::vector<std::shared_ptr<FontFace>>& faces() const { return faces_; }

    float size() const { return size_; }
    void setSize(float size);
    float extraTopSpacing() const { return extraTop_; }
    void setExtraTopSpacing(float units);
    // Negative values draw the lines closer together.
    float extraBottomSpacing() const { return extraBottom_; }
    void setExtraBottomSpacing(float units);

    // Above and below the baseline, from the main face.
    float ascent() const;
    float descent() const;
    // The height every line of this font takes, spacings included.
    float lineHeight() const { return ascent() + descent() + extraTop_ + extraBottom_; }
    // Layout units per font unit of the face.
    float scaleFor(const FontFace& face) const {
        return size_ / static_cast<float>(face.unitsPerEm());
    }

    // Changes with every setter, so that a label notices a change of a font it shares; a label
    // also compares the font itself, as a fresh copy starts with the count of its original.
    std::uint64_t revision() const { return revision_; }

  private:
    std::vector<std::shared_ptr<FontFace>> faces_;
    float size_ = 16.0f;
    float extraTop_ = 0.0f;
    float extraBottom_ = 0.0f;
    std::uint64_t revision_ = 0;
};

}  // namespace engine
