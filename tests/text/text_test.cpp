#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/text/text.hpp"

namespace engine {
namespace {

const std::string kFonts = std::string(ATLASTAP_TEST_FIXTURES) + "/fonts/";

class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        latin_ = FontFace::fromFile(kFonts + "NotoSans-Subset.ttf");
        cjk_ = FontFace::fromFile(kFonts + "NotoSansCJK-Subset.otf");
        ASSERT_TRUE(latin_ && cjk_);
    }
    Font font(float size) const { return Font({latin_, cjk_}, size); }

    static std::vector<std::string> lineTexts(const TextLayout& layout, std::string_view text) {
        std::vector<std::string> out;
        for (const TextLine& line : layout.lines()) {
            out.emplace_back(text.substr(line.byteBegin, line.byteEnd - line.byteBegin));
        }
        return out;
    }

    std::shared_ptr<FontFace> latin_;
    std::shared_ptr<FontFace> cjk_;
};

TEST_F(TextTest, WrapsLatinCyrillicAndCjkAtTheRightPlaces) {
    struct Case {
        const char* text;
        const char* fitsOnFirstLine;  // the wrap width is this part's width
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"Bosnia and Herzegovina", "Bosnia and Herzegovin", {"Bosnia and ", "Herzegovina"}},
        {"Bosnia and Herzegovina", "Herzegovina", {"Bosnia and ", "Herzegovina"}},
        {"Central African Republic", "Republic", {"Central ", "African ", "Republic"}},
        {"Босния и Герцеговина", "Герцеговина", {"Босния и ", "Герцеговина"}},
        {"Центральноафриканская Республика",
         "Центральноафриканская",
         {"Центральноафриканская ", "Республика"}},
        // CJK breaks between any two characters...
        // (the last line takes one more from the line before rather than hold one alone)...
        {"日本語の文章を折り返す", "日本語の文", {"日本語の文", "章を折り", "返す"}},
        // (further back where the one before may not start a line)...
        {"東京「中国」を", "東京「中国」", {"東京「中", "国」を"}},
        // ...never puts closing punctuation at the start of a line: "す" goes down with "。".
        {"テストです。", "テストです", {"テストで", "す。"}},
        // ...nor opening punctuation at the end of one.
        {"東京「中国」", "東京「", {"東京", "「中", "国」"}},
        // Latin inside CJK text is a word of its own.
        {"北京 Beijing 東京", "北京 Bei", {"北京 ", "Beijing ", "東京"}},
    };
    const Font f = font(20.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const float width = TextLayout::measureLine(f, c.fitsOnFirstLine);
        TextLayout layout;
        layout.build(f, c.text, width);
        EXPECT_EQ(lineTexts(layout, c.text), c.lines);
        EXPECT_EQ(layout.lineCount(), c.lines.size());
        for (const TextLine& line : layout.lines()) {
            EXPECT_LE(line.width, width + 1e-3f);
        }
        // Every character has a real glyph in one of the faces (none falls back to the box).
        for (const PositionedGlyph& g : layout.glyphs()) {
            EXPECT_NE(g.glyph, 0u);
        }
    }
}

TEST_F(TextTest, WordWiderThanTheLineIsCutBetweenCharacters) {
    const Font f = font(20.0f);
    const std::string text = "Llanfairpwllgwyngyll";
    const float width = TextLayout::measureLine(f, "Llanfair");
    TextLayout layout;
    layout.build(f, text, width);
    ASSERT_GE(layout.lineCount(), 3u);
    std::string joined;
    for (const std::string& part : lineTexts(layout, text)) {
        joined += part;
    }
    EXPECT_EQ(joined, text);
    for (const TextLine& line : layout.lines()) {
        EXPECT_LE(line.width, width + 1e-3f);
        EXPECT_GT(line.glyphCount, 0u);
    }
}

