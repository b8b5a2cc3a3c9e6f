#include "engine/text/text_layout.hpp"

#include <algorithm>
#include <cmath>

#include <hb.h>
#include <utf8proc.h>

namespace engine {

namespace {

struct CodePoint {
    char32_t value;
    std::size_t byte;  // offset in the paragraph
};

// A cluster is the shaper's smallest unbreakable piece: one character, or a ligature or a
// base with its marks.
struct Cluster {
    std::size_t byteBegin = 0;
    std::size_t byteEnd = 0;
    std::size_t firstGlyph = 0;  // into the paragraph's glyphs
    std::size_t glyphCount = 0;
    float advance = 0.0f;
    char32_t first = 0;
    char32_t last = 0;
};

struct ShapedGlyph {
    PositionedGlyph glyph;  // x is the offset from the pen
    float advance;
    std::size_t cluster;  // byte offset in the paragraph
};

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x00A0 || c == 0x3000;
}

bool isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FFF) ||  // radicals
           (c >= 0x3000 && c <= 0x303F) ||  // CJK punctuation
           (c >= 0x3040 && c <= 0x30FF) ||  // kana
           (c >= 0x3100 && c <= 0x31FF) ||  // bopomofo, kana extensions
           (c >= 0x3400 && c <= 0x4DBF) ||  // extension A
           (c >= 0x4E00 && c <= 0x9FFF) ||  // unified ideographs
           (c >= 0xAC00 && c <= 0xD7AF) ||  // Hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0xFF00 && c <= 0xFFEF) ||  // full and half width forms
           (c >= 0x20000 && c <= 0x3FFFF);  // supplementary ideographs
}

// Characters a line may not start with.
bool noBreakBefore(char32_t c) {
    static constexpr std::u32string_view kClosing =
        U"、。，．：；！？）］｝」』】〕〉》〙〗〛’”ー々ゝゞヽヾ・"
        U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ｡､｣"
        U")]},.!?:;%";
    return kClosing.find(c) != std::u32string_view::npos;
}

// Characters a line may not end with.
bool noBreakAfter(char32_t c) {
    static constexpr std::u32string_view kOpening = U"（［｛「『【〔〈《〘〖〚‘“｢([{";
    return kOpening.find(c) != std::u32string_view::npos;
}

bool isLetter(char32_t c) {
    const auto cat = utf8proc_category(static_cast<utf8proc_int32_t>(c));
    return cat >= UTF8PROC_CATEGORY_LU && cat <= UTF8PROC_CATEGORY_LO;
}

bool breakAllowedBetween(char32_t before, char32_t after) {
    if (isSpace(after)) {
        return false;  // spaces stay at the end of the line they follow
    }
    if (isSpace(before)) {
        return true;
    }
    // "Гвинея-|Бисау", "Port-aux-|Français": the hyphen of a compound name stays on its line.
    if ((before == U'-' || before == 0x2010) && isLetter(after)) {
        return true;
    }
    if (isCjk(before) || isCjk(after)) {
        return !noBreakBefore(after) && !noBreakAfter(before);
    }
    return false;
}

std::vector<CodePoint> decode(std::string_view text) {
    std::vector<CodePoint> out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        utf8proc_int32_t cp = 0;
        auto n = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + i),
                                  static_cast<utf8proc_ssize_t>(text.size() - i), &cp);
        if (n <= 0) {
            // A broken byte shows as the replacement character instead of stopping the text.
            cp = 0xFFFD;
            n = 1;
        }
        out.push_back({static_cast<char32_t>(cp), i});
        i += static_cast<std::size_t>(n);
    }
    return out;
}

// Picks the face for each character: the first that has it. Spaces the face before them has,
// and characters no face has, stay with that face, so that a run is not split for nothing.
std::vector<std::uint16_t> pickFaces(const Font& font, const std::vector<CodePoint>& cps) {
    std::vector<std::uint16_t> faces(cps.size(), 0);
    const auto& list = font.faces();
    std::uint16_t previous = 0;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        const char32_t c = cps[i].value;
        // A space stays with the face before it when that face has one (the usual case).
        std::uint16_t chosen = previous;
        if (!isSpace(c) || list[previous]->glyphFor(c) == 0) {
            for (std::size_t f = 0; f < list.size(); ++f) {
                if (list[f]->glyphFor(c) != 0) {
                    chosen = static_cast<std::uint16_t>(f);
                    break;
                }
            }
        }
        faces[i] = chosen;
        previous = chosen;
    }
    return faces;
}

