#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/control.hpp"

namespace engine {
class Button;
class Label;
class Panel;
class TextureRect;
}  // namespace engine

namespace game::explore {

// One row of the flag list: the country's flag and its name in the player's language, over a
// press area that covers the row. The row's name is its country key; every row carries the tag
// "buttonList", and the one picked row "pickButton" too, with its highlight shown.
class ButtonList : public engine::Control {
public:
    static constexpr const char* kTag = "buttonList";
    static constexpr const char* kPickTag = "pickButton";
    static constexpr float kHeight = 56.0f;

    explicit ButtonList(const std::string& countryKey);

    std::string buttonID;
    std::string continent;

    engine::Label& label() const { return *label_; }
    engine::TextureRect& flag() const { return *flag_; }
    engine::Panel& colorPickRect() const { return *colorPickRect_; }
    engine::Button& button() const { return *button_; }

    void pickButton();
    void unpick();

    // The name as shown, case-folded for the search; folded again only when the language
    // changed since.
    const std::vector<std::int32_t>& foldedName(const std::string& shown,
                                                std::uint64_t translationRevision);

    const char* typeName() const override { return "ButtonList"; }

private:
    engine::Panel* colorPickRect_ = nullptr;
    engine::TextureRect* flag_ = nullptr;
    engine::Label* label_ = nullptr;
    engine::Button* button_ = nullptr;
    std::vector<std::int32_t> folded_;
    std::uint64_t foldedRevision_ = 0;
    bool foldedOnce_ = false;
};

}  // namespace game::explore
