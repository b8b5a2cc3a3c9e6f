/*
 * Draws small scenes and 2D layers through the GL renderer in a real window and checks the pixels
 * read back. Each test runs twice, once on a desktop GL 3.3 core context and once on GL ES 3.0,
 * with shaders in the matching dialect. The fixture makes the window first and the renderer inside
 * its context, then lets them go in the opposite order. A drawing test builds its nodes, materials
 * and canvas, calls draw, which renders one frame and keeps its pixels, and then probes single
 * positions with pixelAt. The probes therefore see the latest draw, and changing a material has no
 * effect on them until the next one.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/camera_3d.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/gl/gl_renderer.hpp"
#include "engine/render/immediate_lines_3d.hpp"
#include "engine/render/material_library.hpp"
#include "engine/render/mesh_instance_3d.hpp"
#include "engine/render/primitive_meshes.hpp"
#include "tests/support/gl_window.hpp"

namespace engine {
namespace {

using testing_support::GlWindow;

// The quads and probes below are written as absolute pixel positions in a window of this size,
// with the middle at (80, 60). Changing either constant means working those positions out again.
constexpr int kWidth = 160;
constexpr int kHeight = 120;

// One pixel's channels, each 0 to 255.
struct Rgba {
    int r, g, b, a;
};

::testing::AssertionResult near(Rgba actual, Rgba expected, int tolerance = 3) {
    // Alpha is left out of the comparison, so the fourth number in an expected colour has no
    // effect on the result. The tolerance is per channel and leaves room for rounding in blending
    // and shading: with 3, a 128 accepts 125 to 131.
    if (std::abs(actual.r - expected.r) <= tolerance &&
        std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.r << ", " << actual.g << ", " << actual.b << ") is not (" << expected.r
           << ", " << expected.g << ", " << expected.b << ")";
}

// Rooted at a path set when the tests are built, so the shipped materials are read straight from
// the source tree.
const std::filesystem::path kAssets = std::filesystem::path(ATLASTAP_SOURCE_DIR) / "assets";

// The parameter picks the context: true for GL ES 3.0, false for desktop GL 3.3 core. googletest
// builds a new fixture for each test, so a window, a renderer or a material changed by one test is
// not seen by the next.
class GlRendererTest : public ::testing::TestWithParam<bool> {
protected:
    // The window comes first because the renderer needs a current context. If the context can't be
    // made, the fatal assertion ends SetUp and googletest skips the test body but still runs
    // TearDown, where resetting an empty renderer_ does nothing.
    void SetUp() override {
        window_ = std::make_unique<GlWindow>(
            kWidth, kHeight, GetParam() ? GlWindow::Profile::Es30 : GlWindow::Profile::Gl33Core);
        ASSERT_TRUE(window_->ok()) << window_->error();
        // The dialect has to follow the same parameter as the window's profile, since shaders
        // written for one kind of context do not build in the other.
        renderer_ = std::make_unique<GlRenderer>(GetParam() ? glsl::Dialect::Es300
                                                            : glsl::Dialect::Gl33Core);
        renderer_->setViewportSize({kWidth, kHeight});
    }
    void TearDown() override {
        renderer_.reset();  // GL objects go while their context is still current
        window_.reset();
    }

    // Reads from the last draw, four bytes to a pixel, rows counted from the top of the window.
    // Pixel (5, 2) starts at byte (2 * 160 + 5) * 4 = 1300. The position is not checked against
    // the window, so it must lie within 160 x 120.
    Rgba pixelAt(int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * kWidth + x) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
    }
    // Drops the fraction, so a projected point lands on the pixel that contains it: (80.7, 60.2)
    // reads (80, 60).
    Rgba pixelAt(glm::vec2 p) { return pixelAt(static_cast<int>(p.x), static_cast<int>(p.y)); }
    // Either argument may be null when there is no canvas or no scene to draw. The function
    // returns void because googletest's ASSERT_ macros return without a value on failure.
    void draw(Node* scene, const DrawList2D* canvas) {
        renderer_->renderFrame(scene, canvas);
        pixels_ = renderer_->readPixels();
        ASSERT_EQ(pixels_.size(), static_cast<std::size_t>(kWidth) * kHeight * 4);
    }
    // A single texel stretched over a surface gives one flat colour, so a probe need not care
    // where on the surface it falls. The array holds four bytes, so the format must not read more
    // than four per texel.
    TextureId solidTexture(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255,
                           TextureFormat format = TextureFormat::Rgba8) {
        const std::uint8_t texel[4] = {r, g, b, a};
        return renderer_->createTexture(1, 1, format, texel, {false, false, false});
    }

    // A camera straight above the origin, looking down, and a clear colour.
    Camera3D* topDownScene(Node& root, glm::vec4 background) {
        // The pitch of -90 degrees turns the view straight down, with +x to the right and +z
        // towards the bottom of the window. That is why the tests call the upper half north. The
        // camera belongs to root, so the returned pointer is good only while root lives.
        root.emplaceChild<Environment>("environment")->setBackgroundColor(background);
        auto* camera = root.emplaceChild<Camera3D>("camera");
        camera->setPosition({0.0f, 10.0f, 0.0f});
        camera->setRotationDegrees({-90.0f, 0.0f, 0.0f});
        camera->setFov(60.0f);
        camera->setCurrent(true);
        return camera;
    }

    // Declared ahead of the renderer so that, even without TearDown, members destroyed in reverse
    // order would let the renderer go before its context.
    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<GlRenderer> renderer_;
    std::vector<std::uint8_t> pixels_;
    MaterialLibrary library_{MaterialLibrary::directoryReader(kAssets)};
};

// Any .json below res is taken for a material and must load and build, so a new one placed there
// is covered without touching this test.
TEST_P(GlRendererTest, BuildsEveryShippedMaterial) {
    int built = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kAssets / "res")) {
        if (entry.path().extension() != ".json")
            continue;
        const std::string path = std::filesystem::relative(entry.path(), kAssets).string();
        SCOPED_TRACE(path);
        std::string error;
        // EXPECT rather than ASSERT, so one material that fails does not hide the results of those
        // after it. The trace names the file.
        EXPECT_TRUE(renderer_->prepare(*library_.get(path), &error)) << error;
        ++built;
    }
    // Without a lower bound, an empty directory would pass with nothing built.
    EXPECT_GE(built, 3);
}

// The shader uses an undeclared name, which no GLSL compiler accepts, so the failure does not
// depend on the driver.
TEST_P(GlRendererTest, AShaderThatDoesNotBuildIsReportedWithTheDriversMessage) {
    auto shader = std::make_shared<const Shader>(
        "broken", ShaderStage::Canvas, "", "void fragment() { fragColor = noSuchValue; }",
        std::vector<ParamDecl>{});
    const Material broken("broken", std::move(shader));
    std::string error;
    EXPECT_FALSE(renderer_->prepare(broken, &error));
    // rfind with position 0 can match only at the start, which makes this a starts-with test. The
    // text after the prefix differs between drivers, so the next check asks only that there is
    // some.
    ASSERT_EQ(error.rfind("fragment: ", 0), 0u) << error;
    EXPECT_GT(error.size(), std::string("fragment: ").size()) << "the driver's log is missing";
}

TEST_P(GlRendererTest, DrawsAMeshLinesAndA2DLayerOverIt) {
    Node root("scene");
    topDownScene(root, {0.0f, 0.0f, 1.0f, 1.0f});
    // A duplicate takes the red, leaving the library's own material as it was loaded.
    auto plate = library_.get("res/mat/backPlate")->duplicate("plate");
    plate->setColor("albedo", {1.0f, 0.0f, 0.0f, 1.0f});
    auto* box = root.emplaceChild<MeshInstance3D>("box");
    box->setMesh(makeBoxMesh({3.0f, 1.0f, 3.0f}));
    box->setMaterialOverride(plate);
    auto* lines = root.emplaceChild<ImmediateLines3D>("lines");
    lines->addLine({-20.0f, 1.0f, 3.0f}, {20.0f, 1.0f, 3.0f}, {1.0f, 1.0f, 0.0f, 1.0f});

    DrawList2D canvas;
    // Corners go clockwise from the top left, with y growing downward. The hand-written quads in
    // the later tests keep the same order, which ties each corner to its place in the texture
    // rectangle.
    auto rect = [](float x, float y, float w, float h, glm::vec2 out[4]) {
        out[0] = {x, y};
        out[1] = {x + w, y};
        out[2] = {x + w, y + h};
        out[3] = {x, y + h};
    };
    glm::vec2 c[4];
    rect(0, 0, 20, 20, c);
    canvas.addQuad(0, c, {0, 0, 1, 1}, {0.0f, 1.0f, 0.0f, 1.0f});
    rect(140, 0, 20, 20, c);
    // Half-covering white over the blue background: red and green become 0.5 * 255 + 0.5 * 0 =
    // 127.5, read as 128, and blue stays 255.
    canvas.addQuad(0, c, {0, 0, 1, 1}, {1.0f, 1.0f, 1.0f, 0.5f});
    // Top row red, bottom row green: images are stored top row first.
    const std::uint8_t twoRows[8] = {255, 0, 0, 255, 0, 255, 0, 255};
    // Two texels over 20 pixels without filtering change colour sharply at y = 10, so the probes
    // at y = 4 and y = 16 lie well inside their own rows.
    const TextureId rows = renderer_->createTexture(1, 2, TextureFormat::Rgba8, twoRows, {false});
    rect(30, 0, 20, 20, c);
    canvas.addQuad(rows, c, {0, 0, 1, 1}, glm::vec4{1.0f});
    // Glyph coverage: left texel full, right texel empty, drawn in yellow.
    const std::uint8_t coverage[2] = {255, 0};
    // The same split, but sideways: the quad starts at x = 60, so the texels meet at x = 70,
    // between the probes at 64 and 76.
    const TextureId glyph = renderer_->createTexture(2, 1, TextureFormat::R8, coverage, {false});
    rect(60, 0, 20, 20, c);
    canvas.addQuad(glyph, c, {0, 0, 1, 1}, {1.0f, 1.0f, 0.0f, 1.0f}, true);
    // The clip covers x from 0 to 80 while the quad spans the full 160, so the right half of the
    // quad must vanish. Popping the clip keeps it from cutting anything added later.
    canvas.pushClip({0, 100, 80, 20});
    rect(0, 100, 160, 20, c);
    canvas.addQuad(0, c, {0, 0, 1, 1}, {1.0f, 0.0f, 1.0f, 1.0f});
    canvas.popClip();

    draw(&root, &canvas);
    EXPECT_TRUE(near(pixelAt(80, 60), {255, 0, 0, 255})) << "the box";
    EXPECT_TRUE(near(pixelAt(80, 20), {0, 0, 255, 255})) << "the background";
    EXPECT_TRUE(near(pixelAt(5, 5), {0, 255, 0, 255})) << "an opaque quad";
    EXPECT_TRUE(near(pixelAt(150, 10), {128, 128, 255, 255})) << "half-transparent white over blue";
    EXPECT_TRUE(near(pixelAt(40, 4), {255, 0, 0, 255})) << "the texture's top row";
    EXPECT_TRUE(near(pixelAt(40, 16), {0, 255, 0, 255})) << "the texture's bottom row";
    EXPECT_TRUE(near(pixelAt(64, 10), {255, 255, 0, 255})) << "a covered glyph texel";
    EXPECT_TRUE(near(pixelAt(76, 10), {0, 0, 255, 255})) << "an empty glyph texel";
    EXPECT_TRUE(near(pixelAt(40, 110), {255, 0, 255, 255})) << "inside the clip";
    EXPECT_TRUE(near(pixelAt(120, 110), {0, 0, 255, 255})) << "outside the clip";
    // The line is thin and its exact row depends on the projection, so column 5, well clear of the
    // box, is searched downward from the middle. The wider tolerance of 8 allows for a line that
    // does not cover its pixels exactly.
    bool lineSeen = false;
    for (int y = 60; y < kHeight && !lineSeen; ++y)
        lineSeen = near(pixelAt(5, y), {255, 255, 0, 255}, 8);
    EXPECT_TRUE(lineSeen) << "the yellow 3D line across the lower half";
    // Only the box counts as a mesh draw; the 3D line and the canvas quads do not.
    EXPECT_EQ(renderer_->stats().meshDraws, 1);
}

TEST_P(GlRendererTest, TheMapMaterialTintsItsTextureDrawsBordersAndShadesTheWalls) {
    Node root("scene");
    Camera3D* camera = topDownScene(root, {0.0f, 0.0f, 0.0f, 1.0f});
    auto map = library_.get("res/mat/continentMatVisNoAlpha")->duplicate("mat0");
    // The outlines come in the picture's alpha, which is not coverage: the colour stays whole.
    map->setTexture("TextureCol", solidTexture(200, 100, 50, 255, TextureFormat::RgbMask8));
    // Multiplied channel by channel with the texel (200, 100, 50): green halves to 50 and the
    // others stay, giving (200, 50, 50).
    map->setColor("ColorMapMult", {1.0f, 0.5f, 1.0f, 1.0f});
    map->setColor("ColorBorder", {0.0f, 1.0f, 0.0f, 1.0f});
    // The mask is 255 here, yet with borders off the tinted texture must still show. The next two
    // draws turn borders on, first with the mask at 255 and then at 0, so both the switch and the
    // mask are seen to matter.
    map->setBool("showBorder", false);
    auto* slab = root.emplaceChild<MeshInstance3D>("slab");
    slab->setMesh(makeBoxMesh({3.0f, 0.6f, 3.0f}));
    slab->setMaterialOverride(map);

    draw(&root, nullptr);
    EXPECT_TRUE(near(pixelAt(80, 60), {200, 50, 50, 255})) << "texture × ColorMapMult";
    map->setBool("showBorder", true);
    draw(&root, nullptr);
    EXPECT_TRUE(near(pixelAt(80, 60), {0, 255, 0, 255})) << "where the outline mask covers";
    map->setTexture("TextureCol", solidTexture(200, 100, 50, 0, TextureFormat::RgbMask8));
    draw(&root, nullptr);
    EXPECT_TRUE(near(pixelAt(80, 60), {200, 50, 50, 255})) << "where it does not";

    // Tilted as the map camera is: the wall facing the viewer reads darker than the top.
    camera->setPosition({0.0f, 6.0f, 8.0f});
    // Looks straight at the origin: from 6 up and 8 back the downward angle is atan(6 / 8) = 36.87
    // degrees.
    camera->setRotationDegrees({-36.87f, 0.0f, 0.0f});
    renderer_->renderFrame(&root, nullptr);  // the camera takes the viewport size
    draw(&root, nullptr);
    // Both probes start as world points on the slab, 0.6 high and 3 deep: the middle of its top at
    // y = 0.3 and the middle of its front wall at z = 1.5. Projecting them avoids fixed pixel
    // positions that would depend on the camera.
    const Rgba top = pixelAt(camera->project({0.0f, 0.3f, 0.0f}));
    const Rgba wall = pixelAt(camera->project({0.0f, 0.0f, 1.5f}));
    EXPECT_TRUE(near(top, {200, 50, 50, 255}));
    // With the top's red at 200, the wall must read between 100 and 180: visibly shaded, but not
    // close to black.
    EXPECT_LT(wall.r, top.r * 0.9);
    EXPECT_GT(wall.r, top.r * 0.5);
}

TEST_P(GlRendererTest, AMeshShowsItsTextureTheWayTheImageIsDrawn) {
    // OBJ files count v upward; seen from above with north up, the plate must read like the
    // image: its top row at the top.
    Node root("scene");
    topDownScene(root, {0.0f, 0.0f, 0.0f, 1.0f});
    const std::uint8_t twoRows[8] = {255, 0, 0, 255, 0, 255, 0, 255};
    auto map = library_.get("res/mat/continentMatVisNoAlpha")->duplicate("mat1");
    map->setTexture("TextureCol",
                    renderer_->createTexture(1, 2, TextureFormat::Rgba8, twoRows, {false}));
    // The picture's alpha is 255 throughout, which with borders on would read as outline and hide
    // both rows.
    map->setBool("showBorder", false);
    auto* plate = root.emplaceChild<MeshInstance3D>("plate");
    plate->setMesh(makePlaneMesh({4.0f, 4.0f}));
    plate->setMaterialOverride(map);
    draw(&root, nullptr);
    // The two rows meet at the middle of the plate, y = 60, so each probe lies 15 pixels inside
    // its own half. A flipped v would swap the two colours.
    EXPECT_TRUE(near(pixelAt(80, 45), {255, 0, 0, 255})) << "north half";
    EXPECT_TRUE(near(pixelAt(80, 75), {0, 255, 0, 255})) << "south half";
}

TEST_P(GlRendererTest, AGreyTextureIsSampledAsAGreyOpaqueOrWithItsMask) {
    // One or two bytes per texel, rows of three: rows that are not a multiple of four bytes long.
    const std::uint8_t grey[6] = {40, 40, 40, 200, 200, 200};
    // The top row on an outline, the bottom row off it.
    const std::uint8_t masked[12] = {40, 255, 40, 255, 40, 255, 200, 0, 200, 0, 200, 0};
    // Rows here are 3 and 6 bytes long. Under GL's default unpack alignment of 4 the second row
    // would be looked for at byte 4 or 8 instead of 3 or 6, and the south half would read the
    // wrong texels.
    const struct {
        TextureFormat format;
        const std::uint8_t* texels;
        Rgba north;
    } cases[] = {
        {TextureFormat::Grey8, grey, {40, 40, 40, 255}},
        {TextureFormat::GreyMask8, masked, {0, 255, 0, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.format));
        Node root("scene");
        topDownScene(root, {0.0f, 0.0f, 0.0f, 1.0f});
        auto map = library_.get("res/mat/continentMatVisNoAlpha")->duplicate("mat1");
        // For the masked case the north row carries mask 255 and turns to the border's green,
        // while the south row carries 0 and keeps its grey of 200. The plain grey case shows its
        // two greys.
        map->setTexture("TextureCol", renderer_->createTexture(3, 2, c.format, c.texels, {false}));
        map->setColor("ColorBorder", {0.0f, 1.0f, 0.0f, 1.0f});
        // A grey picture without a mask is opaque, which reads as an outline everywhere.
        map->setBool("showBorder", c.format == TextureFormat::GreyMask8);
        auto* plate = root.emplaceChild<MeshInstance3D>("plate");
        plate->setMesh(makePlaneMesh({4.0f, 4.0f}));
        plate->setMaterialOverride(map);
        draw(&root, nullptr);
        EXPECT_TRUE(near(pixelAt(80, 45), c.north)) << "north half";
        EXPECT_TRUE(near(pixelAt(80, 75), {200, 200, 200, 255})) << "south half";
    }
}

TEST_P(GlRendererTest, AStretchedSoftEdgeFadesWithoutAHalo) {
    // An opaque texel beside a transparent one, stretched and filtered over a background of
    // the opaque texel's colour: a picture's anti-aliased border (an icon, a flag in its atlas
    // frame) must fade out, whatever colour the transparent texels happen to hold.
    const struct {
        const char* what;
        std::uint8_t opaque;
        std::uint8_t hidden;  // the colour of the transparent texel
    } cases[] = {{"white beside transparent black", 255, 0},
                 {"black beside transparent white", 0, 255}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Node root("scene");
        // With the background equal to the opaque colour, a correct fade is invisible: a * c + (1
        // - a) * c = c at any coverage a. Whatever differs from c along the row is halo.
        const float bg = c.opaque / 255.0f;
        root.emplaceChild<Environment>("environment")->setBackgroundColor({bg, bg, bg, 1.0f});
        // Blending straight colours would show here. Halfway between white and transparent black
        // they filter to 127 at half coverage, which over white gives about 191, some 64 too dark.
        const std::uint8_t edge[8] = {c.opaque, c.opaque, c.opaque, 255,
                                      c.hidden, c.hidden, c.hidden, 0};
        const TextureId soft = renderer_->createTexture(2, 1, TextureFormat::Rgba8, edge, {true});
        DrawList2D canvas;
        const glm::vec2 corners[4] = {{20, 40}, {140, 40}, {140, 60}, {20, 60}};
        canvas.addQuad(soft, corners, {0, 0, 1, 1}, glm::vec4{1.0f});
        draw(&root, &canvas);
        // Scans the full width of the quad, since a halo would be strongest somewhere between the
        // two texels rather than at a known pixel.
        int furthest = 0;
        for (int x = 20; x < 140; ++x)
            furthest = std::max(furthest, std::abs(pixelAt(x, 50).r - c.opaque));
        EXPECT_LE(furthest, 3);
    }
}

// A mipmapped picture drawn far smaller than it is reads its small levels, made on the
// processor: stripes one texel wide must blend to their average, and a colour striped with
// transparency must darken over black, not lighten (levels made from straight texels would
// blend the transparent texels' white in).
TEST_P(GlRendererTest, AMipmappedPictureDrawnSmallShowsTheAverageOfItsTexels) {
    const struct {
        const char* what;
        std::uint8_t odd[4];  // every other column; the rest are opaque black or opaque red
        std::uint8_t even[4];
        Rgba expected;
    } cases[] = {
        {"white and black stripes", {255, 255, 255, 255}, {0, 0, 0, 255}, {128, 128, 128, 255}},
        {"red and transparent white", {255, 255, 255, 0}, {255, 0, 0, 255}, {128, 0, 0, 255}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        constexpr int kSide = 64;
        std::vector<std::uint8_t> stripes(kSide * kSide * 4);
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x)
                std::copy_n(x % 2 ? c.odd : c.even, 4, &stripes[(y * kSide + x) * 4]);
        }
        // Averaging a pair of columns gives (255 + 0 + 1) / 2 = 128 for the stripes. In the second
        // case the transparent white is premultiplied to zero first, so red and coverage both
        // become 128 and green and blue stay 0.
        const TextureId picture = renderer_->createTexture(kSide, kSide, TextureFormat::Rgba8,
                                                           stripes.data(), {true, true});
        Node root("scene");
        root.emplaceChild<Environment>("environment")->setBackgroundColor({0.0f, 0.0f, 0.0f, 1.0f});
        DrawList2D canvas;
        // Eight pixels for 64 texels, so the level that fits is the 8 x 8 one, three halvings
        // down. Reading the full-size level instead would pick up single stripes, not their
        // average.
        const glm::vec2 corners[4] = {{40, 40}, {48, 40}, {48, 48}, {40, 48}};
        canvas.addQuad(picture, corners, {0, 0, 1, 1}, glm::vec4{1.0f});
        draw(&root, &canvas);
        EXPECT_TRUE(near(pixelAt(44, 44), c.expected, 4));
    }
}

// A texture made from its sizes and filled band by band draws the same pixels as the same
// texels made whole, near and far; letting a texture go between frames changes nothing the
// next frame draws.
TEST_P(GlRendererTest, ATextureFilledInBandsDrawsLikeOneMadeWhole) {
    constexpr int kSide = 64;
    std::vector<std::uint8_t> pixels(kSide * kSide * 4);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // Red follows x, green follows y and blue mixes both, so a band put in the wrong row
            // or level changes the picture. Values stay within a byte: the largest is 63 * 4 =
            // 252, and alpha runs from 255 down to 192.
            const std::uint8_t texel[4] = {
                static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4),
                static_cast<std::uint8_t>((x ^ y) * 4), static_cast<std::uint8_t>(255 - x)};
            std::copy_n(texel, 4, &pixels[(y * kSide + x) * 4]);
        }
    }
    const TextureTexels texels = prepareTexels(kSide, kSide, TextureFormat::Rgba8, pixels, true);
    const TextureOptions options{true, true};
    const TextureId whole = renderer_->createTexture(texels, options);
    // Keeps each level's width and height but none of its texels, so the texture made from it has
    // its storage laid out and waits for the bands.
    TextureTexels sizes = texels;
    for (MipLevel& level : sizes.levels)
        level.texels.clear();
    const TextureId banded = renderer_->createTexture(sizes, options);
    for (std::size_t l = 0; l < texels.levels.size(); ++l) {
        const MipLevel& level = texels.levels[l];
        const int top = level.height / 2;  // two bands where the level has two rows or more
        const std::size_t row = static_cast<std::size_t>(level.width) * 4;
        // The 64-row level goes up as rows 0 to 31 and 32 to 63. The last level has one row, so
        // top is 0 and the second call alone carries it.
        if (top > 0)
            renderer_->fillTextureLevel(banded, static_cast<int>(l), 0, top, level.texels.data());
        renderer_->fillTextureLevel(banded, static_cast<int>(l), top, level.height - top,
                                    level.texels.data() + row * top);
    }
    const TextureId other = solidTexture(0, 255, 0);

    Node root("scene");
    root.emplaceChild<Environment>("environment")->setBackgroundColor({0.0f, 0.0f, 0.0f, 1.0f});
    DrawList2D canvas;
    // Magnified, and drawn at an eighth of its size (its smaller levels).
    const glm::vec2 nearWhole[4] = {{0, 0}, {72, 0}, {72, 72}, {0, 72}};
    const glm::vec2 nearBanded[4] = {{80, 0}, {152, 0}, {152, 72}, {80, 72}};
    const glm::vec2 farWhole[4] = {{0, 80}, {8, 80}, {8, 88}, {0, 88}};
    const glm::vec2 farBanded[4] = {{80, 80}, {88, 80}, {88, 88}, {80, 88}};
    const glm::vec2 green[4] = {{0, 100}, {8, 100}, {8, 108}, {0, 108}};
    canvas.addQuad(whole, nearWhole, {0, 0, 1, 1}, glm::vec4{1.0f});
    canvas.addQuad(banded, nearBanded, {0, 0, 1, 1}, glm::vec4{1.0f});
    canvas.addQuad(whole, farWhole, {0, 0, 1, 1}, glm::vec4{1.0f});
    canvas.addQuad(banded, farBanded, {0, 0, 1, 1}, glm::vec4{1.0f});
    canvas.addQuad(other, green, {0, 0, 1, 1}, glm::vec4{1.0f});
    draw(&root, &canvas);
    // Two blank textures would also compare equal. Requiring more than half of the 72 x 72 near
    // quad to be coloured rules that out.
    int coloured = 0;
    for (int y = 0; y < 88; ++y) {
        for (int x = 0; x < 72; ++x) {
            const Rgba a = pixelAt(x, y);
            const Rgba b = pixelAt(x + 80, y);
            ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << x << ", " << y;
            coloured += a.r + a.g + a.b > 0;
        }
    }
    EXPECT_GT(coloured, 72 * 72 / 2);
    EXPECT_TRUE(near(pixelAt(4, 104), {0, 255, 0, 255}));

    // A copy, because the next draw overwrites pixels_.
    const std::vector<std::uint8_t> before = pixels_;
    // The same four quads without the green one, whose texture is about to be destroyed and must
    // not be drawn again.
    DrawList2D rest;
    rest.addQuad(whole, nearWhole, {0, 0, 1, 1}, glm::vec4{1.0f});
    rest.addQuad(banded, nearBanded, {0, 0, 1, 1}, glm::vec4{1.0f});
    rest.addQuad(whole, farWhole, {0, 0, 1, 1}, glm::vec4{1.0f});
    rest.addQuad(banded, farBanded, {0, 0, 1, 1}, glm::vec4{1.0f});
    renderer_->destroyTexture(other);
    draw(&root, &rest);
    for (int y = 0; y < 88; ++y) {
        for (int x = 0; x < 152; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * kWidth + x) * 4;
            // Compares red, green and blue only; the end pointer stops before the alpha byte.
            ASSERT_TRUE(std::equal(&before[i], &before[i] + 3, &pixels_[i])) << x << ", " << y;
        }
    }
    EXPECT_TRUE(near(pixelAt(4, 104), {0, 0, 0, 255}));
}

TEST_P(GlRendererTest, TheRippleFillsADiscInTheControlsOwnUnits) {
    Node root("scene");
    root.emplaceChild<Environment>("environment")->setBackgroundColor({0.0f, 0.0f, 0.0f, 1.0f});
    auto ripple = library_.get("res/shader/roundFillTextureBlend");
    // Set on the library's own material, not a duplicate; the library lives in the fixture, so the
    // change ends with this test. The canvas is given a plain pointer, which means ripple has to
    // stay alive until the last draw.
    ripple->setVec2("centr", {10.0f, 10.0f});
    ripple->setFloat("radius", 6.0f);
    ripple->setColor("Color2", {1.0f, 0.0f, 0.0f, 1.0f});

    DrawList2D canvas;
    const glm::vec2 button[4] = {{40, 40}, {80, 40}, {80, 80}, {40, 80}};
    // The origin and scale turn window pixels into the control's units: (pixel - origin) / scale.
    // Pixel (50, 50) is unit (10, 10), the centre, x = 54 is 4 units out and inside the radius of
    // 6, and x = 58 is 8 units out and past it.
    canvas.setMaterial(ripple.get(), {40.0f, 40.0f}, 1.0f);
    canvas.addQuad(0, button, {0, 0, 1, 1}, {0.0f, 0.0f, 1.0f, 1.0f});
    // The same button two window pixels to a unit (a scaled layout).
    const glm::vec2 scaled[4] = {{100, 40}, {140, 40}, {140, 80}, {100, 80}};
    // At two pixels to a unit the centre moves to 100 + 10 * 2 = 120 and the radius spans 12
    // pixels. The edge is then near x = 132, between the probes at 128 and 134.
    canvas.setMaterial(ripple.get(), {100.0f, 40.0f}, 2.0f);
    canvas.addQuad(0, scaled, {0, 0, 1, 1}, {0.0f, 0.0f, 1.0f, 1.0f});
    canvas.setMaterial(nullptr);

    draw(&root, &canvas);
    EXPECT_TRUE(near(pixelAt(50, 50), {255, 0, 0, 255})) << "at the centre";
    EXPECT_TRUE(near(pixelAt(54, 50), {255, 0, 0, 255})) << "inside the radius";
    EXPECT_TRUE(near(pixelAt(58, 50), {0, 0, 255, 255})) << "past the radius";
    EXPECT_TRUE(near(pixelAt(75, 75), {0, 0, 255, 255})) << "far corner";
    EXPECT_TRUE(near(pixelAt(119, 59), {255, 0, 0, 255})) << "scaled: the centre at (20, 20) px";
    EXPECT_TRUE(near(pixelAt(128, 59), {255, 0, 0, 255})) << "scaled: 4.5 units out";
    EXPECT_TRUE(near(pixelAt(134, 59), {0, 0, 255, 255})) << "scaled: 7.5 units out";
    // The canvas is not rebuilt, so this also checks that the material's values are read when the
    // frame is drawn, not when the quad was added.
    ripple->setFloat("radius", 0.0f);
    draw(&root, &canvas);
    EXPECT_TRUE(near(pixelAt(50, 50), {0, 0, 255, 255})) << "no fill at radius 0";
}

// The suffix names the context in the test's name, so one of them can be picked with a filter such
// as *GlEs30. googletest accepts only letters, digits and underscores there, and the names must
// differ.
INSTANTIATE_TEST_SUITE_P(Contexts, GlRendererTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("GlEs30") : std::string("Gl33Core");
                         });

}  // namespace
}  // namespace engine
