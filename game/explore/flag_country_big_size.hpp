#pragma once

#include <glm/vec2.hpp>

#include "engine/ui/control.hpp"

namespace engine {
class AspectRatioContainer;
class Button;
class Label;
class Panel;
class TextureRect;
class Tween;
}  // namespace engine

namespace game::menus {
class FontShelf;
}

namespace game::explore {

// The big flag: the country's flag at a large size with its name on a plate, over a darkened
// map. It grows out of the point that was tapped; its close button removes it and ends the
// explore screen's selection pause.
class FlagCountryBigSize : public engine::Control {
public:
    static constexpr const char* kName = "flagCountryBigSize";
    static constexpr double kGrowSeconds = 0.5;

    explicit FlagCountryBigSize(menus::FontShelf& fonts);

    glm::vec2 startPos{300.0f, 300.0f};

    engine::Control& body() const { return *body_; }
    engine::Panel& back() const { return *back_; }
    engine::AspectRatioContainer& ratio() const { return *ratio_; }
    engine::TextureRect& flag() const { return *flag_; }
    engine::Control& textureState() const { return *textureState_; }
    engine::Label& labelStateName() const { return *labelStateName_; }
    engine::Button& buttonClose() const { return *close_; }
    engine::Tween& tween() const { return *tween_; }

    void updateTextSize();
    void _on_ButtonClose_pressed();

    const char* typeName() const override { return "FlagCountryBigSize"; }

protected:
    void onReady() override;

private:
    void buildLayout();

    menus::FontShelf& fonts_;
    engine::Panel* back_ = nullptr;
    engine::Control* body_ = nullptr;
    engine::AspectRatioContainer* ratio_ = nullptr;
    engine::TextureRect* flag_ = nullptr;
    engine::Control* textureState_ = nullptr;
    engine::Label* labelStateName_ = nullptr;
    engine::Button* close_ = nullptr;
    engine::Tween* tween_ = nullptr;
};

}  // namespace game::explore
