#include "game/menus/confirm_dialog.hpp"

#include <algorithm>

#include "engine/core/scene_tree.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/menus/font_shelf.hpp"
#include "game/menus/menu_style.hpp"

namespace game::menus {
namespace {

constexpr float kMargin = 16.0f;
constexpr float kPadding = 16.0f;
constexpr float kButtonHeight = 52.0f;

}  // namespace

ConfirmDialog::ConfirmDialog(MenuContext context, Texts texts)
    : Control(kName), ctx_(context) {
    buildLayout(texts);
}

// The backdrop (this control), then card/column with question, line and buttons
// (ButtonCancel, ButtonConfirm).
void ConfirmDialog::buildLayout(const Texts& texts) {
    setLayoutPreset(engine::LayoutPreset::FullRect);
    // It covers the margins of the safe area too.
    setOffsets(-4000.0f, -4000.0f, 4000.0f, 4000.0f);
    setMouseFilter(engine::MouseFilter::Stop);
    auto* dim = emplaceChild<engine::Panel>("dim");
    dim->setLayoutPreset(engine::LayoutPreset::FullRect);
    engine::StyleBox shade;
    shade.color = {0.0f, 0.0f, 0.0f, 0.35f};
    dim->setStyle(shade);
    dim->setMouseFilter(engine::MouseFilter::Ignore);

    card_ = emplaceChild<engine::Panel>("card");
    card_->setStyle(style::cardBox());
    card_->setMouseFilter(engine::MouseFilter::Stop);
    auto* column = card_->emplaceChild<engine::VBoxContainer>("column");
    column->setLayoutPreset(engine::LayoutPreset::FullRect);
    column->setOffsets(kPadding, kPadding, -kPadding, -kPadding);
    column->setSeparation(10.0f);
    column->setMouseFilter(engine::MouseFilter::Ignore);

    question_ = column->emplaceChild<engine::Label>("question", texts.question);
    style::textStyle(*question_);
    question_->setFont(ctx_.fonts.copy("resize1", 26.0f));
    question_->setAutowrap(true);
    question_->setHorizontalAlignment(engine::HorizontalAlignment::Center);
    line_ = column->emplaceChild<engine::Label>("line", texts.line);
    style::textStyle(*line_, style::muted());
    line_->setFont(ctx_.fonts.copy("resize1", 20.0f));
    line_->setAutowrap(true);
    line_->setHorizontalAlignment(engine::HorizontalAlignment::Center);
    line_->setVisible(!texts.line.empty());

    auto* buttons = column->emplaceChild<engine::HBoxContainer>("buttons");
    buttons->setSeparation(10.0f);
    buttons->setMouseFilter(engine::MouseFilter::Ignore);
    auto addButton = [&](const char* name, const std::string& text, glm::vec4 colour) {
        auto* b = buttons->emplaceChild<engine::Button>(name);
        b->setText(text);
        b->setFont(ctx_.fonts.copy("resize1", 20.0f));
        b->setCustomMinimumSize({0.0f, kButtonHeight});
        b->setHorizontalSizeFlags(engine::SizeFill | engine::SizeExpand);
        style::styleButton(*b, colour, kButtonHeight / 2.0f);
        return b;
    };
    // A light grey that stands out of the card, beside the accent of going ahead.
    cancel_ = addButton("ButtonCancel", texts.cancel, glm::vec4(0.91f, 0.91f, 0.89f, 1.0f));
    confirm_ = addButton("ButtonConfirm", texts.confirm, style::accent());
    confirm_->setFontColor(style::card());
    cancel_->setFontColor(style::text());
    // The cancel button comes first in the keyboard's order as well as on screen.
    cancel_->pressed.connect(this, [this] { finish(false); });
    confirm_->pressed.connect(this, [this] { finish(true); });
}

void ConfirmDialog::onReady() {
    ctx_.ui.pointerPressed.connect(this, [this](const engine::UiPointerEvent& e) {
        if (closing_ || card_->globalRect().contains(e.global))
            return;
        // The press only closes the question.
        ctx_.ui.swallowPress();
        finish(false);
    });
    ctx_.ui.offerFocus(cancel_);
}

void ConfirmDialog::uiProcess(double) {
    placeCard();
}

// A card in the middle, no wider than reads well, as tall as its texts need.
void ConfirmDialog::placeCard() {
    const engine::Control* frame = parentControl();
    if (!frame)
        return;
    const glm::vec2 room = frame->size();
    const float width = std::min(kMaxWidth, room.x - 2.0f * kMargin);
    const float height =
        card_->getNodeAs<engine::Control>("column")->combinedMinimumSize().y + 2.0f * kPadding;
    // Centred in the frame, which this backdrop overhangs by its offsets.
    const glm::vec2 centre = -glm::vec2(offsets().x, offsets().y) + room * 0.5f;
    card_->setLayoutPreset(engine::LayoutPreset::TopLeft, false);
    card_->setOffsets(centre.x - width * 0.5f, centre.y - height * 0.5f, centre.x + width * 0.5f,
                      centre.y + height * 0.5f);
}

void ConfirmDialog::finish(bool confirm) {
    if (closing_)
        return;
    closing_ = true;
    if (confirm)
        confirmed.emit();
    else
        cancelled.emit();
    queueFree();
}

}  // namespace game::menus
