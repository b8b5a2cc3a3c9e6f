#include "game/quiz/first_line.hpp"

#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "game/menus/font_shelf.hpp"
#include "game/menus/menu_style.hpp"

namespace game::quiz {

// card (a rounded card, a little see-through so that the map shows it is not the question)
// holding text.
FirstLine::FirstLine(menus::FontShelf& fonts, const std::string& textKey) : Control(kName) {
    setMouseFilter(engine::MouseFilter::Ignore);
    auto* card = emplaceChild<engine::Panel>("card");
    card->setLayoutPreset(engine::LayoutPreset::FullRect);
    engine::StyleBox box = menus::style::cardBox();
    box.color.a = 0.9f;
    card->setStyle(box);
    card->setMouseFilter(engine::MouseFilter::Ignore);
    label_ = card->emplaceChild<engine::Label>("text", textKey);
    menus::style::textStyle(*label_);
    label_->setLayoutPreset(engine::LayoutPreset::FullRect);
    label_->setOffsets(12.0f, 2.0f, -12.0f, -2.0f);
    // Two lines of this size fit the card, as the longest languages need.
    label_->setFont(fonts.copy("resize1", 17.0f));
}

}  // namespace game::quiz
