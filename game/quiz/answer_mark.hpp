#pragma once

#include "engine/ui/texture_rect.hpp"

namespace engine {
class Tween;
}

namespace game::map {
struct AnswerColours;
}

namespace game::quiz {

// The check or the cross that a pressed answer button or a tapped flag wears at its top right
// corner, so that right and wrong differ in shape as well as in colour: a white disc with the
// tinted mark (`symbol`) over it, which reads on a flag or a flashing country as well as on a
// light card. A check fades out with its press; a cross stays until the card changes.
class AnswerMark : public engine::TextureRect {
public:
    static constexpr const char* kName = "answerMark";
    static constexpr const char* kRight = "img/pic/icon/answerRight.png";
    static constexpr const char* kWrong = "img/pic/icon/answerWrong.png";
    static constexpr const char* kBack = "img/pic/icon/answerBack.png";
    static constexpr double kRightFade = 0.6;

    // A mark `size` units wide at the top right corner of `parent`, standing out of it by a
    // quarter of its size; the parent's mark if it has one already.
    static AnswerMark& on(engine::Control& parent, float size);

    explicit AnswerMark(float size);

    void show(bool right, const map::AnswerColours& answers);
    // The next card: a cross goes; a check, given for the press that brought the card, keeps
    // fading like the press ripple beneath it.
    void nextCard();

    const char* typeName() const override { return "AnswerMark"; }

    engine::TextureRect& symbol() const { return *symbol_; }

private:
    engine::TextureRect* symbol_ = nullptr;
    engine::Tween* tween_ = nullptr;
};

}  // namespace game::quiz
