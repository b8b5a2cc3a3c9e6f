#pragma once

#include <memory>
#include <string>

#include "engine/core/signal.hpp"
#include "engine/text/font.hpp"
#include "engine/text/text_layout.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/style_box.hpp"

namespace engine {

// One line of editable text. It takes the focus when pressed and then receives the system's
// text input and editing keys (see UiRoot::textInput and UiRoot::key). `textChanged` fires on
// every change of the text, typed or set; `textSubmitted` when Enter is pressed.
class LineEdit : public Control {
  public:
    explicit LineEdit(std::string name = "LineEdit");
    const char* typeName() const override { return "LineEdit"; }

    // Replaces the text (cut to the maximum length) and puts the caret at its end.
    void setText(std::string text);
    const std::string& text() const { return text_; }
    void setPlaceholder(std::string text) { placeholder_ = std::move(text); }
    const std::string& placeholder() const { return placeholder_; }
    // In characters; 0: no limit.
    void setMaxLength(std::size_t characters);
    void setEditable(bool editable) { editable_ = editable; }
    bool editable() const { return editable_; }
    // Byte offset of the caret in the text, always on a character boundary.
    std::size_t caret() const { return caret_; }
    void setCaret(std::size_t byteOffset);

    void setFont(std::shared_ptr<Font> font) { font_ = std::move(font); }
    std::shared_ptr<Font> font() const;
    void setStyle(const StyleBox& style) { style_ = style; }
    void setFontColor(glm::vec4 color) { fontColor_ = color; }

    Signal<const std::string&> textChanged;
    Signal<const std::string&> textSubmitted;

  protected:
    glm::vec2 contentMinimumSize() const override;
    void draw(UiCanvas& canvas) override;
    bool pointerEvent(const UiPointerEvent& event) override;
    bool textInput(const TextInputEvent& event) override;
    bool keyInput(const KeyEvent& event) override;
    bool editsText() const override { return editable_; }

  private:
    void changed();
    std::size_t characterCount() const;
    std::size_t previousBoundary(std::size_t offset) const;
    std::size_t nextBoundary(std::size_t offset) const;
    float caretX() const;

    std::string text_;
    std::string placeholder_;
    std::size_t maxLength_ = 0;
    std::size_t caret_ = 0;
    bool editable_ = true;
    float scrollX_ = 0.0f;
    std::shared_ptr<Font> font_;
    StyleBox style_;
    glm::vec4 fontColor_{0.2745f, 0.2745f, 0.2745f, 1.0f};
};

}  // namespace engine