TEST_F(TextTest, NewlinesAndEmptyTextCountLines) {
    struct Case {
        const char* text;
        float width;
        std::size_t lines;
    };
    const std::vector<Case> cases = {
        {"", 0.0f, 1},
        {"Chad", 0.0f, 1},
        {"Chad\nNiger", 0.0f, 2},
        {"Chad\n", 0.0f, 2},
        {"a\n\nb", 0.0f, 3},
        {"Chad Niger Mali", 0.0f, 1},          // no wrap width: only newlines break
        {"Chad Niger Mali\nSudan", 1.0f, 18},  // one letter a line; spaces hang
    };
    const Font f = font(18.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextLayout layout;
        layout.build(f, c.text, c.width);
        EXPECT_EQ(layout.lineCount(), c.lines);
    }
}

TEST_F(TextTest, SpacesAtTheEndOfALineNeitherWrapNorCountInItsWidth) {
    const Font f = font(20.0f);
    const float word = TextLayout::measureLine(f, "Mali");
    TextLayout layout;
    layout.build(f, "Mali      ", word);
    EXPECT_EQ(layout.lineCount(), 1u);
    EXPECT_NEAR(layout.lines()[0].width, word, 1e-3f);
}

TEST_F(TextTest, CharactersMissingFromTheMainFaceComeFromTheNextOne) {
    const Font f = font(20.0f);
    TextLayout layout;
    layout.build(f, "A中", 0.0f);
    ASSERT_EQ(layout.glyphs().size(), 2u);
    EXPECT_EQ(layout.glyphs()[0].face, 0);
    EXPECT_EQ(layout.glyphs()[1].face, 1);
    EXPECT_NE(layout.glyphs()[1].glyph, 0u);
    EXPECT_GT(layout.glyphs()[1].x, 0.0f);
}

TEST_F(TextTest, ShapingAppliesKerning) {
    const Font f = font(40.0f);
    EXPECT_LT(TextLayout::measureLine(f, "AV"),
              TextLayout::measureLine(f, "A") + TextLayout::measureLine(f, "V") - 0.5f);
}

TEST_F(TextTest, LineHeightsSpacingAndVisibleLines) {
    Font f = font(38.0f);
    const float plain = f.lineHeight();
    EXPECT_NEAR(plain, f.ascent() + f.descent(), 1e-4f);
    f.setExtraBottomSpacing(-22.0f);
    EXPECT_NEAR(f.lineHeight(), plain - 22.0f, 1e-4f);
    // Lines far enough apart that their letters stay clear of each other (the next test
    // tightens them further).
    f.setExtraBottomSpacing(-4.0f);

    TextLayout layout;
    layout.build(f, "a\nb\nc", 0.0f);
    const float h = f.lineHeight();
    struct Case {
        std::size_t lines;
        float spacing;
        float height;
    };
    for (const Case& c : std::vector<Case>{
             {1, -6.0f, h}, {2, -6.0f, 2 * h - 6.0f}, {3, 4.0f, 3 * h + 8.0f}, {0, 4.0f, 0.0f}}) {
        SCOPED_TRACE(c.lines);
        EXPECT_NEAR(layout.heightForLines(c.lines, c.spacing), c.height, 1e-3f);
        EXPECT_EQ(layout.linesFitting(c.height, c.spacing), c.lines);
        if (c.lines > 0) {
            EXPECT_EQ(layout.linesFitting(c.height - 0.5f, c.spacing), c.lines - 1);
        }
    }
}

