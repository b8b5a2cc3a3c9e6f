#pragma once

#include <string>
#include <vector>

#include "engine/ui/control.hpp"

namespace engine {
class AnimationPlayer;
class Label;
class TextureRect;
}  // namespace engine

namespace game::menus {
class FontShelf;
}

namespace game::quiz {

// The hint banner that rises from a tapped country: its flag, name and capital. The screen
// sets countrL, capL and flagTex and calls setFlag(); the banner plays "move" (it pops up,
// rises a little, holds, and fades) and removes itself when that ends. Its origin is the
// tapped point: the card sits centred above it.
class FlagDetailBanner2 : public engine::Control {
public:
    static constexpr const char* kName = "flagDetailBanner2";
    static constexpr const char* kFlagLabelTag = "flagLabel";
    // The card's width and its tallest height (three lines in each text).
    static constexpr glm::vec2 kCardSize{340.0f, 354.0f};
    static constexpr double kMoveSeconds = 2.4;

    explicit FlagDetailBanner2(menus::FontShelf& fonts);

    std::string countrL;
    std::string capL;
    std::string flagTex;
    // In the coordinates of the banner's parent: the card stays inside keepIn (when it has a
    // size) and off the rectangles of keepOff (the cards and flags the player must see), all
    // the way up its rise, moving off the tapped point as little as that takes.
    engine::Rect2 keepIn;
    std::vector<engine::Rect2> keepOff;

    engine::Label& labelCountry() const { return *labelCountry_; }
    engine::Label& labelCap() const { return *labelCap_; }
    engine::TextureRect& flagPicture() const { return *flag_; }
    engine::Control& anim() const { return *anim_; }
    engine::AnimationPlayer& animations() const { return *player_; }

    void setFlag();
    // Refits every label tagged flagLabel on the screen, this banner's and any other's.
    void updateTextSize();
    // The card's height from its flag and the present height of its two texts.
    void fitCardToText();

    const char* typeName() const override { return "FlagDetailBanner2"; }

protected:
    void onReady() override;

private:
    void buildLayout();
    void buildAnimations();
    void updateTextSizeLater();
    void placeCard();

    menus::FontShelf& fonts_;
    engine::Control* anim_ = nullptr;
    engine::TextureRect* flag_ = nullptr;
    engine::Label* labelCountry_ = nullptr;
    engine::Label* labelCap_ = nullptr;
    engine::AnimationPlayer* player_ = nullptr;
    float cardHeight_ = kCardSize.y;
    float rise_ = 0.0f;
};

}  // namespace game::quiz
