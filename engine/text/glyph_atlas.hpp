#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/draw_list_2d.hpp"
#include "engine/text/alpha_texture_host.hpp"
#include "engine/text/font_face.hpp"

namespace engine {

// A rasterised glyph in the atlas. offset is the top-left corner of the bitmap from the pen on
// the baseline, size its extent, both in pixels of the size it was rasterised at.
struct AtlasGlyph {
    int page = 0;
    glm::vec4 uv{0.0f};  // u0, v0, u1, v1
    glm::vec2 offset{0.0f};
    glm::vec2 size{0.0f};
    bool empty = true;  // nothing to draw (a space, or a glyph that failed to render)
};

// Glyph bitmaps of every face and size, packed into square pages. A page's texture is made when
// the page is (or when the host is set), so quads can name it at once; the pixels reach the
// texture at flush(), which the frame loop calls before the renderer draws the frame.
// The host must outlive the atlas, which destroys its textures with it.
//
// Every window size and text scale needs its own bitmaps, so a window resized again and again
// would fill pages without end: once more than `maxPages` are in use, the next beginFrame()
// starts the atlas over, and the frame rasterises again only what it shows.
class GlyphAtlas {
public:
    explicit GlyphAtlas(int pageSize = 1024, std::size_t maxPages = 4);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    void setTextureHost(AlphaTextureHost* host);

    // Rasterises on first use, at quantisedSize(pixelSize), so that a label animated through
    // many scales does not fill the atlas with near-copies.
    const AtlasGlyph& glyph(const FontFace& face, std::uint32_t glyph, float pixelSize);
    static float quantisedSize(float pixelSize);

    // Before a frame's text is drawn; glyphs handed out before it may be gone after it.
    void beginFrame();
    void flush();

    int pageSize() const { return pageSize_; }
    std::size_t pageCount() const { return pages_.size(); }
    TextureId pageTexture(int page) const { return pages_[static_cast<std::size_t>(page)].texture; }
    const std::vector<std::uint8_t>& pagePixels(int page) const {
        return pages_[static_cast<std::size_t>(page)].pixels;
    }

private:
    struct Page {
        std::vector<std::uint8_t> pixels;
        TextureId texture = 0;
        int shelfY = 0;  // top of the shelf being filled
        int shelfHeight = 0;
        int cursorX = 0;
        // Rows not yet uploaded: [dirtyTop, dirtyBottom).
        int dirtyTop = 0;
        int dirtyBottom = 0;
    };
    bool place(int width, int height, int& page, int& x, int& y);
    Page& newPage();

    int pageSize_;
    std::size_t maxPages_;
    AlphaTextureHost* host_ = nullptr;
    std::vector<Page> pages_;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
};

}  // namespace engine