TEST_F(TextTest, NegativeSpacingNeverLetsTheLettersOfTwoLinesOverlap) {
    // The name banner's three-line setting: 16 with bottom -10, which would put the capitals
    // of "Congo" into the descenders of "Republic".
    Font f = font(16.0f);
    f.setExtraBottomSpacing(-10.0f);
    const std::string text = "Democratic Republic of the Congo";
    TextLayout layout;
    layout.build(f, text, TextLayout::measureLine(f, "Democratic Republic of the"));
    ASSERT_EQ(lineTexts(layout, text),
              (std::vector<std::string>{"Democratic Republic of the ", "Congo"}));
    const TextLine& first = layout.lines()[0];
    const TextLine& second = layout.lines()[1];
    EXPECT_GT(first.inkBelow, 2.0f);   // the descender of "p"
    EXPECT_GT(second.inkAbove, 10.0f);  // the capital "C"
    for (const float spacing : {0.0f, -6.0f}) {
        SCOPED_TRACE(spacing);
        const float step = layout.lineStep(spacing);
        EXPECT_GT(step, f.lineHeight() + spacing);
        EXPECT_GE(step - first.inkBelow - second.inkAbove, 0.05f * 16.0f - 1e-3f);
        // The text is as tall as its ink: at -10 the box ends above the baseline, and the "g"
        // of "Congo" reaches below it.
        const float overhang = second.inkBelow - (f.lineHeight() - layout.ascent());
        EXPECT_GT(overhang, 5.0f);
        const float height = f.lineHeight() + step + overhang;
        EXPECT_NEAR(layout.heightForLines(2, spacing), height, 1e-3f);
        EXPECT_EQ(layout.linesFitting(height, spacing), 2u);
        EXPECT_EQ(layout.linesFitting(height - 0.5f, spacing), 1u);
    }
    // Where the letters leave room, the spacing tightens the lines as asked.
    f.setExtraBottomSpacing(0.0f);
    layout.build(f, "ace\nmow", 0.0f);
    EXPECT_NEAR(layout.lineStep(-4.0f), f.lineHeight() - 4.0f, 1e-4f);
}

TEST_F(TextTest, AWordTooWideForItsLineBreaksAtAHyphenationPointWithAHyphen) {
    Hyphenation hyphenation({std::string(Hyphenation::kSystemFolder)});
    const Hyphenator* ru = hyphenation.forLanguage("ru");
    ASSERT_NE(ru, nullptr) << "Debian's hyphen-ru is needed (scripts/deps)";
    const Font f = font(20.0f);
    struct Case {
        const char* language;
        const char* text;
        const char* width;  // the line is this part's width
        std::vector<std::string> lines;
    };
    for (const Case& c : std::vector<Case>{
             {"ru", "Центральноафриканская Республика", "Центральноаф",
              {"Центрально", "африканская ", "Республика"}},
             {"de", "Zentralafrikanische Republik", "Zentralafri-",
              {"Zentralafri", "kanische ", "Republik"}},
             // A compound's own hyphen is a break between words, and needs no patterns.
             {"ru", "Гвинея-Бисау", "Гвинея-Би", {"Гвинея-", "Бисау"}},
             // Japanese has no patterns: a katakana word breaks between characters.
             {"ja", "サウスジョージア", "サウスジョー", {"サウスジョー", "ジア"}},
         }) {
        SCOPED_TRACE(c.text);
        const float width = TextLayout::measureLine(f, c.width);
        TextLayout layout;
        layout.build(f, c.text, width, hyphenation.forLanguage(c.language));
        EXPECT_EQ(lineTexts(layout, c.text), c.lines);
        for (const TextLine& line : layout.lines()) {
            EXPECT_LE(line.width, width + 1e-3f);
            EXPECT_FALSE(line.cutInWord);
        }
        const bool hyphenated = layout.lines()[0].hyphenated;
        EXPECT_EQ(layout.wordsBroken(), hyphenated ? 1u : 0u);
        if (hyphenated) {
            // The hyphen is drawn: the line's last glyph is the face's "-".
            const TextLine& line = layout.lines()[0];
            EXPECT_EQ(layout.glyphs()[line.firstGlyph + line.glyphCount - 1].glyph,
                      latin_->glyphFor(U'-'));
        }
    }
    // Without patterns, or without a point that fits, the word is cut between letters.
    const std::string word = "Центральноафриканская";
    const float narrow = TextLayout::measureLine(f, "Центр");
    for (const Hyphenator* h : {static_cast<const Hyphenator*>(nullptr), ru}) {
        TextLayout layout;
        layout.build(f, word, h ? TextLayout::measureLine(f, "Це") : narrow, h);
        EXPECT_TRUE(layout.lines()[0].cutInWord);
        EXPECT_GE(layout.wordsBroken(), 1u);
    }
    // Finnish has no Debian patterns: none, with a message, and no second look.
    EXPECT_EQ(hyphenation.forLanguage("fi"), nullptr);
    EXPECT_EQ(hyphenation.forLanguage("zh"), nullptr);
}

