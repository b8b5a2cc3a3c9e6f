#pragma once

#include <memory>
#include <string>

#include "engine/text/font.hpp"
#include "engine/text/text_layout.hpp"
#include "engine/ui/control.hpp"

namespace engine {

// A text. What it shows is its text passed through the UI's translator, so a catalogue key
// appears in the player's language. Lines wrap at the label's width when autowrap is on.
// Measures: lineCount() is the number of lines of the shown text at the present width and
// font; visibleLineCount() how many of them fit in the present height (and within the maximum
// of visible lines), which text fitting compares.
class Label : public Control {
  public:
    explicit Label(std::string name = "Label", std::string text = {});
    const char* typeName() const override { return "Label"; }

    void setText(std::string text);
    const std::string& text() const { return text_; }
    // The text as drawn: translated, unless translation is off for this label.
    std::string shownText() const;
    void setTranslate(bool on);

    // Null: the UI's default font. Share a font to follow its changes, or give the label a
    // copy() of it to change size and spacing for this label alone.
    void setFont(std::shared_ptr<Font> font);
    const std::shared_ptr<Font>& ownFont() const { return font_; }
    std::shared_ptr<Font> font() const;

    void setFontColor(glm::vec4 color) { color_ = color; }
    glm::vec4 fontColor() const { return color_; }
    void setShadow(glm::vec4 color, glm::vec2 offset) {
        shadowColor_ = color;
        shadowOffset_ = offset;
    }
    // Units added to the step from one line to the next (negative: closer).
    void setLineSpacing(float units) { lineSpacing_ = units; }
    float lineSpacing() const { return lineSpacing_; }
    void setHorizontalAlignment(HorizontalAlignment a) { hAlign_ = a; }
    HorizontalAlignment horizontalAlignment() const { return hAlign_; }
    void setVerticalAlignment(VerticalAlignment a) { vAlign_ = a; }
    VerticalAlignment verticalAlignment() const { return vAlign_; }
    void setAutowrap(bool on) { autowrap_ = on; }
    bool autowrap() const { return autowrap_; }
    // Without clip a label is at least as tall as its lines (within the maximum of visible
    // lines); with clip the text is cut at its edges and adds nothing to its minimum size.
    void setClipText(bool on) { clipText_ = on; }
    bool clipText() const { return clipText_; }
    // -1: no limit.
    void setMaxLinesVisible(int lines) { maxLinesVisible_ = lines; }
    int maxLinesVisible() const { return maxLinesVisible_; }

    std::size_t lineCount() const;
    std::size_t visibleLineCount() const;
    // The height the lines of the shown text take (within the maximum of visible lines).
    float contentHeight() const;
    const TextLayout& textLayout() const;

  protected:
    glm::vec2 contentMinimumSize() const override;
    bool minimumSizeStale() const override;
    void draw(UiCanvas& canvas) override;

  private:
    // Lays the text out again when anything it depends on has changed since the last time.
    void refresh() const;
    std::size_t drawnLineCount() const;

    std::string text_;
    bool translate_ = true;
    std::shared_ptr<Font> font_;
    glm::vec4 color_{0.2745f, 0.2745f, 0.2745f, 1.0f};  // #464646, the game's text colour
    glm::vec4 shadowColor_{0.0f};
    glm::vec2 shadowOffset_{0.0f};
    float lineSpacing_ = 0.0f;
    HorizontalAlignment hAlign_ = HorizontalAlignment::Left;
    VerticalAlignment vAlign_ = VerticalAlignment::Top;
    bool autowrap_ = false;
    bool clipText_ = false;
    int maxLinesVisible_ = -1;

    struct Cache {
        std::string shown;
        const Font* font = nullptr;
        std::uint64_t fontRevision = 0;
        std::uint64_t translation = 0;
        float width = -1.0f;
        const Hyphenator* hyphenator = nullptr;
        bool valid = false;
    };
    mutable Cache cache_;
    mutable TextLayout layout_;
};

}  // namespace engine
