#include "game/map/text_label.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/scene_tree.hpp"
#include "engine/text/text_layout.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/layout_scale.hpp"
#include "engine/ui/ui_root.hpp"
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
        if (wraps_)
            label_->setAutowrap(true);
        fitWrapWidth();
        centreLabel();
        firstFrameDone_ = true;
    });
}

void TextLabel::process(double) {
    follow();
    if (firstFrameDone_) {
        fitWrapWidth();
        centreLabel();
    }
}

// Again after a change of language, which changes the words.
void TextLabel::fitWrapWidth() {
    engine::UiRoot* root = ui();
    const std::uint64_t revision = root ? root->translationRevision() : 0;
    if (!wraps_ || revision == wrapRevision_)
        return;
    wrapRevision_ = revision;
    label_->setCustomMinimumSize({std::max(kWrapWidth, widestWord()), 0.0f});
}

// A name wraps between its words only: the width is widened to hold its longest word whole
// ("Центральноафриканская" is wider than a wrapped line of most names). Chinese, Japanese and
// Korean break between characters, as their rules allow.
float TextLabel::widestWord() const {
    const std::shared_ptr<engine::Font> font = label_->font();
    if (!font || !font->valid())
        return 0.0f;
    const std::string shown = label_->shownText();
    float widest = 0.0f;
    std::size_t begin = 0;
    while (begin <= shown.size()) {
        std::size_t end = shown.find(' ', begin);
        if (end == std::string::npos)
            end = shown.size();
        const std::string_view word = std::string_view(shown).substr(begin, end - begin);
        // Kana, Hangul and the ideographs (lead bytes from 0xE3 up) break between their
        // characters: such a word needs no room of its own.
        const bool cjk = std::any_of(word.begin(), word.end(),
                                     [](char c) { return static_cast<unsigned char>(c) >= 0xE3; });
        if (!cjk)
            widest = std::max(widest, std::ceil(engine::TextLayout::measureLine(*font, word)));
        begin = end + 1;
    }
    return widest;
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
