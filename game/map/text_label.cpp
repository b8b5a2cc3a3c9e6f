#include "game/map/text_label.hpp"

#include <algorithm>

#include "engine/core/scene_tree.hpp"
#include "engine/ui/layout_scale.hpp"
#include "game/map/continent_base.hpp"
#include "game/map/tags.hpp"

namespace game::map {

TextLabel::TextLabel(std::string countryKey, ContinentBase* map)
    : Control(countryKey), text_(std::move(countryKey)), map_(map) {
    addTag(tags::kTextLabel);
    setMouseFilter(engine::MouseFilter::Ignore);
    label_ = emplaceChild<engine::Label>("Label", text_);
    label_->setMouseFilter(engine::MouseFilter::Ignore);
    label_->setHorizontalAlignment(engine::HorizontalAlignment::Center);
    tween_ = emplaceChild<engine::Tween>("Tween");
    setProcessing(true);
}

void TextLabel::onReady() {
    parentCtl_ = parentControl();
    follow();
    // The label's size is known once it has been laid out and drawn once.
    tree()->callAfterNextDraw(this, [this] {
        wraps_ = text_.size() > kWrapOver;
        if (wraps_) {
            label_->setAutowrap(true);
            label_->setCustomMinimumSize({kWrapWidth, 0.0f});
        }
        centreLabel();
        firstFrameDone_ = true;
    });
}

void TextLabel::process(double) {
    follow();
    if (firstFrameDone_)
        centreLabel();
}

// The label's centre sits on the map point, and scaling keeps it there.
void TextLabel::centreLabel() {
    const glm::vec2 size = label_->combinedMinimumSize();
    if (size == label_->size() && label_->pivot() == size / 2.0f)
        return;
    label_->setRect({-size / 2.0f, size});
    label_->setPivot(size / 2.0f);
}

void TextLabel::follow() {
    ContinentBase* map = map_.get();
    if (!map)
        return;
    const ScreenProjection& view = map->viewProjection();
    const bool inFront = !view.isBehind(pos3d);
    if (inFront != visible())
        setVisible(inFront);
    if (!inFront)
        return;
    engine::LayoutScale layout;
    layout.setWindowSize(glm::vec2(view.viewport()));
    const glm::vec2 global = layout.toLayout(view.project(pos3d));
    setPosition(parentCtl_ ? parentCtl_->toLocal(global) : global);
}

void TextLabel::colorLabel(glm::vec4 colour) {
    label_->setFontColor(colour);
}

// The country's size and the zoom each change the name's size a little, no more: from the
// smallest country at the greatest height to the largest at the lowest the names grow by about
// 1.7, so that every name in view stays readable and the big ones do not bury their neighbours.
void TextLabel::scaleByZoom(float z) {
    setScale(glm::vec2(scaleFor(scaleRect.x, z)));
}

float TextLabel::scaleFor(float sizeFactor, float z) {
    const float size = std::clamp(sizeFactor, kSmallestCountry, kLargestCountry);
    const float bySize = 0.9f + 0.3f * (size - kSmallestCountry) / (kLargestCountry - kSmallestCountry);
    const float byZoom = 1.0f + 0.3f * std::clamp((z - kZoomAtTop) / (kZoomAtBottom - kZoomAtTop), 0.0f, 1.0f);
    return bySize * byZoom;
}

void TextLabel::fadeTo(float alpha) {
    tween_->stop(this);
    if (!tween_->isInsideTree())
        return;
    tween_->interpolate<float>(
        this, [this](const float& a) { setOpacity(a); }, opacity(), alpha, kFadeSeconds,
        engine::Trans::Cubic, engine::Ease::InOut);
    tween_->start();
}

void TextLabel::selfHide() {
    fadeTo(0.0f);
}
void TextLabel::selfShow() {
    fadeTo(1.0f);
}

void TextLabel::selfHideByRange() {
    if (!inCamRange)
        selfHide();
}

void TextLabel::selfShowByRange() {
    if (inCamRange)
        selfShow();
}

}  // namespace game::map
