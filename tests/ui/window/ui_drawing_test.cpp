/*
 * Draws a small UI through the real OpenGL renderer and checks the pixels read back. Controls are
 * laid out, drawn into a list, and the list is rendered in one frame; the test then samples single
 * points and counts dark pixels in regions.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.hpp"
#include "engine/render/gl/gl_renderer.hpp"
#include "engine/ui/ui.hpp"
#include "tests/support/gl_window.hpp"

namespace engine {
namespace {

using testing_support::GlWindow;

constexpr int kWidth = 320;
constexpr int kHeight = 240;

struct Rgb {
    int r, g, b;
};

// Pixels are four bytes each, in rows from the top; the fourth byte is dropped. There is no bounds
// check, so x must stay below kWidth and y below kHeight.
Rgb at(const std::vector<std::uint8_t>& px, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * kWidth + x) * 4;
    return {px[i], px[i + 1], px[i + 2]};
}

bool near(Rgb a, Rgb b, int tolerance = 6) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

TEST(UiDrawingTest, CardsButtonsAndTextReachTheScreen) {
    // The window comes first because the renderer needs its GL context; reverse destruction also
    // ends the renderer before the window.
    GlWindow window(kWidth, kHeight);
    ASSERT_TRUE(window.ok()) << SDL_GetError();
    GlRenderer renderer;
    renderer.setViewportSize({kWidth, kHeight});
    renderer.setClearColor(glm::vec4{0.0f, 0.0f, 0.0f, 1.0f});
    RendererTextureHost host(renderer);

    Node root("root");
    UiRoot ui;
    ui.setRoot(&root);
    // The scale is 240 / 540, so a length in units times 4 / 9 gives pixels.
    ui.setWindowSize({kWidth, kHeight});  // 720 × 540 units: 4 units to 9 pixels
    ui.setTextureHost(&host);
    const std::string dir = std::string(ATLASTAP_TEST_FIXTURES) + "/fonts/";
    ui.setDefaultFont(std::make_shared<Font>(
        std::vector<std::shared_ptr<FontFace>>{FontFace::fromFile(dir + "NotoSans-Subset.ttf")},
        60.0f));

    auto* card = root.emplaceChild<Panel>("card");
    StyleBox white;
    white.color = {1.0f, 1.0f, 1.0f, 1.0f};
    white.cornerRadius = 40.0f;
    card->setStyle(white);
    card->setRect({{0.0f, 0.0f}, {360.0f, 540.0f}});
    auto* label = card->emplaceChild<Label>("label", "MMMM");
    label->setFontColor({0.0f, 0.0f, 0.0f, 1.0f});
    label->setRect({{40.0f, 40.0f}, {300.0f, 100.0f}});
    auto* button = root.emplaceChild<Button>("button");
    StyleBox green;
    green.color = colorFromHex("51b579");
    button->setNormalStyle(green);
    button->setRect({{400.0f, 300.0f}, {280.0f, 200.0f}});
    ui.layout();
    DrawList2D list;
    ui.draw(list);
    renderer.renderFrame(nullptr, &list);
    const std::vector<std::uint8_t> px = renderer.readPixels();
    // Stops the test here on a short buffer, before at() indexes into it.
    ASSERT_EQ(px.size(), static_cast<std::size_t>(kWidth) * kHeight * 4);

    EXPECT_TRUE(near(at(px, 240, 180), {0x51, 0xb5, 0x79}));  // the button's middle
    EXPECT_TRUE(near(at(px, 80, 200), {255, 255, 255}));      // the card below the text
    // The radius of 40 units is about 17.8 pixels. This point lies some 23 pixels from the arc's
    // centre, outside the card, so the clear colour shows.
    EXPECT_TRUE(near(at(px, 1, 1), {0, 0, 0}));               // cut off by the round corner
    EXPECT_TRUE(near(at(px, 20, 1), {255, 255, 255}));        // past the corner
    // The text: dark coverage among the card's white, in the label's box only.
    int dark = 0;
    int grey = 0;
    // The label's box in pixels: 40 to 140 units down is about 18 to 62, and 40 to 340 across is
    // about 18 to 151.
    for (int y = 18; y < 63; ++y) {
        for (int x = 18; x < 153; ++x) {
            const Rgb c = at(px, x, y);
            dark += c.r < 40 ? 1 : 0;
            grey += (c.r >= 40 && c.r < 215) ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 150);  // four capitals of about 19 pixels
    EXPECT_GT(grey, 20);   // anti-aliased edges
    int strayDark = 0;
    // Below the label but still on the card. Stopping at 220 stays above the bottom corners, which
    // begin near 222 and would count as dark.
    for (int y = 70; y < 220; ++y) {
        for (int x = 18; x < 153; ++x) {
            strayDark += at(px, x, y).r < 40 ? 1 : 0;
        }
    }
    EXPECT_EQ(strayDark, 0);
}

}  // namespace
}  // namespace engine
