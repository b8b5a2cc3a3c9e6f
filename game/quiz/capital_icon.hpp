#pragma once

#include "engine/ui/texture_rect.hpp"

namespace engine {
class Tween;
}

namespace game::quiz {

// A capital's mark on a map screen: it pops in from nothing to its small size with an
// overshoot, so the eye catches where it landed.
class CapitalIcon : public engine::TextureRect {
public:
    static constexpr const char* kName = "capitalIcon";
    static constexpr const char* kPicture = "img/pic/icon/star.png";
    static constexpr float kScale = 0.2f;
    static constexpr double kGrowSeconds = 0.22;

    CapitalIcon();

    engine::Tween& tween() const { return *tween_; }

    const char* typeName() const override { return "CapitalIcon"; }

protected:
    void onReady() override;

private:
    engine::Tween* tween_ = nullptr;
};

}  // namespace game::quiz
