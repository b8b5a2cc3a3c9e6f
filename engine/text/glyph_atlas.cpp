/*
 * Rasterises glyphs on demand, packs them into pages held in memory and sends the changed rows to
 * the host's textures. On a cache miss glyph() rasterises, has place() find room, copies the
 * pixels in and widens the page's dirty rows, which flush() uploads and clears. The pages keep
 * their pixels after the upload, so setTextureHost() can fill another host's textures from them. A
 * frame calls beginFrame(), then glyph() as needed, then flush().
 */
#include "engine/text/glyph_atlas.hpp"

#include "engine/core/log.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {
// Empty texels around every glyph, so that linear filtering never picks up a neighbour.
constexpr int kPadding = 1;
constexpr float kMaxPixelSize = 512.0f;
}  // namespace

// At least one page is allowed, and the page size cannot reach zero, which glyph() divides by for
// its texture coordinates.
GlyphAtlas::GlyphAtlas(int pageSize, std::size_t maxPages)
    : pageSize_(std::max(64, pageSize)), maxPages_(std::max<std::size_t>(1, maxPages)) {}

GlyphAtlas::~GlyphAtlas() {
    if (host_) {
        for (const Page& page : pages_) {
            if (page.texture != 0) {
                host_->destroyTexture(page.texture);
            }
        }
    }
}

void GlyphAtlas::setTextureHost(AlphaTextureHost* host) {
    if (host_ == host) {
        return;
    }
    // Old textures are destroyed through the host that made them, so host_ changes only after the
    // loop. The new ones start out zero, hence every row is marked dirty. A null host leaves the
    // pages with pixels but no texture.
    for (Page& page : pages_) {
        if (host_ && page.texture != 0) {
            host_->destroyTexture(page.texture);
        }
        page.texture = host ? host->createAlphaTexture(pageSize_, pageSize_) : 0;
        page.dirtyTop = 0;
        page.dirtyBottom = pageSize_;
    }
    host_ = host;
}

float GlyphAtlas::quantisedSize(float pixelSize) {
    // Quarter pixels where a difference shows; coarser steps for large text, which is mostly
    // text growing or shrinking in an animation and would otherwise fill pages with sizes seen
    // for one frame each. The caller scales the quads by the small difference left.
    const float clamped = std::clamp(pixelSize, 1.0f, kMaxPixelSize);
    // For example, 13.3 becomes 13.25, 100.4 becomes 100 and 203 becomes 204.
    if (clamped < 32.0f) {
        return std::round(clamped * 4.0f) / 4.0f;
    }
    if (clamped < 128.0f) {
        return std::round(clamped);
    }
    return std::round(clamped / 4.0f) * 4.0f;
}

void GlyphAtlas::beginFrame() {
    // The limit is checked only here, so a frame may run past maxPages_ without losing glyphs it
    // has already handed out.
    if (pages_.size() <= maxPages_)
        return;
    // The first page and its texture are kept, emptied; its whole area goes up again.
    if (host_) {
        for (std::size_t i = 1; i < pages_.size(); ++i) {
            if (pages_[i].texture != 0)
                host_->destroyTexture(pages_[i].texture);
        }
    }
    pages_.resize(1);
    Page& first = pages_.front();
    std::fill(first.pixels.begin(), first.pixels.end(), std::uint8_t{0});
    first.shelfY = first.shelfHeight = first.cursorX = 0;
    first.dirtyTop = 0;
    first.dirtyBottom = pageSize_;
    // The entries point at places in the pages just emptied, so they must go too.
    glyphs_.clear();
}

GlyphAtlas::Page& GlyphAtlas::newPage() {
    Page page;
    page.pixels.assign(static_cast<std::size_t>(pageSize_) * pageSize_, 0);
    page.texture = host_ ? host_->createAlphaTexture(pageSize_, pageSize_) : 0;
    pages_.push_back(std::move(page));
    return pages_.back();
}

