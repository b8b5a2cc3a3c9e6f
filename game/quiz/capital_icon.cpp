/*
 * Shows a star that starts at scale zero and grows once to its small size when the node becomes
 * ready.
 */
#include "game/quiz/capital_icon.hpp"

#include "engine/core/tween.hpp"

namespace game::quiz {

CapitalIcon::CapitalIcon() : TextureRect(kName) {
    setTexturePath(kPicture);
    setExpand(false);
    setStretch(Stretch::Keep);
    setMouseFilter(engine::MouseFilter::Ignore);
    setScale(glm::vec2(0.0f));
    tween_ = emplaceChild<engine::Tween>("Tween");
}

void CapitalIcon::onReady() {
    // Scaling about the middle keeps the star centred on its spot while it grows.
    setPivot(size() * 0.5f);
    tween_->interpolate<glm::vec2>(
        this, [this](const glm::vec2& s) { setScale(s); }, glm::vec2(0.0f), glm::vec2(kScale),
        kGrowSeconds, engine::Trans::Back, engine::Ease::Out);
    tween_->start();
}

}  // namespace game::quiz
