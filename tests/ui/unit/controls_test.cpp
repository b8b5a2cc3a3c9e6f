#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/null/null_renderer.hpp"
#include "tests/ui/unit/ui_fixture.hpp"

namespace engine::testing {
namespace {

using ControlsTest = UiFixture;

TEST_F(ControlsTest, LineEditReportsEveryChangeAndAsksForTextInputWhileFocused) {
    auto* field = add<LineEdit>(root, "search");
    field->setRect({{0.0f, 0.0f}, {300.0f, 44.0f}});
    field->setMaxLength(6);
    std::vector<std::string> changes;
    std::vector<bool> wanted;
    field->textChanged.connect([&](const std::string& t) { changes.push_back(t); });
    ui.textInputWanted.connect([&](bool on) { wanted.push_back(on); });
    ui.layout();

    EXPECT_FALSE(ui.textInput({"x"}));  // nothing focused yet
    EXPECT_TRUE(press({10, 10}));
    release({10, 10});
    EXPECT_TRUE(field->hasFocus());
    ui.textInput({"Ch"});
    ui.textInput({"ä"});
    ui.key({KeyEvent::Key::Backspace});  // removes the whole two-byte character
    ui.textInput({"ad\n"});              // the newline is dropped
    ui.textInput({"ian"});               // only two more characters fit
    ui.key({KeyEvent::Key::Home});
    ui.key({KeyEvent::Key::Delete});
    ui.textInput({std::string("\xff\xfe")});  // broken UTF-8 is not inserted
    EXPECT_EQ(changes, (std::vector<std::string>{"Ch", "Chä", "Ch", "Chad", "Chadia", "hadia"}));
    EXPECT_EQ(field->text(), "hadia");

    field->setText("Niger");
    EXPECT_EQ(changes.back(), "Niger");
    EXPECT_EQ(field->caret(), 5u);

    // A press elsewhere takes the focus away and the keyboard with it.
    EXPECT_FALSE(press({500, 300}));
    release({500, 300});
    EXPECT_FALSE(field->hasFocus());
    EXPECT_EQ(wanted, (std::vector<bool>{true, false}));
    EXPECT_FALSE(ui.textInput({"z"}));

    // A focused field that is hidden stops asking for text input.
    press({10, 10});
    field->setVisible(false);
    ui.update(0.016);
    EXPECT_EQ(wanted, (std::vector<bool>{true, false, true, false}));
}

TEST_F(ControlsTest, SliderFollowsThePointerInStepsAndReportsTheDrag) {
    auto* slider = add<Slider>(root, "volume");
    slider->setRect({{0.0f, 0.0f}, {228.0f, 44.0f}});  // the grabber's centre runs from 14 to 214
    slider->setRange(0.0, 100.0);
    slider->setStep(10.0);
    std::vector<double> values;
    std::vector<std::string> drags;
    slider->valueChanged.connect([&](double v) { values.push_back(v); });
    slider->dragStarted.connect([&] { drags.push_back("start"); });
    slider->dragEnded.connect(
        [&](bool changed) { drags.push_back(changed ? "end changed" : "end"); });
    ui.layout();

    press({114, 22});  // the middle
    move({150, 22});   // 68 %: snaps to 70
    move({400, 22});   // past the end: the maximum
    release({400, 22});
    EXPECT_EQ(values, (std::vector<double>{50.0, 70.0, 100.0}));
    EXPECT_EQ(drags, (std::vector<std::string>{"start", "end changed"}));

    slider->setValue(-5.0);
    EXPECT_EQ(slider->value(), 0.0);
    slider->setValue(33.0);
    EXPECT_EQ(slider->value(), 30.0);

    auto* vertical = add<Slider>(root, "zoom", Slider::Orientation::Vertical);
    vertical->setRect({{300.0f, 0.0f}, {44.0f, 228.0f}});
    vertical->setStep(0.0);
    ui.layout();
    press({322, 214});  // the bottom end is the minimum
    EXPECT_DOUBLE_EQ(vertical->value(), 0.0);
    move({322, 64});
    EXPECT_DOUBLE_EQ(vertical->value(), 75.0);
    release({322, 64});
}

TEST_F(ControlsTest, CheckButtonTogglesOnEachPress) {
    auto* check = add<CheckButton>(root, "ads", "Ads");
    check->setRect({{0.0f, 0.0f}, {200.0f, 44.0f}});
    std::vector<bool> states;
    check->toggled.connect([&](bool on) { states.push_back(on); });
    ui.layout();
    for (int i = 0; i < 3; ++i) {
        press({100, 20});
        release({100, 20});
    }
    check->setPressed(false);
    check->setPressed(false);  // no change, no signal
    EXPECT_EQ(states, (std::vector<bool>{true, false, true, false}));
}

TEST_F(ControlsTest, PicturesShowTheirAtlasRegionStretchedAsAsked) {
    ui.setTextureLookup([](const std::string& path) {
        return path == "img/flags.png" ? UiTexture{7, {400.0f, 200.0f}} : UiTexture{};
    });
    auto* flag = add<TextureRect>(root, "flag");
    flag->setTexturePath("img/flags.png");
    flag->setRegion({{100.0f, 50.0f}, {60.0f, 30.0f}});
    flag->setStretch(TextureRect::Stretch::KeepAspectCentered);
    flag->setRect({{0.0f, 0.0f}, {120.0f, 120.0f}});
    auto* missing = add<TextureRect>(root, "missing");
    missing->setTexturePath("img/none.png");
    missing->setRect({{0.0f, 0.0f}, {50.0f, 50.0f}});
    ui.layout();
    EXPECT_EQ(flag->drawnRect(), (Rect2{{0.0f, 30.0f}, {120.0f, 60.0f}}));

    DrawList2D list;
    ui.draw(list);
    ASSERT_EQ(list.vertices().size(), 4u);  // the missing picture draws nothing
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands()[0].texture, 7u);
    EXPECT_EQ(list.vertices()[0].uv, (glm::vec2{0.25f, 0.25f}));
    EXPECT_EQ(list.vertices()[2].uv, (glm::vec2{0.4f, 0.4f}));
    EXPECT_EQ(list.vertices()[2].position, (glm::vec2{120.0f, 90.0f}));

