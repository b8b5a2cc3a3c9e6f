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

bool breakAllowedBetween(char32_t before, char32_t after) {
    if (isSpace(after)) {
        return false;  // spaces stay at the end of the line they follow
    }
    if (isSpace(before)) {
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

void TextLayout::build(const Font& font, std::string_view text, float wrapWidth) {
    glyphs_.clear();
    lines_.clear();
    lineHeight_ = font.lineHeight();
    ascent_ = font.ascent() + font.extraTopSpacing();
    const bool wrap = wrapWidth > 0.0f;
    // Rounding in the shaper must not push a text that measures exactly the width onto two lines.
    const float limit = wrapWidth + 1e-3f;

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

        auto emitLine = [&](std::size_t from, std::size_t to) {
            TextLine line;
            line.firstGlyph = glyphs_.size();
            line.byteBegin =
                paraBegin + (from < clusters.size() ? clusters[from].byteBegin : para.size());
            line.byteEnd =
                paraBegin + (to < clusters.size() ? clusters[to].byteBegin : para.size());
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
            line.glyphCount = glyphs_.size() - line.firstGlyph;
            line.width = inked;
            lines_.push_back(line);
        };

        std::size_t lineStart = 0;
        std::size_t lastBreak = 0;  // 0: no break point on this line yet
        float x = 0.0f;
        for (std::size_t i = 0; i < clusters.size(); ++i) {
            const Cluster& cl = clusters[i];
            if (i > lineStart && breakAllowedBetween(clusters[i - 1].last, cl.first)) {
                lastBreak = i;
            }
            if (wrap && !isSpace(cl.first) && i > lineStart && x + cl.advance > limit) {
                const std::size_t cut = lastBreak > lineStart ? lastBreak : i;
                emitLine(lineStart, cut);
                lineStart = cut;
                lastBreak = 0;
                x = 0.0f;
                for (std::size_t k = cut; k < i; ++k) {
                    x += clusters[k].advance;
                }
            }
            x += cl.advance;
        }
        emitLine(lineStart, clusters.size());
        if (last) {
            break;
        }
        paraBegin = paraEnd + 1;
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

float TextLayout::heightForLines(std::size_t lines, float lineSpacing) const {
    if (lines == 0) {
        return 0.0f;
    }
    return static_cast<float>(lines) * lineHeight_ + static_cast<float>(lines - 1) * lineSpacing;
}

std::size_t TextLayout::linesFitting(float height, float lineSpacing) const {
    const float step = lineHeight_ + lineSpacing;
    if (step <= 0.0f) {
        // Lines that overlap completely all fit in any height that holds one.
        return height >= lineHeight_ ? lines_.size() : 0;
    }
    const float n = std::floor((height + lineSpacing) / step + 1e-4f);
    return n > 0.0f ? static_cast<std::size_t>(n) : 0;
}

}  // namespace engine