TEST_F(TextTest, FontCopyKeepsTheOriginalUnchanged) {
    auto shared = std::make_shared<Font>(font(30.0f));
    auto own = shared->copy();
    own->setSize(20.0f);
    own->setExtraBottomSpacing(-10.0f);
    EXPECT_EQ(shared->size(), 30.0f);
    EXPECT_EQ(shared->extraBottomSpacing(), 0.0f);
    EXPECT_EQ(own->faces(), shared->faces());
    EXPECT_NE(own->revision(), shared->revision());
    EXPECT_LT(TextLayout::measureLine(*own, "Chad"), TextLayout::measureLine(*shared, "Chad"));
}

TEST(FontFaceTest, BytesThatAreNotAFontGiveNullAndAMessage) {
    std::vector<std::string> messages;
    LogCapture capture(
        [&](LogLevel, std::string_view, std::string_view m) { messages.emplace_back(m); });
    EXPECT_EQ(FontFace::fromBytes({'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'}, "junk"),
              nullptr);
    EXPECT_EQ(FontFace::fromBytes({}, "empty"), nullptr);
    EXPECT_EQ(FontFace::fromFile(kFonts + "missing.ttf"), nullptr);
    EXPECT_EQ(messages.size(), 3u);
}

class FakeHost : public AlphaTextureHost {
public:
    TextureId createAlphaTexture(int w, int h) override {
        created.push_back({w, h});
        return static_cast<TextureId>(100 + created.size());
    }
    void updateAlphaTexture(TextureId id, int x, int y, int w, int h, const std::uint8_t* pixels,
                            int stride) override {
        updates.push_back({id, x, y, w, h});
        std::size_t inked = 0;
        for (int row = 0; row < h; ++row) {
            for (int col = 0; col < w; ++col) {
                inked += pixels[static_cast<std::ptrdiff_t>(row) * stride + col] != 0;
            }
        }
        inkedTexels += inked;
    }
    void destroyTexture(TextureId id) override { destroyed.push_back(id); }

    struct Update {
        TextureId id;
        int x, y, w, h;
    };
    std::vector<std::pair<int, int>> created;
    std::vector<Update> updates;
    std::vector<TextureId> destroyed;
    std::size_t inkedTexels = 0;
};

TEST_F(TextTest, AtlasRasterisesEachGlyphOnceAndUploadsItsRows) {
    FakeHost host;
    TextureId page0 = 0;
    {
        GlyphAtlas atlas(256);
        atlas.setTextureHost(&host);
        const std::uint32_t a = latin_->glyphFor(U'A');
        const std::uint32_t space = latin_->glyphFor(U' ');
        const AtlasGlyph& first = atlas.glyph(*latin_, a, 24.0f);
        const AtlasGlyph& again = atlas.glyph(*latin_, a, 24.1f);  // the same quarter pixel
        const AtlasGlyph& bigger = atlas.glyph(*latin_, a, 48.0f);
        EXPECT_EQ(&first, &again);
        EXPECT_FALSE(first.empty);
        EXPECT_GT(bigger.size.y, first.size.y * 1.8f);
        EXPECT_NE(first.uv, bigger.uv);
        EXPECT_TRUE(atlas.glyph(*latin_, space, 24.0f).empty);
        // The capital stands on the baseline: its bitmap starts above the pen.
        EXPECT_LT(first.offset.y, -10.0f);

        ASSERT_EQ(atlas.pageCount(), 1u);
        page0 = atlas.pageTexture(0);
        EXPECT_EQ(host.created.size(), 1u);
        EXPECT_NE(page0, 0u);
        EXPECT_TRUE(host.updates.empty());
        atlas.flush();
        ASSERT_EQ(host.updates.size(), 1u);
        EXPECT_EQ(host.updates[0].id, page0);
        EXPECT_GE(host.updates[0].h, static_cast<int>(bigger.size.y));
        EXPECT_GT(host.inkedTexels, 100u);
        atlas.flush();
        EXPECT_EQ(host.updates.size(), 1u);  // nothing new, nothing sent
    }
    EXPECT_EQ(host.destroyed, std::vector<TextureId>{page0});
}

