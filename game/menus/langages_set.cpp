/*
 * Shows a centred card with a scrolling row per language, applies the one pressed and then removes
 * itself. The constructor builds the empty card, and onReady adds the rows and starts listening to
 * the pointer. A choice and a press outside the card both set closing_ before they reach close(),
 * so whichever comes first wins and later presses are ignored.
 */
#include "game/menus/langages_set.hpp"

#include <algorithm>
#include <memory>

#include "engine/core/scene_tree.hpp"
#include "engine/platform/platform.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/scroll_container.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/menus/button_list.hpp"
#include "game/menus/font_shelf.hpp"
#include "game/menus/menu_style.hpp"
#include "game/menus/screen_interfaces.hpp"
#include "game/menus/text_fit.hpp"
#include "game/state/global.hpp"

namespace game::menus {
namespace {

// Least gap between the card and the frame's edges.
constexpr float kMargin = 16.0f;
constexpr float kPadding = 12.0f;

}  // namespace

// lang is a view, not a copy: the array behind it must outlive the panel, since the rows' handlers
// keep views of its codes too. The backdrop is held by a NodeRef because it may go before the
// panel does.
LangagesSet::LangagesSet(MenuContext context, std::span<const Language> lang,
                         engine::Control* backdrop)
    : Control(kName), ctx_(context), lang_(lang), backdrop_(backdrop) {
    buildLayout();
}

// innerBox (the card): column with the title and scrollCont/butCont, the rows.
void LangagesSet::buildLayout() {
    setLayoutPreset(engine::LayoutPreset::FullRect);
    // The panel spans the screen but only the card stops the pointer; presses elsewhere are
    // noticed through pointerSeen.
    setMouseFilter(engine::MouseFilter::Ignore);
    auto* box = emplaceChild<engine::Panel>("innerBox");
    box->setStyle(style::cardBox());
    box->setMouseFilter(engine::MouseFilter::Stop);
    innerBox_ = box;

    auto* column = box->emplaceChild<engine::VBoxContainer>("column");
    column->setLayoutPreset(engine::LayoutPreset::FullRect);
    column->setOffsets(kPadding, kPadding, -kPadding, -kPadding);
    column->setSeparation(8.0f);
    column->setMouseFilter(engine::MouseFilter::Ignore);
    title_ = column->emplaceChild<engine::Label>("title", "language");
    style::textStyle(*title_);
    title_->setFont(ctx_.fonts.copy("resize1", 26.0f));
    // This height and the column's separation of 8 are repeated as 40 and 8 in placeInnerBox, so
    // they must change together.
    title_->setCustomMinimumSize({0.0f, 40.0f});

    scrollCont_ = column->emplaceChild<engine::ScrollContainer>("scrollCont");
    scrollCont_->setScrollEnabled(false, true);
    scrollCont_->setVerticalSizeFlags(engine::SizeFill | engine::SizeExpand);
    butCont_ = scrollCont_->emplaceChild<engine::VBoxContainer>("butCont");
    butCont_->setSeparation(4.0f);
    butCont_->setMouseFilter(engine::MouseFilter::Pass);
}

void LangagesSet::onReady() {
    createButtons();
    resized.connect(this, [this] { placeInnerBox(); });
    ctx_.ui.pointerSeen.connect(this, [this](const engine::UiPointerEvent& e) {
        if (e.kind == engine::UiPointerEvent::Kind::Down)
            pointerPressed(e);
    });
    updateTextSize();
}

// A card in the middle, no wider than reads well, as tall as the rows need and the frame has.
void LangagesSet::placeInnerBox() {
    const glm::vec2 frame = size();
    // A frame 400 wide gives 400 - 32 = 368; one 800 wide stops at kMaxWidth, 460.
    const float width = std::min(kMaxWidth, frame.x - 2.0f * kMargin);
    const float rows = static_cast<float>(lang_.size()) * (ButtonList::kHeight + 4.0f);
    // Title, separation and padding add 40 + 8 + 24 = 72 to the rows. In a frame 600 high the card
    // ends at 568, and the remaining rows are reached by scrolling.
    const float height = std::min(frame.y - 2.0f * kMargin, rows + 40.0f + 8.0f + 2.0f * kPadding);
    innerBox_->setLayoutPreset(engine::LayoutPreset::Center, false);
    innerBox_->setOffsets(-width * 0.5f, -height * 0.5f, width * 0.5f, height * 0.5f);
}

void LangagesSet::createButtons() {
    const std::string stored = [this] {
        // A missing or non-string setting counts as empty, which makes presentLanguage fall back
        // to the system locale.
        const auto& v = ctx_.global.get_setting("settings", "lang");
        return v.is_string() ? v.get<std::string>() : std::string{};
    }();
    const Language& present = presentLanguage(stored, ctx_.platform.systemLocale());
    for (const Language& l : lang_) {
        auto owned = std::make_unique<ButtonList>(std::string(l.key));
        // Taken before the move, as butCont_ owns the row from then on.
        ButtonList* row = owned.get();
        butCont_->addChild(std::move(owned));
        row->label().setText(std::string(l.name));
        row->label().setFont(ctx_.fonts.copy("resize1", 22.0f));
        // The language in force is the one picked when the panel opens.
        if (l.code == present.code)
            row->pickButton();
        row->button().pressed.connect(
            this, [this, ref = engine::NodeRef<ButtonList>(row), code = l.code] {
                if (ButtonList* r = ref.get())
                    selectCountry(*r, code);
            });
    }
}

void LangagesSet::updateTextSize() {
    for (const auto& child : butCont_->children()) {
        if (auto* row = dynamic_cast<ButtonList*>(child.get()))
            textfit::fitLater(row->label(), textfit::kLanguageButton, ctx_.fonts);
    }
}

// Clears the old pick before marking the new one, so one row stays marked, then applies and saves
// the language. The card stays up for kCloseAfter so that the new pick can be seen.
void LangagesSet::selectCountry(ButtonList& but, std::string_view lang) {
    if (closing_)
        return;
    but.button().setDisabled(true);
    for (engine::Node* n : tree()->nodesWithTag(ButtonList::kPickTag)) {
        if (auto* row = dynamic_cast<ButtonList*>(n))
            row->unpick();
    }
    but.pickButton();
    useLocale(ctx_.catalogue, ctx_.ui, std::string(lang));
    ctx_.global.set_setting("settings", "lang", std::string(lang));
    ctx_.global.save_settings();
    // A screen that shows no language flag does not implement LangFlagHost and is passed over.
    if (auto* host = dynamic_cast<LangFlagHost*>(tree()->currentScreen()))
        host->setLangFlag();
    // Set before the delay, so that during it a second choice or an outside press does nothing and
    // panelOpen() already answers false.
    closing_ = true;
    tree()->callLater(this, kCloseAfter, [this] { close(); });
}

void LangagesSet::close() {
    if (engine::Control* b = backdrop_.get())
        b->setVisible(false);
    queueFree();
}

void LangagesSet::pointerPressed(const engine::UiPointerEvent& event) {
    if (closing_)
        return;
    // A press on the card is left to the rows and the scrolling.
    if (!innerBox_->globalRect().contains(event.global)) {
        // The press only closes the panel: the control beneath is not pressed with it.
        ctx_.ui.swallowPress();
        closing_ = true;
        close();
    }
}

}  // namespace game::menus
