#pragma once

#include "engine/ui/control.hpp"

namespace engine {
class AnimationPlayer;
class Label;
class Panel;
}  // namespace engine

namespace game::menus {
class FontShelf;
}

namespace game::quiz {

// The name card at the top of a quiz: the country (or capital) to find on a white card. The
// screen sets the text of `labName`, then calls updateTextSize() at the end of the frame and
// plays "nameIn", a short drop and fade-in that tells the player a new round has begun.
class CountryName : public engine::Control {
public:
    static constexpr const char* kName = "countryNameLabel";
    static constexpr float kHeight = 84.0f;

    explicit CountryName(menus::FontShelf& fonts);

    engine::Label& labName() const { return *labName_; }
    engine::AnimationPlayer& animPl() const { return *animPl_; }
    engine::Panel& card() const { return *card_; }

    // Two lines get a smaller font, three or more a smaller one still.
    void updateTextSize();

    const char* typeName() const override { return "CountryName"; }

private:
    void buildAnimations();

    menus::FontShelf& fonts_;
    engine::Panel* card_ = nullptr;
    engine::Label* labName_ = nullptr;
    engine::AnimationPlayer* animPl_ = nullptr;
};

}  // namespace game::quiz
