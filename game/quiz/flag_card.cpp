#include "game/quiz/flag_card.hpp"

#include "engine/core/animation_player.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/ui/aspect_ratio_container.hpp"
#include "engine/ui/texture_rect.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "game/menus/menu_style.hpp"

namespace game::quiz {
namespace {

constexpr double kFlagInSeconds = 0.35;

}  // namespace

FlagShadow::FlagShadow() : Control("shadowText") {
    setMouseFilter(engine::MouseFilter::Ignore);
}

void FlagShadow::draw(engine::UiCanvas& canvas) {
    const glm::vec2 inner{size().x / kWidthFactor, size().y / kHeightFactor};
    const engine::Rect2 r{(size() - inner) * 0.5f + glm::vec2(0.0f, 4.0f), inner};
    canvas.shadow(r, {0.0f, 0.0f, 0.0f, 0.28f}, 18.0f, 6.0f);
}

// shadowText behind aspectRat, which holds the flag picture "flag"; the animation player last.
Flag::Flag() : Control(kName) {
    setMouseFilter(engine::MouseFilter::Ignore);
    shadowText_ = emplaceChild<FlagShadow>();
    aspectRat_ = emplaceChild<engine::AspectRatioContainer>("aspectRat");
    aspectRat_->setLayoutPreset(engine::LayoutPreset::FullRect);
    aspectRat_->setStretch(engine::AspectRatioContainer::Stretch::Fit);
    aspectRat_->setMouseFilter(engine::MouseFilter::Ignore);
    flag_ = aspectRat_->emplaceChild<engine::TextureRect>("flag");
    flag_->setStretch(engine::TextureRect::Stretch::Scale);
    flag_->setMouseFilter(engine::MouseFilter::Stop);
    anim_ = emplaceChild<engine::AnimationPlayer>("AnimationPlayer");
    buildAnimations();
    // Unseen until the entrance: a card must not flash at full size before it pops in.
    setOpacity(0.0f);
}

void Flag::buildAnimations() {
    auto& in = anim_->addAnimation("flagIn", engine::Animation(kFlagInSeconds));
    const std::size_t grow = in.addTrack(this, [this](const engine::AnimValue& v) {
        if (const auto* s = std::get_if<float>(&v)) {
            setPivot(size() * 0.5f);
            setScale(glm::vec2(*s));
        }
    });
    in.addKey(grow, 0.0, 0.6f, engine::Trans::Back, engine::Ease::Out);
    in.addKey(grow, kFlagInSeconds, 1.0f);
    const std::size_t fade = in.addTrack(this, [this](const engine::AnimValue& v) {
        if (const auto* a = std::get_if<float>(&v))
            setOpacity(*a);
    });
    in.addKey(fade, 0.0, 0.0f, engine::Trans::Quad, engine::Ease::Out);
    in.addKey(fade, kFlagInSeconds * 0.5, 1.0f);
}

void Flag::setAspectRatio() {
    const bool known = applyImageRatio();
    engine::SceneTree* t = tree();
    if (!t) {
        placeShadow();
        return;
    }
    t->callAfterNextDraw(this, [this, known] {
        // A picture given by path is looked up when it is first laid out; its proportions are
        // known only then, and the shadow must wait one more frame for the new size.
        if (!known && applyImageRatio()) {
            tree()->callAfterNextDraw(this, [this] { enter(); });
            return;
        }
        enter();
    });
}

bool Flag::applyImageRatio() {
    const glm::vec2 image = flag_->textureSize();
    if (image.x <= 0.0f || image.y <= 0.0f)
        return false;
    aspectRat_->setRatio(image.x / image.y);
    return true;
}

void Flag::enter() {
    placeShadow();
    anim_->play("flagIn");
}

void Flag::placeShadow() {
    const engine::Rect2 picture{flag_->position() + aspectRat_->position(), flag_->size()};
    const glm::vec2 size{picture.size.x * FlagShadow::kWidthFactor,
                         picture.size.y * FlagShadow::kHeightFactor};
    // Centred on the picture, so the shadow falls evenly about it.
    shadowText_->setPosition(picture.position + (picture.size - size) * 0.5f);
    shadowText_->setSize(size);
}

}  // namespace game::quiz
