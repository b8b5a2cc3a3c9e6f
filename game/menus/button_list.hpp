#pragma once

#include <string>

#include "engine/ui/control.hpp"

namespace engine {
class Button;
class Label;
class Panel;
class TextureRect;
}  // namespace engine

namespace game::menus {

// One row of a list of flags: the flag of its key, a name, and a press area over the row. Every
// row carries the tag "buttonList"; the one picked row "pickButton" too, with its highlight
// shown.
class ButtonList : public engine::Control {
public:
    static constexpr const char* kTag = "buttonList";
    static constexpr const char* kPickTag = "pickButton";
    static constexpr float kHeight = 56.0f;

    // Named by its key, whose atlas frame the flag shows.
    explicit ButtonList(const std::string& key);

    engine::Label& label() const { return *label_; }
    engine::TextureRect& flag() const { return *flag_; }
    engine::Panel& colorPickRect() const { return *colorPickRect_; }
    engine::Button& button() const { return *button_; }

    // Shows the highlight and takes the "pickButton" tag; unpick() undoes both.
    void pickButton();
    void unpick();

    const char* typeName() const override { return "ButtonList"; }

private:
    engine::Panel* colorPickRect_ = nullptr;
    engine::TextureRect* flag_ = nullptr;
    engine::Label* label_ = nullptr;
    engine::Button* button_ = nullptr;
};

}  // namespace game::menus