// Fills shelves from left to right, each as tall as its tallest glyph. Only the last page is
// tried; space left on earlier pages stays unused.
bool GlyphAtlas::place(int width, int height, int& pageIndex, int& x, int& y) {
    // The padding lies to the right and below: two glyphs 10 wide land at x 0 and 11.
    const int w = width + kPadding;
    const int h = height + kPadding;
    if (w > pageSize_ || h > pageSize_) {
        return false;
    }
    if (pages_.empty()) {
        newPage();
    }
    Page* page = &pages_.back();
    if (page->cursorX + w > pageSize_) {
        page->shelfY += page->shelfHeight;
        page->shelfHeight = 0;
        page->cursorX = 0;
    }
    // The open shelf can still grow for a taller glyph, since nothing lies beneath it yet. On a
    // 1024 page, a shelf at 1000 has no room for a height of 30, so a new page starts at 0, 0.
    if (page->shelfY + h > pageSize_) {
        page = &newPage();
    }
    pageIndex = static_cast<int>(pages_.size() - 1);
    x = page->cursorX;
    y = page->shelfY;
    page->cursorX += w;
    page->shelfHeight = std::max(page->shelfHeight, h);
    return true;
}

const AtlasGlyph& GlyphAtlas::glyph(const FontFace& face, std::uint32_t glyph, float pixelSize) {
    const float size = quantisedSize(pixelSize);
    // Exact, as quantised sizes are multiples of a quarter: 13.25 gives 53, and the largest, 512,
    // gives 2048, which fits the 16 bits between the glyph and the face id.
    const auto quarterPixels = static_cast<std::uint64_t>(size * 4.0f);
    const std::uint64_t key = (static_cast<std::uint64_t>(face.id()) << 48) ^
                              (quarterPixels << 32) ^ static_cast<std::uint64_t>(glyph);
    auto found = glyphs_.find(key);
    if (found != glyphs_.end()) {
        return found->second;
    }
    AtlasGlyph entry;
    GlyphBitmap bitmap;
    if (face.rasterise(glyph, size, bitmap) && bitmap.width > 0 && bitmap.height > 0) {
        int pageIndex = 0;
        int x = 0;
        int y = 0;
        if (place(bitmap.width, bitmap.height, pageIndex, x, y)) {
            Page& page = pages_[static_cast<std::size_t>(pageIndex)];
            for (int row = 0; row < bitmap.height; ++row) {
                std::copy_n(
                    bitmap.pixels.begin() + static_cast<std::ptrdiff_t>(row) * bitmap.width,
                    bitmap.width,
                    page.pixels.begin() + static_cast<std::ptrdiff_t>(y + row) * pageSize_ + x);
            }
            // Equal bounds mean a page with nothing to upload. Taking the minimum with its 0 would
            // stretch the range up to the top row.
            if (page.dirtyTop == page.dirtyBottom) {
                page.dirtyTop = y;
                page.dirtyBottom = y + bitmap.height;
            } else {
                page.dirtyTop = std::min(page.dirtyTop, y);
                page.dirtyBottom = std::max(page.dirtyBottom, y + bitmap.height);
            }
            const float inv = 1.0f / static_cast<float>(pageSize_);
            entry.page = pageIndex;
            entry.uv = {x * inv, y * inv, (x + bitmap.width) * inv, (y + bitmap.height) * inv};
            // FreeType measures top upwards from the baseline while y grows downwards here, so a
            // top of 9 becomes -9.
            entry.offset = {static_cast<float>(bitmap.left), static_cast<float>(-bitmap.top)};
            entry.size = {static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)};
            entry.empty = false;
        } else {
            logWarn("text", "glyph " + std::to_string(glyph) + " of " + face.name() + " at " +
                                std::to_string(size) + " px is larger than an atlas page");
        }
    }
    // Empty results are stored too, so a space or a failed glyph is not rasterised on every call.
    // Growing the map does not move its entries, so the reference holds until beginFrame() clears
    // them.
    return glyphs_.emplace(key, entry).first->second;
}

void GlyphAtlas::flush() {
    if (!host_) {
        return;
    }
    for (Page& page : pages_) {
        if (page.dirtyBottom > page.dirtyTop && page.texture != 0) {
            const int rows = page.dirtyBottom - page.dirtyTop;
            // Whole rows are sent, so the page width serves as the stride and the data starts at
            // the first dirty row.
            host_->updateAlphaTexture(
                page.texture, 0, page.dirtyTop, pageSize_, rows,
                page.pixels.data() + static_cast<std::ptrdiff_t>(page.dirtyTop) * pageSize_,
                pageSize_);
        }
        page.dirtyTop = page.dirtyBottom = 0;
    }
}

}  // namespace engine