TEST_F(TextTest, AtlasOpensANewPageWhenOneIsFull) {
    GlyphAtlas atlas(64);
    const std::uint32_t glyphs[] = {latin_->glyphFor(U'W'), latin_->glyphFor(U'M'),
                                    latin_->glyphFor(U'Q'), latin_->glyphFor(U'B')};
    for (std::uint32_t g : glyphs) {
        const AtlasGlyph& entry = atlas.glyph(*latin_, g, 40.0f);
        EXPECT_FALSE(entry.empty);
    }
    EXPECT_GE(atlas.pageCount(), 2u);
    // Nothing on a page overlaps: each glyph's texels sit where its uv says.
    const AtlasGlyph& w = atlas.glyph(*latin_, glyphs[0], 40.0f);
    const AtlasGlyph& b = atlas.glyph(*latin_, glyphs[3], 40.0f);
    if (w.page == b.page) {
        EXPECT_TRUE(w.uv.z <= b.uv.x || b.uv.z <= w.uv.x || w.uv.w <= b.uv.y || b.uv.w <= w.uv.y);
    }
}

// A window resized through many sizes needs bitmaps at each: the atlas holds at most its budget
// of pages from one frame to the next, and what a frame draws after starting over is whole.
TEST_F(TextTest, AtlasStartsOverAtTheNextFrameOnceOverItsBudget) {
    FakeHost host;
    GlyphAtlas atlas(128, 2);
    atlas.setTextureHost(&host);
    const std::uint32_t a = latin_->glyphFor(U'A');
    std::size_t most = 0;
    for (int frame = 0; frame < 200; ++frame) {
        atlas.beginFrame();
        most = std::max(most, atlas.pageCount());
        // A frame draws the glyph at its own size, as after a resize.
        const AtlasGlyph& g = atlas.glyph(*latin_, a, 20.0f + static_cast<float>(frame % 90));
        ASSERT_FALSE(g.empty);
        atlas.flush();
    }
    EXPECT_LE(most, 3u);  // the budget, and the page a frame opened beyond it
    // Every page texture made was given back, but those in use.
    EXPECT_EQ(host.created.size() - host.destroyed.size(), atlas.pageCount());

    // After starting over the first page is uploaded whole again, with the new glyph on it.
    for (int size = 20; atlas.pageCount() <= 2 && size < 120; ++size)
        atlas.glyph(*latin_, latin_->glyphFor(U'W'), static_cast<float>(size));
    ASSERT_GT(atlas.pageCount(), 2u);
    host.updates.clear();
    host.inkedTexels = 0;
    atlas.beginFrame();
    ASSERT_EQ(atlas.pageCount(), 1u);
    const AtlasGlyph& again = atlas.glyph(*latin_, a, 30.0f);
    EXPECT_FALSE(again.empty);
    atlas.flush();
    ASSERT_EQ(host.updates.size(), 1u);
    EXPECT_EQ(host.updates[0].h, 128);
    EXPECT_GT(host.inkedTexels, 50u);
}

}  // namespace
}  // namespace engine