void shapeParagraph(const Font& font, std::string_view para, const std::vector<CodePoint>& cps,
                    std::vector<ShapedGlyph>& out) {
    out.clear();
    if (cps.empty() || !font.valid()) {
        return;
    }
    const auto faces = pickFaces(font, cps);
    hb_buffer_t* buffer = hb_buffer_create();
    std::size_t runStart = 0;
    while (runStart < cps.size()) {
        std::size_t runEnd = runStart + 1;
        while (runEnd < cps.size() && faces[runEnd] == faces[runStart]) {
            ++runEnd;
        }
        const std::size_t byteBegin = cps[runStart].byte;
        const std::size_t byteEnd = runEnd < cps.size() ? cps[runEnd].byte : para.size();
        const FontFace& face = *font.faces()[faces[runStart]];
        hb_buffer_clear_contents(buffer);
        // The whole paragraph is the context, so that shaping at a run's edge sees its
        // neighbours; clusters come back as byte offsets in the paragraph.
        hb_buffer_add_utf8(buffer, para.data(), static_cast<int>(para.size()),
                           static_cast<unsigned>(byteBegin), static_cast<int>(byteEnd - byteBegin));
        // Lines are broken in reading order; the game's languages all read left to right.
        hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(face.shaper(), buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
        const float scale = font.scaleFor(face);
        for (unsigned g = 0; g < count; ++g) {
            ShapedGlyph sg;
            sg.glyph.glyph = info[g].codepoint;
            sg.glyph.face = faces[runStart];
            sg.glyph.x = static_cast<float>(pos[g].x_offset) * scale;
            sg.glyph.y = -static_cast<float>(pos[g].y_offset) * scale;
            sg.advance = static_cast<float>(pos[g].x_advance) * scale;
            sg.cluster = info[g].cluster;
            out.push_back(sg);
        }
        runStart = runEnd;
    }
    hb_buffer_destroy(buffer);
}

std::vector<Cluster> clustersOf(std::string_view para, const std::vector<CodePoint>& cps,
                                const std::vector<ShapedGlyph>& glyphs) {
    std::vector<Cluster> clusters;
    std::size_t g = 0;
    std::size_t c = 0;
    while (g < glyphs.size()) {
        Cluster cl;
        cl.byteBegin = glyphs[g].cluster;
        cl.firstGlyph = g;
        while (g < glyphs.size() && glyphs[g].cluster == cl.byteBegin) {
            cl.advance += glyphs[g].advance;
            ++g;
        }
        cl.glyphCount = g - cl.firstGlyph;
        cl.byteEnd = g < glyphs.size() ? glyphs[g].cluster : para.size();
        while (c < cps.size() && cps[c].byte < cl.byteBegin) {
            ++c;
        }
        cl.first = c < cps.size() ? cps[c].value : 0;
        while (c + 1 < cps.size() && cps[c + 1].byte < cl.byteEnd) {
            ++c;
        }
        cl.last = c < cps.size() ? cps[c].value : 0;
        clusters.push_back(cl);
    }
    return clusters;
}

}  // namespace

