/*
 * Checks how the 2D draw list gathers quads and lines into commands. Quads that follow each other
 * share a command as long as texture, mask flag, clip and material setup stay the same; any change
 * starts a new one, and the drawing order is never rearranged to save commands. The tests draw
 * small scenes and compare the commands through shape(), then look at clips, indices and vertices
 * directly.
 */
#include <gtest/gtest.h>

#include "engine/render/draw_list_2d.hpp"
#include "engine/render/material.hpp"

namespace engine {
namespace {

// A 10 x 10 square with its top left corner at (x, y), corners in clockwise order on a screen
// whose y goes down.
void quad(DrawList2D& list, TextureId texture, float x, float y, bool mask = false) {
    const glm::vec2 corners[4] = {{x, y}, {x + 10, y}, {x + 10, y + 10}, {x, y + 10}};
    list.addQuad(texture, corners, {0.0f, 0.0f, 1.0f, 1.0f}, glm::vec4{1.0f}, mask);
}

// Commands as (texture, quads) pairs, the shape batching is judged by.
std::vector<std::pair<TextureId, std::uint32_t>> shape(const DrawList2D& list) {
    std::vector<std::pair<TextureId, std::uint32_t>> out;
    // Each quad is two triangles, so six indices make one quad.
    for (const auto& c : list.commands())
        out.emplace_back(c.texture, c.indexCount / 6);
    return out;
}

using Shape = std::vector<std::pair<TextureId, std::uint32_t>>;

TEST(DrawList2D, ConsecutiveQuadsOfOneTextureShareACommandAndOrderIsKept) {
    DrawList2D list;
    quad(list, 3, 0, 0);
    quad(list, 3, 10, 0);
    quad(list, 3, 20, 0);
    quad(list, 5, 0, 10);
    quad(list, 3, 0, 20);        // back to 3: drawn after 5, so a command of its own
    quad(list, 3, 0, 30, true);  // same texture as coverage: another shader path
    EXPECT_EQ(shape(list), (Shape{{3, 3}, {5, 1}, {3, 1}, {3, 1}}));
    EXPECT_TRUE(list.commands()[3].textureIsAlphaMask);
    // Commands tile the index list in order.
    std::uint32_t next = 0;
    for (const auto& c : list.commands()) {
        // No gap and no overlap: each command starts where the one before it ended, and the last
        // ends with the list.
        EXPECT_EQ(c.firstIndex, next);
        next += c.indexCount;
    }
    EXPECT_EQ(next, list.indices().size());
    // Six quads with four corners each; corners are not shared between neighbouring quads.
    EXPECT_EQ(list.vertices().size(), 24u);
}

TEST(DrawList2D, QuadCornersAndTextureCoordinatesGoWhereTheyWereGiven) {
    DrawList2D list;
    const glm::vec2 corners[4] = {{1, 2}, {9, 2}, {9, 6}, {1, 6}};
    list.addQuad(1, corners, {0.25f, 0.5f, 0.75f, 1.0f}, {1, 0, 0, 1});
    const auto& v = list.vertices();
    const auto& i = list.indices();
    ASSERT_EQ(i.size(), 6u);
    // Two triangles over the four corners, sharing the diagonal from the first to the third.
    EXPECT_EQ((std::vector<std::uint32_t>(i.begin(), i.end())),
              (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
    // The texture rectangle is given as left, top, right, bottom and spread over the corners in
    // their order.
    EXPECT_EQ(v[0].uv, glm::vec2(0.25f, 0.5f));
    EXPECT_EQ(v[1].uv, glm::vec2(0.75f, 0.5f));
    EXPECT_EQ(v[2].uv, glm::vec2(0.75f, 1.0f));
    EXPECT_EQ(v[3].uv, glm::vec2(0.25f, 1.0f));
    EXPECT_EQ(v[2].position, glm::vec2(9, 6));
}

TEST(DrawList2D, ClipChangesSplitCommandsAndNestedClipsIntersect) {
    DrawList2D list;
    quad(list, 1, 0, 0);
    list.pushClip({10, 10, 100, 100});
    quad(list, 1, 20, 20);
    quad(list, 1, 30, 20);
    list.pushClip({50, 0, 100, 80});
    quad(list, 1, 60, 20);
    list.popClip();
    quad(list, 1, 40, 40);
    list.popClip();
    quad(list, 1, 0, 0);
    EXPECT_EQ(shape(list), (Shape{{1, 1}, {1, 2}, {1, 1}, {1, 1}, {1, 1}}));
    const auto& c = list.commands();
    // All zeros stands for no clip.
    EXPECT_EQ(c[0].clip, glm::ivec4(0));
    EXPECT_EQ(c[1].clip, glm::ivec4(10, 10, 100, 100));
    // The clips span x 10 to 110 and 50 to 150, y 10 to 110 and 0 to 80. They share x 50 to 110
    // and y 10 to 80, hence 60 wide and 70 high.
    EXPECT_EQ(c[2].clip, glm::ivec4(50, 10, 60, 70));
    // Popping the inner clip brings the outer one back, but as a new command, since the order must
    // hold.
    EXPECT_EQ(c[3].clip, glm::ivec4(10, 10, 100, 100));
    EXPECT_EQ(c[4].clip, glm::ivec4(0));
}

TEST(DrawList2D, NothingIsKeptInsideClipsThatDoNotOverlap) {
    DrawList2D list;
    list.pushClip({0, 0, 10, 10});
    list.pushClip({20, 20, 10, 10});
    EXPECT_TRUE(list.clippedAway());
    quad(list, 1, 0, 0);
    // Lines are dropped inside an empty clip just like quads.
    list.addLine({0, 0}, {5, 5}, 1.0f, glm::vec4{1.0f});
    list.popClip();
    EXPECT_FALSE(list.clippedAway());
    quad(list, 1, 0, 0);
    list.popClip();
    EXPECT_EQ(shape(list), (Shape{{1, 1}}));
    EXPECT_EQ(list.commands()[0].clip, glm::ivec4(0, 0, 10, 10));
}

TEST(DrawList2D, MaterialsAndTheirCoordinateSpacesSplitCommands) {
    auto shader = std::make_shared<const Shader>("ripple", ShaderStage::Canvas, "", "",
                                                 std::vector<ParamDecl>{});
    Material ripple("ripple", shader);
    DrawList2D list;
    quad(list, 1, 0, 0);
    // The origin and scale belong to the command, so the next two quads share one only because
    // nothing is set between them.
    list.setMaterial(&ripple, {100.0f, 50.0f}, 2.0f);
    quad(list, 1, 100, 50);
    quad(list, 1, 110, 50);
    list.setMaterial(&ripple, {200.0f, 50.0f}, 2.0f);  // another button with the same ripple
    quad(list, 1, 200, 50);
    list.setMaterial(nullptr);
    quad(list, 1, 0, 0);
    EXPECT_EQ(shape(list), (Shape{{1, 1}, {1, 2}, {1, 1}, {1, 1}}));
    const auto& c = list.commands();
    EXPECT_EQ(c[0].material, nullptr);
    EXPECT_EQ(c[1].material, &ripple);
    EXPECT_EQ(c[1].materialOrigin, glm::vec2(100.0f, 50.0f));
    EXPECT_EQ(c[1].materialScale, 2.0f);
    // Same material, other origin: the shader's coordinates differ, so the quads cannot be merged.
    EXPECT_EQ(c[2].materialOrigin, glm::vec2(200.0f, 50.0f));
    EXPECT_EQ(c[3].material, nullptr);
}

TEST(DrawList2D, ALineIsAQuadOfItsWidthAroundTheSegment) {
    DrawList2D list;
    list.addLine({10.0f, 5.0f}, {30.0f, 5.0f}, 4.0f, {0, 0, 1, 1});
    list.addLine({0.0f, 0.0f}, {0.0f, 0.0f}, 4.0f, {0, 0, 1, 1});  // no length: nothing
    ASSERT_EQ(list.vertices().size(), 4u);
    // Measures the bounding box, which does not depend on the order of the corners. A width of 4
    // around y = 5 reaches from 3 to 7, and the ends are not lengthened.
    float minY = 1e9f, maxY = -1e9f, minX = 1e9f, maxX = -1e9f;
    for (const auto& v : list.vertices()) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    EXPECT_FLOAT_EQ(minX, 10.0f);
    EXPECT_FLOAT_EQ(maxX, 30.0f);
    EXPECT_FLOAT_EQ(minY, 3.0f);
    EXPECT_FLOAT_EQ(maxY, 7.0f);
    // A line has no picture and uses texture 0.
    EXPECT_EQ(list.commands()[0].texture, 0u);
}

TEST(DrawList2D, ClearStartsAFreshFrame) {
    DrawList2D list;
    // Left without a pop on purpose: clear() must drop open clips too, or the next frame would
    // start clipped.
    list.pushClip({0, 0, 5, 5});
    quad(list, 2, 0, 0);
    list.clear();
    quad(list, 2, 0, 0);
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands()[0].clip, glm::ivec4(0));
    EXPECT_EQ(list.commands()[0].firstIndex, 0u);
    EXPECT_EQ(list.vertices().size(), 4u);
}

}  // namespace
}  // namespace engine
