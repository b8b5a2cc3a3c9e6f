/*
 * Turns shapes given in a control's own units into quads and lines in window pixels on the frame's
 * draw list. Positions go through the current transform and colours through the current modulate,
 * so both must be set before drawing. Boxes with soft or round edges are cut into nine pieces that
 * end in the plain rectangle call, where empty or fully transparent pieces drop out. Lines and
 * glyphs go to the list directly. Clips form a stack, so a push needs its matching pop.
 */
#include "engine/ui/ui_canvas.hpp"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

namespace engine {

UiCanvas::UiCanvas(DrawList2D& list, GlyphAtlas& atlas, const UiShapeTextures& shapes)
    : list_(list), atlas_(atlas), shapes_(shapes) {}

float UiCanvas::pixelScale() const {
    // The determinant is the area one local unit square covers in the window. Scales of 2 and 8
    // give 16, whose root is 4; the absolute value below keeps a mirrored transform from taking
    // the root of a negative number.
    const float det = transform_[0][0] * transform_[1][1] - transform_[1][0] * transform_[0][1];
    return std::sqrt(std::abs(det));
}

glm::vec2 UiCanvas::toWindow(glm::vec2 local) const {
    // The third component of 1 makes the translation apply, as the point is a position and not a
    // direction.
    const glm::vec3 v = transform_ * glm::vec3{local, 1.0f};
    return {v.x, v.y};
}

void UiCanvas::rect(Rect2 r, glm::vec4 color, TextureId texture, glm::vec4 uv, bool alphaMask) {
    const glm::vec4 c = color * modulate_;
    // The alpha is tested after the modulate, so a faded control adds no quads. The size test also
    // removes collapsed nine-patch pieces.
    if (c.a <= 0.0f || r.size.x <= 0.0f || r.size.y <= 0.0f) {
        return;
    }
    // Transforming the four corners separately lets a rotated control give a rotated quad.
    const glm::vec2 corners[4] = {toWindow(r.position), toWindow({r.end().x, r.position.y}),
                                  toWindow(r.end()), toWindow({r.position.x, r.end().y})};
    list_.addQuad(texture, corners, uv, c, alphaMask);
}

void UiCanvas::ninePatch(Rect2 r, TextureId texture, glm::vec2 textureSize, Rect2 region,
                         Margins tm, Margins dm, glm::vec4 color, bool drawCenter, bool alphaMask) {
    if (r.size.x <= 0.0f || r.size.y <= 0.0f) {
        return;
    }
    // Borders wider than the box shrink together so that they meet in the middle.
    const float fx = std::min(1.0f, r.size.x / std::max(1e-6f, dm.left + dm.right));
    // Margins of 30 and 30 in a box 40 high give 40 / 60, so each border becomes 20 high. The tiny
    // lower bound avoids a division by zero when both margins are 0; the factor is then 1.
    const float fy = std::min(1.0f, r.size.y / std::max(1e-6f, dm.top + dm.bottom));
    const float xs[4] = {r.position.x, r.position.x + dm.left * fx, r.end().x - dm.right * fx,
                         r.end().x};
    const float ys[4] = {r.position.y, r.position.y + dm.top * fy, r.end().y - dm.bottom * fy,
                         r.end().y};
    // A texture size of zero would divide by zero in the coordinates below.
    const glm::vec2 ts = glm::max(textureSize, glm::vec2{1.0f});
    const float us[4] = {region.position.x / ts.x, (region.position.x + tm.left) / ts.x,
                         (region.end().x - tm.right) / ts.x, region.end().x / ts.x};
    const float vs[4] = {region.position.y / ts.y, (region.position.y + tm.top) / ts.y,
                         (region.end().y - tm.bottom) / ts.y, region.end().y / ts.y};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (!drawCenter && row == 1 && col == 1) {
                continue;
            }
            rect({{xs[col], ys[row]}, {xs[col + 1] - xs[col], ys[row + 1] - ys[row]}}, color,
                 texture, {us[col], vs[row], us[col + 1], vs[row + 1]}, alphaMask);
        }
    }
}

void UiCanvas::roundedRect(Rect2 r, glm::vec4 color, float radius) {
    // The radius stops at half the shorter side: a 100 by 20 box asked for 16 gets 10, and its
    // ends become half circles.
    radius = std::min({radius, r.size.x * 0.5f, r.size.y * 0.5f});
    if (radius <= 0.0f || shapes_.round == 0) {
        rect(r, color);
        return;
    }
    // The disc texture's four quarters are the corners; its middle row and column the edges.
    const auto t = static_cast<float>(shapes_.roundRadius);
    // The source margins stay at the disc's radius in texels while the drawn ones are the wanted
    // radius, so one texture is scaled to serve different radii.
    ninePatch(r, shapes_.round, glm::vec2{static_cast<float>(shapes_.roundSize)},
              {{0.0f, 0.0f}, glm::vec2{static_cast<float>(shapes_.roundSize)}}, {t, t, t, t},
              {radius, radius, radius, radius}, color, true, true);
}

void UiCanvas::shadow(Rect2 r, glm::vec4 color, float size, float radius) {
    if (size <= 0.0f || color.a <= 0.0f) {
        return;
    }
    // The falloff reaches from `size` outside the box to `size` inside it, so the edge itself
    // is at half strength; rounded corners widen the band.
    const float band = 2.0f * size + std::max(0.0f, radius);
    const Rect2 outer{r.position - glm::vec2{size}, r.size + glm::vec2{2.0f * size}};
    const float s = static_cast<float>(shapes_.shadowSize);
    // Half the texture goes to each side, so for an even size such as 64 the borders are 32 texels
    // and the stretched middle has no texels of its own.
    const float t = std::floor(s * 0.5f);
    if (shapes_.shadow == 0) {
        return;  // without the falloff texture a shadow would be a hard grey box
    }
    ninePatch(outer, shapes_.shadow, glm::vec2{s}, {{0.0f, 0.0f}, glm::vec2{s}}, {t, t, t, t},
              {band, band, band, band}, color, true, true);
}