namespace {

// Where a paragraph's lines end: before cluster `end`, and how.
struct Cut {
    std::size_t end;
    bool hyphen;
    bool inWord;
};

// The glyph and advance of the hyphen drawn after a hyphenated line, in the face of the letter
// before it.
struct Hyphen {
    std::uint32_t glyph = 0;
    float advance = 0.0f;
};

Hyphen hyphenIn(const Font& font, std::uint16_t face) {
    const FontFace& f = *font.faces()[face];
    Hyphen h;
    h.glyph = f.glyphFor(U'-');
    if (h.glyph != 0) {
        h.advance = static_cast<float>(hb_font_get_glyph_h_advance(f.shaper(), h.glyph)) *
                    font.scaleFor(f);
    }
    return h;
}

// Breaks a paragraph's clusters into lines of at most `limit` (no limit when <= 0).
std::vector<Cut> breakParagraph(const Font& font, const std::vector<Cluster>& clusters,
                                const std::vector<ShapedGlyph>& shaped, float limit,
                                const Hyphenator* hyphenator) {
    const std::size_t n = clusters.size();
    std::vector<bool> breakBefore(n + 1, false);
    for (std::size_t i = 1; i < n; ++i) {
        breakBefore[i] = breakAllowedBetween(clusters[i - 1].last, clusters[i].first);
    }
    breakBefore[n] = true;
    auto width = [&](std::size_t from, std::size_t to) {
        float w = 0.0f;
        for (std::size_t k = from; k < to; ++k) {
            w += clusters[k].advance;
        }
        return w;
    };
    // A word too wide for a line of its own: the last hyphenation point whose part, hyphen
    // included, fits from the line's start; 0 when there is none.
    auto hyphenationCut = [&](std::size_t lineStart, std::size_t overflow) -> std::size_t {
        if (!hyphenator) {
            return 0;
        }
        std::size_t wordStart = lineStart;
        while (wordStart > 0 && !breakBefore[wordStart]) {
            --wordStart;
        }
        std::size_t wordEnd = overflow + 1;
        while (!breakBefore[wordEnd]) {
            ++wordEnd;
        }
        std::u32string word;
        for (std::size_t k = wordStart; k < wordEnd; ++k) {
            if (clusters[k].first != clusters[k].last) {
                return 0;  // a ligature or a letter with marks: no point inside it is known
            }
            word.push_back(clusters[k].first);
        }
        const std::vector<bool> points = hyphenator->points(word);
        for (std::size_t k = overflow; k > lineStart + 1; --k) {
            // A break before cluster k, after letter k - 1 of the word.
            if (!points[k - 1 - wordStart]) {
                continue;
            }
            const Hyphen h = hyphenIn(font, shaped[clusters[k - 1].firstGlyph].glyph.face);
            if (h.glyph != 0 && width(lineStart, k) + h.advance <= limit) {
                return k;
            }
        }
        return 0;
    };

    std::vector<Cut> cuts;
    std::size_t lineStart = 0;
    std::size_t lastBreak = 0;  // 0: no break point on this line yet
    float x = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const Cluster& cl = clusters[i];
        if (i > lineStart && breakBefore[i]) {
            lastBreak = i;
        }
        if (limit > 0.0f && !isSpace(cl.first) && i > lineStart && x + cl.advance > limit) {
            Cut cut{lastBreak, false, false};
            if (lastBreak <= lineStart) {
                const std::size_t h = hyphenationCut(lineStart, i);
                cut = h ? Cut{h, true, true} : Cut{i, false, true};
            }
            cuts.push_back(cut);
            lineStart = cut.end;
            lastBreak = 0;
            x = width(cut.end, i);
        }
        x += cl.advance;
    }
    cuts.push_back({n, false, false});

    // No lone character on a CJK paragraph's last line: the line before gives up the fewest
    // characters it can (up to three: "シー|ズ" may not break before "ー", so "・|シーズ") where
    // a break is allowed and the last line still fits.
    if (cuts.size() >= 2) {
        Cut& before = cuts[cuts.size() - 2];
        const std::size_t prevStart = cuts.size() >= 3 ? cuts[cuts.size() - 3].end : 0;
        std::size_t inked = 0;
        for (std::size_t k = before.end; k < n; ++k) {
            inked += isSpace(clusters[k].first) ? 0 : 1;
        }
        if (inked == 1 && !before.inWord && isCjk(clusters[before.end].first)) {
            for (std::size_t moved = before.end - 1;
                 moved + 3 >= before.end && moved > prevStart + 1; --moved) {
                if (breakBefore[moved] && width(moved, n) <= limit) {
                    before.end = moved;
                    break;
                }
            }
        }
    }
    return cuts;
}

}  // namespace

