/*
 * Keeps one verdict mark per parent and switches it between check and cross. The mark starts
 * hidden; show() sets picture, tint and opacity afresh on each press, and only a check starts the
 * tween that hides it again, while a cross waits for nextCard().
 */
#include "game/quiz/answer_mark.hpp"

#include "engine/core/tween.hpp"
#include "game/map/answer_colours.hpp"

namespace game::quiz {

AnswerMark& AnswerMark::on(engine::Control& parent, float size) {
    if (auto* mark = dynamic_cast<AnswerMark*>(parent.findChild(kName)))
        return *mark;
    return *parent.emplaceChild<AnswerMark>(size);
}

AnswerMark::AnswerMark(float size) : TextureRect(kName) {
    setLayoutPreset(engine::LayoutPreset::TopRight, false);
    // For a size of 26, out is 6.5 and the offsets are -19.5, -6.5, 6.5 and 19.5: still 26 each
    // way, with 6.5 past the top and right edges.
    const float out = size / 4.0f;
    setOffsets(out - size, -out, out, size - out);
    setStretch(Stretch::KeepAspectCentered);
    setMouseFilter(engine::MouseFilter::Ignore);
    setTexturePath(kBack);
    setVisible(false);
    symbol_ = emplaceChild<engine::TextureRect>("symbol");
    symbol_->setLayoutPreset(engine::LayoutPreset::FullRect);
    symbol_->setStretch(Stretch::KeepAspectCentered);
    symbol_->setMouseFilter(engine::MouseFilter::Ignore);
    tween_ = emplaceChild<engine::Tween>("Tween");
}

void AnswerMark::show(bool right, const map::AnswerColours& answers) {
    // A fade left from an earlier check would otherwise go on dimming the mark and hide a new
    // cross at its end.
    tween_->stopAll();
    symbol_->setTexturePath(right ? kRight : kWrong);
    symbol_->setSelfModulate(right ? answers.markRight : answers.markWrong);
    setOpacity(1.0f);
    setVisible(true);
    if (!right)
        return;
    tween_->interpolate<float>(
        this, [this](const float& a) { setOpacity(a); }, 1.0f, 0.0f, kRightFade,
        engine::Trans::Quad, engine::Ease::In);
    tween_->interpolateCallback(this, kRightFade, [this] { setVisible(false); });
    tween_->start();
}

void AnswerMark::nextCard() {
    // The symbol's picture is the only record of the last verdict.
    if (symbol_->texturePath() == kWrong)
        setVisible(false);
}

}  // namespace game::quiz
