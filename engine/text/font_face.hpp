#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct hb_font_t;

namespace engine {

// A glyph's coverage bitmap, one byte per pixel, with its bearing: `left` pixels right of the pen
// and `top` pixels above the baseline.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<std::uint8_t> pixels;
};

// One typeface loaded from the bytes of a font file, with its FreeType face for rasterising and
// its HarfBuzz font for shaping. Shaping works in font units, so one face serves every size;
// only rasterising picks a pixel size. Shared by every Font that uses it.
class FontFace {
  public:
    // Null (and a logged message) when the bytes are not a font.
    static std::shared_ptr<FontFace> fromBytes(std::vector<std::uint8_t> bytes, std::string name,
                                               int faceIndex = 0);
    static std::shared_ptr<FontFace> fromFile(const std::string& path, int faceIndex = 0);

    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& name() const { return name_; }
    // Distinct for every face made during the run; caches key on it.
    std::uint32_t id() const { return id_; }

    // 0 when the face has no glyph for the code point.
    std::uint32_t glyphFor(char32_t codePoint) const;
    int unitsPerEm() const { return unitsPerEm_; }
    // Above and below the baseline, both positive, in font units.
    int ascender() const { return ascender_; }
    int descender() const { return descender_; }

    hb_font_t* shaper() const { return hbFont_; }

    // Renders the glyph at a pixel size (fractions allowed). False when FreeType fails.
    bool rasterise(std::uint32_t glyph, float pixelSize, GlyphBitmap& out) const;

  private:
    struct FreeType;
    FontFace() = default;

    std::string name_;
    std::uint32_t id_ = 0;
    std::vector<std::uint8_t> bytes_;  // FreeType and HarfBuzz read the file in place
    std::unique_ptr<FreeType> ft_;
    hb_font_t* hbFont_ = nullptr;
    int unitsPerEm_ = 1000;
    int ascender_ = 0;
    int descender_ = 0;
};

}  // namespace engine
