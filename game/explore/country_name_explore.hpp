#pragma once

#include <algorithm>

#include "engine/core/signal.hpp"
#include "engine/ui/control.hpp"

namespace engine {
class AnimationPlayer;
class Button;
class Label;
class TextureRect;
class Tween;
}  // namespace engine

namespace game::menus {
class FontShelf;
}

namespace game::explore {

// The name banner of the explore screen's selection: the country's flag, its name and its
// capital on a card at the foot of the map, with a close button that ends the selection. A
// press on the flag or the name asks for the country's detail banner (detailPressed). The card
// stands on its origin, centred above it. Where the map left free is narrower than the card,
// the card narrows to it and puts the flag above the names.
class CountryNameExplore : public engine::Control {
public:
    static constexpr const char* kName = "countryNameExplore";
    static constexpr const char* kTag = "countryNameBanner";
    static constexpr glm::vec2 kSize{380.0f, 104.0f};
    static constexpr float kNarrowHeight = 148.0f;
    static constexpr float kMinWidth = 200.0f;
    static constexpr double kFadeSeconds = 0.45;

    explicit CountryNameExplore(menus::FontShelf& fonts);

    // The card at `width` (kSize.x at most, kMinWidth at least); its names are fitted again.
    void setWidth(float width);
    // The card's size, for the space it takes, now and at a width.
    glm::vec2 cardSize() const { return cardSize_; }
    static glm::vec2 cardSizeFor(float width) {
        return width >= kSize.x ? kSize : glm::vec2(std::max(width, kMinWidth), kNarrowHeight);
    }

    engine::Label& labelCountry() const { return *labelCountry_; }
    engine::Label& labelCap() const { return *labelCap_; }
    engine::TextureRect& flag() const { return *flag_; }
    engine::Button& buttonBunner() const { return *close_; }
    engine::Button& buttonDetail() const { return *detail_; }
    engine::AnimationPlayer& animations() const { return *player_; }

    void updateTextSize();
    void _on_ButtonBunner_pressed();
    void delSelf();
    void fadeIn();
    void fadeOut();

    engine::Signal<> detailPressed;

    const char* typeName() const override { return "CountryNameExplore"; }

private:
    void buildLayout();
    void layoutFor(float width);
    void fadeFrom(float from, float to);

    menus::FontShelf& fonts_;
    glm::vec2 cardSize_ = kSize;
    float rise_ = 0.0f;
    engine::Control* flag1_ = nullptr;
    engine::Control* labels_ = nullptr;
    engine::TextureRect* flag_ = nullptr;
    engine::Label* labelCountry_ = nullptr;
    engine::Label* labelCap_ = nullptr;
    engine::Button* detail_ = nullptr;
    engine::Button* close_ = nullptr;
    engine::AnimationPlayer* player_ = nullptr;
    engine::Tween* tween_ = nullptr;
    bool closing_ = false;
};

}  // namespace game::explore
