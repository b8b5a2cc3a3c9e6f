#include <map>
#include <string>
#include <vector>

#include "tests/ui/unit/ui_fixture.hpp"

namespace engine::testing {
namespace {

using LabelTest = UiFixture;

TEST_F(LabelTest, WrappedLineCountsForLatinCyrillicAndCjkNames) {
    struct Case {
        const char* text;
        float width;
        std::size_t lines;
    };
    // At the 20-unit test font "Central African " is 139 units wide and "Republic" 81,
    // "Босния и " 89 and "Герцеговина" 125, "Центральноафриканская" 248; ideographs are 20.
    const std::vector<Case> cases = {
        {"Chad", 300.0f, 1},
        {"Central African Republic", 300.0f, 1},
        {"Central African Republic", 200.0f, 2},
        {"Central African Republic", 100.0f, 3},
        {"Чад", 300.0f, 1},
        {"Босния и Герцеговина", 300.0f, 1},
        {"Босния и Герцеговина", 130.0f, 2},
        {"Центральноафриканская Республика", 300.0f, 2},
        {"Центральноафриканская Республика", 150.0f, 3},  // the long word is cut
        {"中国", 300.0f, 1},
        {"中华人民共和国", 139.0f, 2},
        {"中华人民共和国", 60.0f, 3},
        {"大韩民国", 40.0f, 2},
    };
    auto* label = add<Label>(root, "label");
    label->setAutowrap(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        label->setText(c.text);
        label->setRect({{0.0f, 0.0f}, {c.width, 10.0f}});
        ui.layout();
        EXPECT_EQ(label->lineCount(), c.lines);
    }
    // Without autowrap only newlines break.
    label->setAutowrap(false);
    label->setText("Central African Republic");
    EXPECT_EQ(label->lineCount(), 1u);
    label->setText("Central African\nRepublic");
    EXPECT_EQ(label->lineCount(), 2u);
}

TEST_F(LabelTest, VisibleLinesFollowHeightSpacingAndTheLimit) {
    auto* label = add<Label>(root, "label", "a\nb\nc\nd\ne");
    label->setClipText(true);  // else the label is never shorter than its lines
    ui.layout();
    const float line = font->lineHeight();
    struct Case {
        float height;
        float spacing;
        int maxLines;
        std::size_t visible;
    };
    const std::vector<Case> cases = {
        {line * 2.0f, 0.0f, -1, 2},          {line * 2.0f - 0.5f, 0.0f, -1, 1},
        {line * 3.0f - 12.0f, -6.0f, -1, 3},  // tighter lines fit more
        {line * 2.0f + 1.0f, 10.0f, -1, 1},   // wider ones fewer
        {line * 9.0f, 0.0f, -1, 5},           // never more than there are
        {line * 9.0f, 0.0f, 2, 2},           {line * 0.5f, 0.0f, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.height << " " << c.spacing << " " << c.maxLines);
        label->setSize({200.0f, c.height});
        label->setLineSpacing(c.spacing);
        label->setMaxLinesVisible(c.maxLines);
        EXPECT_EQ(label->visibleLineCount(), c.visible);
    }
}

TEST_F(LabelTest, APrivateFontCopyChangesOnlyItsLabel) {
    auto* fitted = add<Label>(root, "fitted", "Bosnia and Herzegovina");
    auto* other = add<Label>(root, "other", "Bosnia and Herzegovina");
    for (Label* l : {fitted, other}) {
        l->setAutowrap(true);
        l->setRect({{0.0f, 0.0f}, {170.0f, 100.0f}});
    }
    ui.layout();
    ASSERT_EQ(fitted->lineCount(), 2u);

    // Shrink as the settings screen does: from 20 down by 2 while the text overflows.
    auto own = font->copy();
    fitted->setFont(own);
    fitted->setClipText(true);
    fitted->setSize({170.0f, 30.0f});  // room for one line
    std::vector<float> tried;
    float size = 20.0f;
    own->setSize(size);
    while (fitted->lineCount() > fitted->visibleLineCount()) {
        tried.push_back(size);
        size -= 2.0f;
        if (size <= 12.0f) {
            break;
        }
        own->setSize(size);  // the label follows a change of the font it holds
    }
    // One line at last at 14 (the name is 228 units wide at 20).
    EXPECT_EQ(tried, (std::vector<float>{20.0f, 18.0f, 16.0f}));
    EXPECT_EQ(own->size(), 14.0f);
    EXPECT_EQ(fitted->lineCount(), 1u);
    EXPECT_EQ(other->lineCount(), 2u);
    EXPECT_EQ(font->size(), 20.0f);

    // Extra bottom spacing makes every line shorter, so more of them fit; the last line's
    // descenders (the "g" of "Herzegovina"), which the shorter box no longer holds, still need
    // their room below it: at most the 10 units taken off.
    auto tight = font->copy();
    tight->setExtraBottomSpacing(-10.0f);
    other->setFont(tight);
    other->setClipText(true);
    other->setSize({170.0f, 2.0f * (font->lineHeight() - 10.0f) + 10.0f});
    EXPECT_EQ(other->visibleLineCount(), 2u);
    other->setFont(font);
    EXPECT_EQ(other->visibleLineCount(), 1u);
}

TEST_F(LabelTest, CatalogueKeysShowTheirTranslationAndALanguageChangeLaysOutAgain) {
    std::map<std::string, std::string> german = {
        {"Central African Republic", "Zentralafrikanische Republik"}};
    std::map<std::string, std::string> japanese = {
        {"Central African Republic", "中央アフリカ共和国"}};
    auto* label = add<Label>(root, "label", "Central African Republic");
    auto* plain = add<Label>(root, "plain", "Central African Republic");
    plain->setTranslate(false);
    label->setAutowrap(true);
    label->setRect({{0.0f, 0.0f}, {250.0f, 100.0f}});
    ui.layout();
    EXPECT_EQ(label->shownText(), "Central African Republic");
    ui.setTranslator([&](const std::string& key) {
        auto it = german.find(key);
        return it == german.end() ? key : it->second;
    });
    EXPECT_EQ(label->shownText(), "Zentralafrikanische Republik");
    EXPECT_EQ(plain->shownText(), "Central African Republic");
    const std::size_t germanLines = label->lineCount();
    EXPECT_EQ(germanLines, 2u);
    label->setSize({60.0f, 100.0f});
    ui.setTranslator([&](const std::string& key) {
        auto it = japanese.find(key);
        return it == japanese.end() ? key : it->second;
    });
    EXPECT_EQ(label->lineCount(), 3u);  // nine characters, three to a line of 60 units
    label->setText("Chad");             // not in the catalogue: shown as it is
    EXPECT_EQ(label->shownText(), "Chad");
}

TEST_F(LabelTest, MinimumSizeAndAlignedDrawing) {
    auto* label = add<Label>(root, "label", "Mali\nNiger");
    ui.layout();
    const float width = TextLayout::measureLine(*font, "Niger");
    EXPECT_NEAR(label->combinedMinimumSize().x, std::ceil(width), 1e-3f);
    EXPECT_NEAR(label->combinedMinimumSize().y, 2.0f * font->lineHeight(), 1e-3f);
    label->setLineSpacing(-4.0f);
    EXPECT_NEAR(label->combinedMinimumSize().y, 2.0f * font->lineHeight() - 4.0f, 1e-3f);
    label->setAutowrap(true);
    EXPECT_FLOAT_EQ(label->combinedMinimumSize().x, 1.0f);

    // Centred in a wide label, the glyph quads of "Mali" start about half the spare width in.
    label->setAutowrap(false);
    label->setText("Mali");
    label->setHorizontalAlignment(HorizontalAlignment::Center);
    label->setRect({{0.0f, 0.0f}, {400.0f, 40.0f}});
    ui.layout();
    DrawList2D list;
    ui.draw(list);
    ASSERT_EQ(list.vertices().size(), 16u);  // four glyphs
    const float spare = 400.0f - TextLayout::measureLine(*font, "Mali");
    EXPECT_NEAR(list.vertices()[0].position.x, spare * 0.5f, 3.0f);
    EXPECT_TRUE(list.commands()[0].textureIsAlphaMask);
}

}  // namespace
}  // namespace engine::testing
