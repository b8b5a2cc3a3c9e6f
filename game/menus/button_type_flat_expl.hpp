#pragma once

#include "engine/ui/control.hpp"

namespace engine {
class Button;
class Label;
class MaterialLibrary;
class Panel;
class TextureRect;
class Tween;
class UiRoot;
}  // namespace engine

namespace game::menus {

class FontShelf;

// The explore card of the mode menu: the continent's picture and name (`contLabel`, which
// turns into the loading note once pressed), its title and the button over the card. Shown
// "coming soon", and idle, while the game has no explore screen.
class ButtonTypeFlatExpl : public engine::Control {
public:
    static constexpr const char* kName = "buttonTypeFlatExpl";

    ButtonTypeFlatExpl(engine::MaterialLibrary& materials, const engine::UiRoot& ui,
                       FontShelf& fonts);

    engine::Label& contLabel() const { return *contLabel_; }
    engine::Label& title() const { return *title_; }
    engine::Panel& shaderBut() const { return *shaderBut_; }
    engine::Button& button() const { return *button_; }
    engine::TextureRect& flag() const { return *flag_; }
    engine::Label& comingSoon() const { return *comingSoon_; }

    void setComingSoon(bool soon);
    bool isComingSoon() const;
    void pickButton();

    const char* typeName() const override { return "ButtonTypeFlatExpl"; }

private:
    engine::MaterialLibrary& materials_;
    const engine::UiRoot& ui_;
    engine::Panel* shaderBut_ = nullptr;
    engine::TextureRect* flag_ = nullptr;
    engine::Label* contLabel_ = nullptr;
    engine::Label* title_ = nullptr;
    engine::Label* comingSoon_ = nullptr;
    engine::Button* button_ = nullptr;
    engine::Tween* tween_ = nullptr;
};

}  // namespace game::menus
