/*
 * Opens one font file twice over the same bytes: FreeType finds and rasterises glyphs, HarfBuzz
 * shapes in font units. fromFile() reads the bytes and hands them to fromBytes(), which returns
 * null at the first step that fails and leaves the destructors to release what was already opened.
 * rasterise() is const but changes the size and glyph slot of the FreeType face, so calls on one
 * face must not overlap.
 */
#include "engine/text/font_face.hpp"

#include "engine/core/log.hpp"
#include "engine/io/read_file.hpp"
#include "engine/io/resource_error.hpp"

#include <atomic>
#include <cmath>
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>

namespace engine {

struct FontFace::FreeType {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The face remembers the last size set; rasterising at the same size skips the reset.
    mutable FT_F26Dot6 currentSize = 0;

    // The face goes first, because FT_Done_FreeType also frees the library's faces and would leave
    // this pointer dangling. Either may be null after a failed load.
    ~FreeType() {
        if (face) {
            FT_Done_Face(face);
        }
        if (library) {
            FT_Done_FreeType(library);
        }
    }
};

namespace {
std::atomic<std::uint32_t> nextFaceId{1};
}

std::shared_ptr<FontFace> FontFace::fromBytes(std::vector<std::uint8_t> bytes, std::string name,
                                              int faceIndex) {
    std::shared_ptr<FontFace> face(new FontFace());
    face->name_ = std::move(name);
    // Moved into place before either library opens it. Both keep pointers into this buffer, so it
    // must not be resized or replaced afterwards.
    face->bytes_ = std::move(bytes);
    face->ft_ = std::make_unique<FreeType>();
    if (FT_Init_FreeType(&face->ft_->library) != 0) {
        logError("text", "FreeType did not start; no font " + face->name_);
        return nullptr;
    }
    if (face->bytes_.empty() || FT_New_Memory_Face(face->ft_->library, face->bytes_.data(),
                                                   static_cast<FT_Long>(face->bytes_.size()),
                                                   faceIndex, &face->ft_->face) != 0) {
        logError("text", face->name_ + " is not a font file FreeType can read");
        return nullptr;
    }
    FT_Face ftFace = face->ft_->face;
    if (!FT_IS_SCALABLE(ftFace)) {
        logError("text", face->name_ + " is a bitmap font; only scalable fonts are used");
        return nullptr;
    }
    // The fallback keeps Font::scaleFor() from dividing by zero.
    face->unitsPerEm_ = ftFace->units_per_EM > 0 ? ftFace->units_per_EM : 1000;
    face->ascender_ = ftFace->ascender;
    // FreeType gives the descender as negative below the baseline, so -200 is stored as 200.
    face->descender_ = -ftFace->descender;

    hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(face->bytes_.data()),
                                     static_cast<unsigned>(face->bytes_.size()),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* hbFace = hb_face_create(blob, static_cast<unsigned>(faceIndex));
    // The face holds its own reference to the blob, and the font one to the face, so hbFont_ ends
    // up as the only handle left to release.
    hb_blob_destroy(blob);
    face->hbFont_ = hb_font_create(hbFace);
    hb_face_destroy(hbFace);
    hb_ot_font_set_funcs(face->hbFont_);
    // A scale equal to the units per em makes HarfBuzz report advances in font units.
    hb_font_set_scale(face->hbFont_, face->unitsPerEm_, face->unitsPerEm_);
    face->id_ = nextFaceId++;
    return face;
}

std::shared_ptr<FontFace> FontFace::fromFile(const std::string& path, int faceIndex) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = readResourceBytes(path);
    } catch (const ResourceError& e) {
        logError("text", std::string("cannot read the font file ") + e.what());
        return nullptr;
    }
    return fromBytes(std::move(bytes), path, faceIndex);
}

FontFace::~FontFace() {
    // The members are still alive here, so the HarfBuzz font is released before the bytes it
    // reads.
    if (hbFont_) {
        hb_font_destroy(hbFont_);
    }
}

std::uint32_t FontFace::glyphFor(char32_t codePoint) const {
    return FT_Get_Char_Index(ft_->face, static_cast<FT_ULong>(codePoint));
}

bool FontFace::rasterise(std::uint32_t glyph, float pixelSize, GlyphBitmap& out) const {
    FT_Face face = ft_->face;
    // FreeType takes sizes in 64ths of a point, and at 72 dpi a point is a pixel: 12.25 px becomes
    // 784. A size that rounds to 0 is refused.
    const auto size26 = static_cast<FT_F26Dot6>(std::lround(pixelSize * 64.0f));
    if (size26 <= 0) {
        return false;
    }
    if (ft_->currentSize != size26) {
        if (FT_Set_Char_Size(face, 0, size26, 72, 72) != 0) {
            return false;
        }
        // Recorded only after success, so a size that failed is tried again on the next call.
        ft_->currentSize = size26;
    }
    // Hinting off: glyphs keep the advances the shaper measured, so rasterised text matches the
    // layout at every scale of the window.
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        return false;
    }
    const FT_Bitmap& bm = face->glyph->bitmap;
    out.width = static_cast<int>(bm.width);
    out.height = static_cast<int>(bm.rows);
    out.left = face->glyph->bitmap_left;
    out.top = face->glyph->bitmap_top;
    out.pixels.assign(static_cast<std::size_t>(out.width) * out.height, 0);
    for (int y = 0; y < out.height; ++y) {
        // Rows in FreeType's buffer are pitch bytes apart, which can be more than the width;
        // copying row by row leaves out.pixels tightly packed.
        const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
        std::copy(row, row + out.width,
                  out.pixels.begin() + static_cast<std::ptrdiff_t>(y) * out.width);
    }
    return true;
}

}  // namespace engine
