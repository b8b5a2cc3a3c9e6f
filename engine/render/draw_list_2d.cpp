/*
 * Gathers 2D quads into shared vertex and index arrays and cuts them into commands wherever the
 * drawing state changes. Geometry enters through addQuad(), which addLine() uses too. The clip
 * stack and the material are state that applies to quads added later, so both must be set before
 * the quads they are meant for.
 */
#include "engine/render/draw_list_2d.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

// Clips left pushed and the material are dropped as well, so nothing carries over into the next
// fill. The vectors keep their capacity.
void DrawList2D::clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    clipStack_.clear();
    material_ = nullptr;
    materialOrigin_ = glm::vec2{0.0f};
    materialScale_ = 1.0f;
}

glm::ivec4 DrawList2D::currentClip() const {
    return clipStack_.empty() ? glm::ivec4{0} : clipStack_.back();
}

bool DrawList2D::clippedAway() const {
    // Inside a pushed clip a zero width can only come from an empty intersection.
    return !clipStack_.empty() && (clipStack_.back().z <= 0 || clipStack_.back().w <= 0);
}

// Only the last command is a candidate: joining an earlier one would change the draw order. Origin
// and scale are compared only under a custom material, so without one they do not split a batch.
// The reference holds until the next command is added.
DrawList2D::Command& DrawList2D::commandFor(TextureId texture, bool alphaMask) {
    const glm::ivec4 clip = currentClip();
    if (!commands_.empty()) {
        Command& last = commands_.back();
        if (last.texture == texture && last.textureIsAlphaMask == alphaMask &&
            last.material == material_ && last.clip == clip &&
            (material_ == nullptr ||
             (last.materialOrigin == materialOrigin_ && last.materialScale == materialScale_))) {
            return last;
        }
    }
    Command command;
    command.texture = texture;
    command.textureIsAlphaMask = alphaMask;
    command.material = material_;
    command.clip = clip;
    command.materialOrigin = materialOrigin_;
    command.materialScale = materialScale_;
    command.firstIndex = static_cast<std::uint32_t>(indices_.size());
    commands_.push_back(command);
    return commands_.back();
}

void DrawList2D::addQuad(TextureId texture, const glm::vec2 corners[4], glm::vec4 uv,
                         glm::vec4 color, bool textureIsAlphaMask) {
    if (clippedAway())
        return;
    // Fetched before the indices grow, because a new command takes its firstIndex from their
    // current count.
    Command& command = commandFor(texture, textureIsAlphaMask);
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    // Grown once and written in place: this runs for every glyph of every label each frame.
    vertices_.resize(base + 4);
    Vertex2D* v = vertices_.data() + base;
    v[0] = {corners[0], {uv.x, uv.y}, color};
    v[1] = {corners[1], {uv.z, uv.y}, color};
    v[2] = {corners[2], {uv.z, uv.w}, color};
    v[3] = {corners[3], {uv.x, uv.w}, color};
    const std::size_t first = indices_.size();
    indices_.resize(first + 6);
    std::uint32_t* i = indices_.data() + first;
    // Two triangles share the diagonal from top-left to bottom-right. The second quad of a list
    // has base 4 and gets 4, 5, 6 and 4, 6, 7.
    i[0] = base;
    i[1] = base + 1;
    i[2] = base + 2;
    i[3] = base;
    i[4] = base + 2;
    i[5] = base + 3;
    command.indexCount += 6;
}

void DrawList2D::addLine(glm::vec2 from, glm::vec2 to, float width, glm::vec4 color) {
    const glm::vec2 along = to - from;
    const float length = std::sqrt(along.x * along.x + along.y * along.y);
    if (length <= 0.0f || width <= 0.0f)
        return;
    // The perpendicular, scaled to half the width: a line from (0, 0) to (10, 0) of width 2 gives
    // side (0, 1) and so covers y from -1 to 1. The early return above keeps the division away
    // from a zero length.
    const glm::vec2 side = glm::vec2{-along.y, along.x} * (0.5f * width / length);
    const glm::vec2 corners[4] = {from + side, to + side, to - side, from - side};
    addQuad(0, corners, glm::vec4{0.0f, 0.0f, 1.0f, 1.0f}, color);
}

void DrawList2D::pushClip(glm::ivec4 rect) {
    if (clipStack_.empty()) {
        clipStack_.push_back(rect);
        return;
    }
    const glm::ivec4 outer = clipStack_.back();
    // Each entry already includes the clips around it, so popClip() only has to drop the last. (0,
    // 0, 100, 100) and (80, 80, 50, 50) give (80, 80, 20, 20); rectangles that do not meet are
    // held at zero size, which clippedAway() looks for.
    const int x0 = std::max(outer.x, rect.x);
    const int y0 = std::max(outer.y, rect.y);
    const int x1 = std::min(outer.x + outer.z, rect.x + rect.z);
    const int y1 = std::min(outer.y + outer.w, rect.y + rect.w);
    clipStack_.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
}

void DrawList2D::popClip() {
    assert(!clipStack_.empty() && "popClip() without a matching pushClip()");
    if (!clipStack_.empty())
        clipStack_.pop_back();
}

void DrawList2D::setMaterial(const Material* material) {
    setMaterial(material, {0.0f, 0.0f});
}

void DrawList2D::setMaterial(const Material* material, glm::vec2 origin, float scale) {
    material_ = material;
    materialOrigin_ = origin;
    // Shaders divide by the scale, so zero or a negative value becomes 1.
    materialScale_ = scale > 0.0f ? scale : 1.0f;
}

}  // namespace engine
