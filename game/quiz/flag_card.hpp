#pragma once

#include "engine/ui/control.hpp"

namespace engine {
class AnimationPlayer;
class AspectRatioContainer;
class TextureRect;
}  // namespace engine

namespace game::quiz {

// The soft shadow behind a flag card. Its rectangle is much larger than the flag (so that the
// blur can fade out); the shadow itself is drawn about the flag-sized middle of it.
class FlagShadow : public engine::Control {
public:
    static constexpr float kWidthFactor = 3.2f;
    static constexpr float kHeightFactor = 4.01f;

    FlagShadow();
    const char* typeName() const override { return "FlagShadow"; }

protected:
    void draw(engine::UiCanvas& canvas) override;
};

// The prompt of the flag mode: the flag to find, in its own proportions, on a soft shadow.
// After the picture has been given its image the screen calls setAspectRatio(), which fits the
// card to the image and, once the picture has its new size, plays "flagIn" (a pop from small).
class Flag : public engine::Control {
public:
    static constexpr const char* kName = "flag";

    Flag();

    engine::TextureRect& flag() const { return *flag_; }
    FlagShadow& shadowText() const { return *shadowText_; }
    engine::AspectRatioContainer& aspectRat() const { return *aspectRat_; }
    engine::AnimationPlayer& animations() const { return *anim_; }

    void setAspectRatio();
    // The shadow put about the flag picture as it now lies.
    void placeShadow();

    const char* typeName() const override { return "Flag"; }

private:
    void buildAnimations();
    // False while the image's size is not known yet.
    bool applyImageRatio();
    void enter();

    FlagShadow* shadowText_ = nullptr;
    engine::AspectRatioContainer* aspectRat_ = nullptr;
    engine::TextureRect* flag_ = nullptr;
    engine::AnimationPlayer* anim_ = nullptr;
};

}  // namespace game::quiz
