#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/text/font.hpp"
#include "engine/text/hyphenator.hpp"

namespace engine {

// A shaped glyph of a laid-out text. x is from the start of its line, y the shaper's offset
// (down positive); both in layout units. `face` indexes Font::faces().
struct PositionedGlyph {
    std::uint32_t glyph = 0;
    std::uint16_t face = 0;
    float x = 0.0f;
    float y = 0.0f;
};

struct TextLine {
    std::size_t firstGlyph = 0;
    std::size_t glyphCount = 0;
    float width = 0.0f;         // without the spaces at the end of the line
    std::size_t byteBegin = 0;  // the line's part of the text, its trailing spaces included
    std::size_t byteEnd = 0;
    // How far the glyphs' ink reaches above and below the baseline.
    float inkAbove = 0.0f;
    float inkBelow = 0.0f;
    // The line ends inside a word: at a hyphenation point, with a hyphen drawn after it, or
    // (where the word has none that fits) cut between two letters.
    bool hyphenated = false;
    bool cutInWord = false;
};

// A text shaped with a font and broken into lines for a width. Latin and Cyrillic text breaks
// at spaces and after a hyphen between words, CJK text between any two characters except
// before closing and after opening punctuation (and a paragraph's last line is not left with a
// lone character where the line before can give it one more); explicit newlines always break.
// A word wider than the whole line breaks at its last hyphenation point that fits, with a
// hyphen, when a hyphenator is given, and is otherwise cut between characters. An empty text is
// one empty line.
class TextLayout {
  public:
    // wrapWidth <= 0: no wrapping, only explicit newlines break.
    void build(const Font& font, std::string_view text, float wrapWidth,
               const Hyphenator* hyphenator = nullptr);
    // The advance width of the text set as one line.
    static float measureLine(const Font& font, std::string_view text);

    std::size_t lineCount() const { return lines_.size(); }
    const std::vector<TextLine>& lines() const { return lines_; }
    const std::vector<PositionedGlyph>& glyphs() const { return glyphs_; }
    float widestLine() const;
    // Lines that end inside a word (hyphenated or cut): a text that has any is set too large
    // for its width.
    std::size_t wordsBroken() const;

    float lineHeight() const { return lineHeight_; }
    float ascent() const { return ascent_; }
    // From one baseline to the next: lineHeight() + lineSpacing, but never so little that the
    // ink of one line reaches into the next (a font's negative bottom spacing or a label's
    // negative line spacing tightens the lines only as far as their letters allow).
    float lineStep(float lineSpacing) const;
    // Height of `lines` lines: the first lineHeight() tall, each further one lineStep() more,
    // and the last line's descenders where they reach below its box.
    float heightForLines(std::size_t lines, float lineSpacing) const;
    // How many lines fit in a height: the largest n with heightForLines(n) <= height.
    std::size_t linesFitting(float height, float lineSpacing) const;

  private:
    std::vector<PositionedGlyph> glyphs_;
    std::vector<TextLine> lines_;
    float lineHeight_ = 0.0f;
    float ascent_ = 0.0f;
    float minimumStep_ = 0.0f;
};

}  // namespace engine