void TextLayout::build(const Font& font, std::string_view text, float wrapWidth,
                       const Hyphenator* hyphenator) {
    glyphs_.clear();
    lines_.clear();
    lineHeight_ = font.lineHeight();
    ascent_ = font.ascent() + font.extraTopSpacing();
    minimumStep_ = 0.0f;
    // Rounding in the shaper must not push a text that measures exactly the width onto two lines.
    const float limit = wrapWidth > 0.0f ? wrapWidth + 1e-3f : 0.0f;

    std::vector<CodePoint> cps;
    std::vector<ShapedGlyph> shaped;
    std::size_t paraBegin = 0;
    while (true) {
        std::size_t paraEnd = text.find('\n', paraBegin);
        const bool last = paraEnd == std::string_view::npos;
        if (last) {
            paraEnd = text.size();
        }
        std::string_view para = text.substr(paraBegin, paraEnd - paraBegin);
        if (!para.empty() && para.back() == '\r') {
            para.remove_suffix(1);
        }
        cps = decode(para);
        shapeParagraph(font, para, cps, shaped);
        const std::vector<Cluster> clusters = clustersOf(para, cps, shaped);

        auto emitLine = [&](std::size_t from, const Cut& cut) {
            const std::size_t to = cut.end;
            TextLine line;
            line.firstGlyph = glyphs_.size();
            line.byteBegin =
                paraBegin + (from < clusters.size() ? clusters[from].byteBegin : para.size());
            line.byteEnd =
                paraBegin + (to < clusters.size() ? clusters[to].byteBegin : para.size());
            line.hyphenated = cut.hyphen;
            line.cutInWord = cut.inWord && !cut.hyphen;
            float pen = 0.0f;
            float inked = 0.0f;
            for (std::size_t i = from; i < to; ++i) {
                const Cluster& cl = clusters[i];
                for (std::size_t k = 0; k < cl.glyphCount; ++k) {
                    const ShapedGlyph& sg = shaped[cl.firstGlyph + k];
                    PositionedGlyph pg = sg.glyph;
                    pg.x += pen;
                    glyphs_.push_back(pg);
                    pen += sg.advance;
                }
                if (!isSpace(cl.first)) {
                    inked = pen;
                }
            }
            if (cut.hyphen) {
                const std::uint16_t face = glyphs_.back().face;
                const Hyphen h = hyphenIn(font, face);
                glyphs_.push_back({h.glyph, face, inked, 0.0f});
                inked += h.advance;
            }
            for (std::size_t g = line.firstGlyph; g < glyphs_.size(); ++g) {
                const PositionedGlyph& pg = glyphs_[g];
                const FontFace& face = *font.faces()[pg.face];
                hb_glyph_extents_t ext{};
                if (hb_font_get_glyph_extents(face.shaper(), pg.glyph, &ext) && ext.height != 0) {
                    const float scale = font.scaleFor(face);
                    line.inkAbove = std::max(line.inkAbove,
                                             static_cast<float>(ext.y_bearing) * scale - pg.y);
                    line.inkBelow = std::max(
                        line.inkBelow, -static_cast<float>(ext.y_bearing + ext.height) * scale +
                                           pg.y);
                }
            }
            line.glyphCount = glyphs_.size() - line.firstGlyph;
            line.width = inked;
            lines_.push_back(line);
        };

        std::size_t from = 0;
        for (const Cut& cut : breakParagraph(font, clusters, shaped, limit, hyphenator)) {
            emitLine(from, cut);
            from = cut.end;
        }
        if (last) {
            break;
        }
        paraBegin = paraEnd + 1;
    }
    // Lines as close as their ink allows, with a twentieth of the size between them.
    const float gap = 0.05f * font.size();
    for (std::size_t i = 1; i < lines_.size(); ++i) {
        minimumStep_ =
            std::max(minimumStep_, lines_[i - 1].inkBelow + lines_[i].inkAbove + gap);
    }
}

float TextLayout::measureLine(const Font& font, std::string_view text) {
    const std::vector<CodePoint> cps = decode(text);
    std::vector<ShapedGlyph> shaped;
    shapeParagraph(font, text, cps, shaped);
    float width = 0.0f;
    for (const ShapedGlyph& g : shaped) {
        width += g.advance;
    }
    return width;
}

float TextLayout::widestLine() const {
    float widest = 0.0f;
    for (const TextLine& line : lines_) {
        widest = std::max(widest, line.width);
    }
    return widest;
}

std::size_t TextLayout::wordsBroken() const {
    return static_cast<std::size_t>(std::count_if(lines_.begin(), lines_.end(), [](const TextLine& l) {
        return l.hyphenated || l.cutInWord;
    }));
}

float TextLayout::lineStep(float lineSpacing) const {
    return std::max(lineHeight_ + lineSpacing, minimumStep_);
}

float TextLayout::heightForLines(std::size_t lines, float lineSpacing) const {
    if (lines == 0) {
        return 0.0f;
    }
    float height = lineHeight_ + static_cast<float>(lines - 1) * lineStep(lineSpacing);
    // A negative bottom spacing can leave the last line's descenders below its box; the text
    // is as tall as its ink.
    if (lines <= lines_.size()) {
        const float boxBelow = lineHeight_ - ascent_;
        height += std::max(0.0f, lines_[lines - 1].inkBelow - boxBelow);
    }
    return height;
}

std::size_t TextLayout::linesFitting(float height, float lineSpacing) const {
    const float step = lineStep(lineSpacing);
    if (step <= 0.0f) {
        // Lines that overlap completely all fit in any height that holds one.
        return height >= lineHeight_ ? lines_.size() : 0;
    }
    const float n = std::floor((height - lineHeight_) / step + 1.0f + 1e-4f);
    std::size_t fitting = n > 0.0f ? static_cast<std::size_t>(n) : 0;
    while (fitting > 0 && heightForLines(fitting, lineSpacing) > height + 1e-3f) {
        --fitting;
    }
    return fitting;
}

}  // namespace engine
