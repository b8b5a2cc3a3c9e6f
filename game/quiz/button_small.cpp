#include "game/quiz/button_small.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/core/tween.hpp"
#include "engine/render/material_library.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/map/answer_colours.hpp"
#include "game/menus/font_shelf.hpp"
#include "game/menus/menu_style.hpp"
#include "game/menus/press_ripple.hpp"
#include "game/menus/text_fit.hpp"
#include "game/quiz/answer_mark.hpp"

namespace game::quiz {
namespace {

constexpr float kInsetX = 8.0f;
constexpr float kInsetY = 2.0f;

}  // namespace

// ninePatch (the card) under lab, with but, flat, over both.
ButtonSmall::ButtonSmall(engine::MaterialLibrary& materials, const engine::UiRoot& ui,
                         menus::FontShelf& fonts)
    : Control(kName), materials_(materials), ui_(ui), fonts_(fonts) {
    addTag(kTag);
    setMouseFilter(engine::MouseFilter::Ignore);
    ninePatch_ = emplaceChild<engine::Panel>("ninePatch");
    ninePatch_->setLayoutPreset(engine::LayoutPreset::FullRect);
    ninePatch_->setStyle(menus::style::cardBox());
    ninePatch_->setMouseFilter(engine::MouseFilter::Ignore);
    lab_ = emplaceChild<engine::Label>("lab");
    lab_->setLayoutPreset(engine::LayoutPreset::FullRect);
    lab_->setOffsets(kInsetX, kInsetY, -kInsetX, -kInsetY);
    menus::style::textStyle(*lab_);
    lab_->setClipText(true);
    lab_->setFont(fonts_.copy("resize1", menus::textfit::kButtonSmall.baseSize.value()));
    // A name fitted to another width (the window turned, the grid changed its columns) is
    // fitted again once the new width has been laid out.
    lab_->resized.connect(this, [this] {
        if (lab_->size().x == fittedWidth_ || !tree())
            return;
        fittedWidth_ = lab_->size().x;
        tree()->callOnIdle(this, [this] { updateTextSize(); });
    });
    but_ = emplaceChild<engine::Button>("but");
    but_->setLayoutPreset(engine::LayoutPreset::FullRect);
    menus::style::flatButton(*but_);
    // Over the flat button, which takes no part in drawing it, and out of the way of presses.
    mark_ = &AnswerMark::on(*this, kMarkSize);
    tween_ = emplaceChild<engine::Tween>("Tween");
}

glm::vec2 ButtonSmall::contentMinimumSize() const {
    // Before its first layout the label has no width to wrap at, and its line count means
    // nothing.
    if (lab_->size().x <= 1.0f)
        return glm::vec2(0.0f);
    return {0.0f, lab_->contentHeight() + 2.0f * kInsetY};
}

void ButtonSmall::updateTextSize() {
    menus::textfit::fit(*lab_, menus::textfit::kButtonSmall, fonts_);
}

void ButtonSmall::pressButShader(int verdict, const map::AnswerColours& answers, glm::vec2 at) {
    // A copy of its own: two buttons pressed in quick succession would otherwise share one
    // ripple, its centre and its colour.
    if (!ripple_)
        ripple_ = materials_.get(menus::ripple::kMaterialPath)->duplicate("rippleButtonSmall");
    const auto& material = ripple_;
    const bool right = verdict == 1;
    rippleCentre_ = at;
    const float radius = menus::ripple::start(*tween_, *ninePatch_, material, at,
                                              menus::ripple::kGrowMenu,
                                              right ? answers.buttonRight : answers.buttonWrong);
    menus::ripple::shrinkAndRemove(*tween_, *ninePatch_, material, radius);
    mark_->show(right, answers);
}

}  // namespace game::quiz