    // Without expand the region's own size is the minimum, in a box or not.
    flag->setExpand(false);
    EXPECT_EQ(flag->combinedMinimumSize(), (glm::vec2{60.0f, 30.0f}));

    // Tiled: whole tiles and a cut last one, with its texture coordinates cut to match.
    flag->setStretch(TextureRect::Stretch::Tile);
    flag->setRect({{0.0f, 0.0f}, {150.0f, 30.0f}});
    list.clear();
    ui.draw(list);
    ASSERT_EQ(list.vertices().size(), 12u);
    EXPECT_FLOAT_EQ(list.vertices()[9].uv.x, 0.25f + 0.15f * 0.5f);
}

// Pictures no control in the tree shows are let go; the shown ones keep their ids, and a
// control that comes back into the tree looks its picture up again rather than drawing an id
// that is gone.
TEST_F(ControlsTest, PicturesNoControlShowsAreLetGoAndLookedUpAgainWhenShown) {
    TextureId nextId = 10;
    std::vector<std::string> looked;
    std::vector<std::string> released;
    ui.setTextureLookup([&](const std::string& path) {
        looked.push_back(path);
        return path == "img/none.png" ? UiTexture{} : UiTexture{nextId++, {8.0f, 8.0f}};
    });
    ui.setTextureRelease([&](const std::string& path) { released.push_back(path); });
    auto* kept = add<TextureRect>(root, "kept");
    kept->setTexturePath("img/atlas.png");
    auto* frame = add<NinePatchRect>(root, "frame");
    frame->setTexturePath("img/frame.png");
    frame->setRect({{0.0f, 0.0f}, {20.0f, 20.0f}});
    auto* gone = add<TextureRect>(root, "gone");
    gone->setTexturePath("img/card.png");
    add<TextureRect>(root, "missing")->setTexturePath("img/none.png");
    DrawList2D list;
    ui.draw(list);
    const TextureId keptId = kept->texture();
    const TextureId goneId = gone->texture();
    const std::uint64_t revision = ui.textureRevision();

    std::unique_ptr<Node> detached = root.detachChild(gone);
    ui.releaseUnshownTextures();
    // A path that found nothing is not let go (nor looked up again and reported anew).
    EXPECT_EQ(released, (std::vector<std::string>{"img/card.png"}));
    EXPECT_NE(ui.textureRevision(), revision);
    EXPECT_EQ(kept->texture(), keptId);
    list.clear();
    ui.draw(list);
    EXPECT_EQ(std::count(looked.begin(), looked.end(), "img/frame.png"), 1);
    EXPECT_EQ(std::count(looked.begin(), looked.end(), "img/none.png"), 1);

    root.addChild(std::move(detached));
    const TextureId again = gone->texture();
    EXPECT_NE(again, goneId);
    EXPECT_NE(again, 0u);
    EXPECT_EQ(std::count(looked.begin(), looked.end(), "img/card.png"), 2);
    EXPECT_EQ(std::count(looked.begin(), looked.end(), "img/atlas.png"), 1);

    released.clear();
    ui.releaseUnshownTextures();  // everything is shown
    EXPECT_TRUE(released.empty());
}

TEST_F(ControlsTest, NinePatchKeepsItsCornersAtTheirSize) {
    auto* frame = add<NinePatchRect>(root, "frame");
    frame->setTexture(3, {30.0f, 30.0f});
    frame->setPatchMargins({10.0f, 10.0f, 10.0f, 10.0f});
    frame->setRect({{0.0f, 0.0f}, {200.0f, 100.0f}});
    ui.layout();
    DrawList2D list;
    ui.draw(list);
    ASSERT_EQ(list.vertices().size(), 36u);
    // The bottom-right corner: 10 × 10 units showing the last third of the texture.
    const Vertex2D* corner = &list.vertices()[32];
    EXPECT_EQ(corner[0].position, (glm::vec2{190.0f, 90.0f}));
    EXPECT_EQ(corner[2].position, (glm::vec2{200.0f, 100.0f}));
    EXPECT_NEAR(corner[0].uv.x, 2.0f / 3.0f, 1e-6f);
    EXPECT_EQ(frame->combinedMinimumSize(), (glm::vec2{20.0f, 20.0f}));
}

TEST_F(ControlsTest, TextAndCardsDrawWithTexturesTheRendererHolds) {
    NullRenderer renderer;
    RendererTextureHost host(renderer);
    ui.setTextureHost(&host);
    auto* card = add<Panel>(root, "card");
    card->setRect({{0.0f, 0.0f}, {200.0f, 100.0f}});
    auto* label = add<Label>(*card, "label", "Chad 中国");
    label->setRect({{10.0f, 10.0f}, {180.0f, 40.0f}});
    ui.layout();
    DrawList2D list;
    ui.draw(list);
    bool sawGlyphs = false;
    for (const DrawList2D::Command& c : list.commands()) {
        ASSERT_TRUE(renderer.hasTexture(c.texture));
        EXPECT_EQ(renderer.textureFormat(c.texture), TextureFormat::R8);
        EXPECT_TRUE(c.textureIsAlphaMask);
        sawGlyphs = sawGlyphs || c.texture == ui.glyphAtlas().pageTexture(0);
    }
    EXPECT_TRUE(sawGlyphs);
    // The glyphs' pixels were sent once drawing was done.
    const std::size_t sent = renderer.textureBytesReceived();
    EXPECT_GT(sent, 0u);
    list.clear();
    ui.draw(list);
    EXPECT_EQ(renderer.textureBytesReceived(), sent);
    ui.setTextureHost(nullptr);
    EXPECT_EQ(renderer.textureCount(), 0u);
}

}  // namespace
}  // namespace engine::testing
