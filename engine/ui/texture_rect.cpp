/*
 * Draws a picture, or a region of it, into the control's box according to the stretch mode.
 * effectiveRegion picks the texels, which also give the minimum size unless expand_ is set;
 * drawnRect places them in the box, and draw turns them into texture coordinates. Tiling takes its
 * own path in draw and does not use drawnRect.
 */
#include "engine/ui/texture_rect.hpp"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_root.hpp"

namespace engine {

TextureRect::TextureRect(std::string name) : Control(std::move(name)) {}

void TextureRect::setTexture(TextureId texture, glm::vec2 textureSize) {
    picture_.set(texture, textureSize);
}

void TextureRect::setTexturePath(std::string path) {
    picture_.setPath(std::move(path));
    picture();  // looked up at once when the control is already in a UI
}

TextureId TextureRect::texture() const {
    return picture().id;
}

glm::vec2 TextureRect::textureSize() const {
    return picture().size;
}

Rect2 TextureRect::effectiveRegion() const {
    // A region without a positive width and height stands for the whole picture.
    if (region_.size.x > 0.0f && region_.size.y > 0.0f) {
        return region_;
    }
    return {{0.0f, 0.0f}, textureSize()};
}

glm::vec2 TextureRect::contentMinimumSize() const {
    return expand_ ? glm::vec2{0.0f} : effectiveRegion().size;
}

Rect2 TextureRect::drawnRect() const {
    const glm::vec2 picture = effectiveRegion().size;
    const glm::vec2 box = size();
    switch (stretch_) {
        case Stretch::Scale:
        case Stretch::Tile:
            return {{0.0f, 0.0f}, box};
        case Stretch::Keep:
            return {{0.0f, 0.0f}, picture};
        case Stretch::KeepAspectCentered:
        case Stretch::KeepAspectCovered: {
            // A picture with no size has no aspect to keep, and dividing by it below would fail,
            // so the box is used.
            if (picture.x <= 0.0f || picture.y <= 0.0f) {
                return {{0.0f, 0.0f}, box};
            }
            const float sx = box.x / picture.x;
            const float sy = box.y / picture.y;
            // For a 100 by 50 picture in a 100 by 100 box the scales are 1 and 2. Centered takes 1
            // and draws 100 by 50 at y 25; covered takes 2 and draws 200 by 100 at x -50.
            const float s =
                stretch_ == Stretch::KeepAspectCentered ? std::min(sx, sy) : std::max(sx, sy);
            const glm::vec2 drawn = picture * s;
            return {(box - drawn) * 0.5f, drawn};
        }
    }
    return {{0.0f, 0.0f}, box};
}

void TextureRect::draw(UiCanvas& canvas) {
    const UiTexture shown = picture();
    const TextureId tex = shown.id;
    const glm::vec2 ts = shown.size;
    const Rect2 region = effectiveRegion();
    if (tex == 0 && !texturePath().empty()) {
        return;  // a path that found no texture draws nothing rather than a white box
    }
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
    if (ts.x > 0.0f && ts.y > 0.0f) {
        // A region 32 texels wide at x 32 of a texture 128 wide runs from 0.25 to 0.5.
        uv = {region.position.x / ts.x, region.position.y / ts.y, region.end().x / ts.x,
              region.end().y / ts.y};
    }
    if (flipH_) {
        // Swapping the region's own edges mirrors it in place, without reaching into neighbouring
        // texels.
        std::swap(uv.x, uv.z);
    }
    if (flipV_) {
        std::swap(uv.y, uv.w);
    }
    // The size test also keeps the loops finite, since they advance by the region's size.
    if (stretch_ == Stretch::Tile && region.size.x > 0.0f && region.size.y > 0.0f) {
        // Whole tiles, and the last row and column cut (with their uv cut to match).
        const glm::vec2 box = size();
        for (float y = 0.0f; y < box.y; y += region.size.y) {
            for (float x = 0.0f; x < box.x; x += region.size.x) {
                const glm::vec2 cell{std::min(region.size.x, box.x - x),
                                     std::min(region.size.y, box.y - y)};
                // In a box 100 wide, tiles of 40 start at 0, 40 and 80; the last is 20 wide, so
                // f.x is 0.5 and it shows half the region. This holds for flipped coordinates too,
                // as the cut is measured from uv.x towards uv.z.
                const glm::vec2 f = cell / region.size;
                const glm::vec4 cut{uv.x, uv.y, uv.x + (uv.z - uv.x) * f.x,
                                    uv.y + (uv.w - uv.y) * f.y};
                canvas.rect({{x, y}, cell}, color_, tex, cut);
            }
        }
        return;
    }
    const Rect2 drawn = drawnRect();
    if (stretch_ == Stretch::KeepAspectCovered) {
        // A covering picture can be larger than the box on one axis, so the overhang is clipped;
        // the clip must be popped again before returning.
        canvas.pushClip({{0.0f, 0.0f}, size()});
        canvas.rect(drawn, color_, tex, uv);
        canvas.popClip();
        return;
    }
    canvas.rect(drawn, color_, tex, uv);
}

}  // namespace engine
