/*
 * Builds a card that holds two stacked labels and fits their type on request. The constructor
 * gives the labels their starting fonts, 40 for the country and 24 for the capital, and
 * updateTextSize() later shrinks each by its own rule.
 */
#include "game/quiz/banner_guess.hpp"

#include "engine/ui/box_container.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "game/menus/font_shelf.hpp"
#include "game/menus/menu_style.hpp"
#include "game/menus/text_fit.hpp"

namespace game::quiz {

// card with a column of LabelCountry over LabelCap.
BannerGuess::BannerGuess(menus::FontShelf& fonts) : Control(kName), fonts_(fonts) {
    setMouseFilter(engine::MouseFilter::Ignore);
    auto* card = emplaceChild<engine::Panel>("card");
    card->setLayoutPreset(engine::LayoutPreset::FullRect);
    card->setStyle(menus::style::cardBox());
    card->setMouseFilter(engine::MouseFilter::Ignore);
    auto* column = emplaceChild<engine::VBoxContainer>("column");
    column->setLayoutPreset(engine::LayoutPreset::FullRect);
    column->setOffsets(12.0f, 8.0f, -12.0f, -8.0f);
    column->setMouseFilter(engine::MouseFilter::Ignore);
    labelCountry_ = column->emplaceChild<engine::Label>("LabelCountry");
    menus::style::textStyle(*labelCountry_);
    labelCountry_->setFont(fonts_.copy("resize1", 40.0f));
    labelCountry_->setVerticalSizeFlags(engine::SizeFill | engine::SizeExpand);
    labelCap_ = column->emplaceChild<engine::Label>("LabelCap");
    menus::style::textStyle(*labelCap_, menus::style::muted());
    labelCap_->setFont(fonts_.copy("resize1", 24.0f));
}

// Neither rule has a base size, so a one-line text keeps the font its label already has: after a
// two-line country was set at 38, a shorter one stays at 38, not 40. The lines are counted at the
// width of the last layout, hence the need to lay out first.
void BannerGuess::updateTextSize() {
    menus::textfit::fit(*labelCountry_, menus::textfit::kGuessCountry, fonts_);
    menus::textfit::fit(*labelCap_, menus::textfit::kGuessCapital, fonts_);
}

}  // namespace game::quiz