void UiCanvas::styleBox(const StyleBox& style, Rect2 r) {
    if (style.shadowSize > 0.0f && style.shadowColor.a > 0.0f) {
        // The shadow is added first so that the box lies over it.
        shadow({r.position + style.shadowOffset, r.size}, style.shadowColor, style.shadowSize,
               style.cornerRadius);
    }
    if (style.borderWidth > 0.0f && style.borderColor.a > 0.0f) {
        // The border is a full box in the border colour; the fill, inset by the border's width,
        // goes on top and leaves the edge showing.
        roundedRect(r, style.borderColor, style.cornerRadius);
        const glm::vec2 inset{style.borderWidth};
        // Taking the width off the radius keeps both curves about the same centre: 12 with a
        // border of 2 leaves 10 inside.
        roundedRect({r.position + inset, r.size - 2.0f * inset}, style.color,
                    std::max(0.0f, style.cornerRadius - style.borderWidth));
    } else {
        roundedRect(r, style.color, style.cornerRadius);
    }
}

void UiCanvas::line(glm::vec2 from, glm::vec2 to, float width, glm::vec4 color) {
    const glm::vec4 c = color * modulate_;
    if (c.a <= 0.0f) {
        return;
    }
    // A thin line on a small scale is still drawn one window pixel wide.
    list_.addLine(toWindow(from), toWindow(to), std::max(1.0f, width * pixelScale()), c);
}

void UiCanvas::textLine(const TextLayout& layout, std::size_t lineIndex, const Font& font,
                        glm::vec2 baseline, glm::vec4 color) {
    const glm::vec4 c = color * modulate_;
    if (c.a <= 0.0f || lineIndex >= layout.lineCount() || !font.valid()) {
        return;
    }
    const float pixelsPerUnit = pixelScale();
    if (pixelsPerUnit <= 0.0f) {
        return;
    }
    // Glyphs are rendered at the size they appear in the window, so text stays sharp at every
    // window size and control scale.
    const float exactSize = font.size() * pixelsPerUnit;
    // With a font of 16 at 1.5 pixels a unit the exact size is 24. If the quantised size were 20,
    // a bitmap pixel would be 24 / 20 / 1.5 = 0.8 units.
    const float pixelSize = GlyphAtlas::quantisedSize(exactSize);
    // Bitmaps of the quantised size, drawn at the exact one.
    const float unitsPerPixel = exactSize / pixelSize / pixelsPerUnit;
    // Snapping to whole pixels suits text only when neither rotation nor shear is in the
    // transform.
    const bool axisAligned =
        std::abs(transform_[1][0]) < 1e-6f && std::abs(transform_[0][1]) < 1e-6f;
    const TextLine& line = layout.lines()[lineIndex];
    for (std::size_t i = 0; i < line.glyphCount; ++i) {
        const PositionedGlyph& g = layout.glyphs()[line.firstGlyph + i];
        // The face number is an index into this font's list, so the layout must have been made for
        // the same faces.
        const FontFace& face = *font.faces()[g.face];
        const AtlasGlyph& entry = atlas_.glyph(face, g.glyph, pixelSize);
        if (entry.empty) {
            continue;
        }
        glm::vec2 pen = baseline + glm::vec2{g.x, g.y};
        if (axisAligned) {
            // A pen on whole window pixels keeps the coverage as it was rasterised.
            const glm::vec2 w = glm::round(toWindow(pen));
            // The inverse exists because a zero scale has returned above. At scale 1.5 a pen at
            // 5.5 lands on 8.25, rounds to 8 and comes back as 5.333.
            const glm::vec3 back = glm::inverse(transform_) * glm::vec3{w, 1.0f};
            pen = {back.x, back.y};
        }
        const Rect2 quad{pen + entry.offset * unitsPerPixel, entry.size * unitsPerPixel};
        const glm::vec2 corners[4] = {
            toWindow(quad.position), toWindow({quad.end().x, quad.position.y}),
            toWindow(quad.end()), toWindow({quad.position.x, quad.end().y})};
        list_.addQuad(atlas_.pageTexture(entry.page), corners, entry.uv, c, true);
    }
}

void UiCanvas::pushClip(Rect2 r) {
    // The bounds start inside out, so the first corner replaces both.
    glm::vec2 lo{1e30f};
    glm::vec2 hi{-1e30f};
    for (glm::vec2 corner : {r.position, glm::vec2{r.end().x, r.position.y}, r.end(),
                             glm::vec2{r.position.x, r.end().y}}) {
        const glm::vec2 w = toWindow(corner);
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    // Rounding outward keeps partly covered pixels: 10.3 to 20.2 becomes 10 to 21.
    const glm::ivec2 a = glm::ivec2(glm::floor(lo));
    const glm::ivec2 b = glm::ivec2(glm::ceil(hi));
    // A zero-sized clip must still clip everything, not mean "no clip".
    list_.pushClip({a.x, a.y, std::max(0, b.x - a.x), std::max(0, b.y - a.y)});
}

void UiCanvas::popClip() {
    list_.popClip();
}

}  // namespace engine
