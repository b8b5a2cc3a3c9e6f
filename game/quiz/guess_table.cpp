/*
 * Lays out a grid of answer buttons in a column anchored to the bottom centre of the overlay. A
 * resize picks a shape from the window's width to height ratio, applyShape() hands it to the grid
 * and the buttons, and placeColumn() turns it into offsets. Names are refitted separately, when
 * the first button's label reports a new width.
 */
#include "game/quiz/guess_table.hpp"

#include <algorithm>

#include "engine/core/scene_tree.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/grid_container.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/menus/text_fit.hpp"
#include "game/quiz/button_small.hpp"

namespace game::quiz {
namespace {

constexpr float kMargin = 12.0f;
constexpr float kSeparation = 8.0f;

}  // namespace

// A ratio of 1.78 gives three columns, 0.75 gives two, and 0.5625 gives two with the foot raised
// by 50 units.
GuessTable::Shape GuessTable::shapeFor(float aspect) {
    if (aspect >= 1.0f)
        return {3, 0.0f, 50.0f};
    if (aspect >= 0.7f)
        return {2, 0.0f, 50.0f};
    return {2, -50.0f, 60.0f};
}

// column (bottom centre) holding GridContainer with the six buttonSmall.
GuessTable::GuessTable(engine::MaterialLibrary& materials, const engine::UiRoot& ui,
                       menus::FontShelf& fonts, float bottom)
    : Control(kName), fonts_(fonts), bottom_(bottom) {
    setMouseFilter(engine::MouseFilter::Ignore);
    column_ = emplaceChild<engine::VBoxContainer>("column");
    column_->setMouseFilter(engine::MouseFilter::Ignore);
    grid_ = column_->emplaceChild<engine::GridContainer>("GridContainer", shape_.columns);
    grid_->setSeparation(kSeparation, kSeparation);
    grid_->setMouseFilter(engine::MouseFilter::Ignore);
    for (int i = 0; i < kButtons; ++i) {
        auto* b = grid_->emplaceChild<ButtonSmall>(materials, ui, fonts);
        b->setName("buttonSmall" + std::to_string(i + 1));
        b->setHorizontalSizeFlags(engine::SizeFill | engine::SizeExpand);
        buttons_.push_back(b);
    }
    // Names fitted to another width (the window turned, the grid changed its columns) are
    // fitted again once the new width has been laid out.
    buttons_.front()->lab().resized.connect(this, [this] {
        const float width = buttons_.front()->lab().size().x;
        if (width == fittedWidth_ || !tree())
            return;
        // Stored before the refit is queued, so another resize at this same width, even one the
        // refit causes, queues nothing more.
        fittedWidth_ = width;
        tree()->callOnIdle(this, [this] { updateTextSize(); });
    });
    applyShape();
}

void GuessTable::_on_Scene_resized() {
    tree()->callDeferred(this, [this] {
        // The window's shape decides, not the overlay's, which the ads banner shortens.
        const engine::UiRoot* root = ui();
        const glm::vec2 s = root ? root->layoutSize() : size();
        if (s.x > 0.0f && s.y > 0.0f)
            _on_GridContainer_resized(s.x / s.y);
    });
}

void GuessTable::_on_GridContainer_resized(float aspect) {
    shape_ = shapeFor(aspect);
    applyShape();
}

void GuessTable::applyShape() {
    grid_->setColumns(shape_.columns);
    for (ButtonSmall* b : buttons_)
        b->setCustomMinimumSize({0.0f, shape_.minHeight});
    // Comes last, because the column's height is read from the minimum sizes just set.
    placeColumn();
}

void GuessTable::showButtons(std::size_t count) {
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setVisible(i < count);
    placeColumn();
}

void GuessTable::updateTextSize() {
    std::vector<engine::Label*> names;
    for (ButtonSmall* b : buttons_) {
        // A hidden button may still hold a long name, which would shrink the size shared by the
        // shown ones.
        if (b->visible())
            names.push_back(&b->lab());
    }
    menus::textfit::fitAll(names, menus::textfit::kButtonSmall, fonts_);
}

void GuessTable::placeColumn() {
    const float height = column_->combinedMinimumSize().y;
    // An overlay 400 wide gives 376 and one 1000 wide is capped at 720; below 24 the width stays
    // at zero.
    const float width = std::min(kMaxWidth, std::max(0.0f, size().x - 2.0f * kMargin));
    const float foot = -bottom_ + shape_.position;
    column_->setAnchors(0.5f, 1.0f, 0.5f, 1.0f);
    // With bottom_ 100, position -50 and height 196, the foot lies at -150 and the top at -346.
    column_->setOffsets(-width * 0.5f, foot - height, width * 0.5f, foot);
}

}  // namespace game::quiz
