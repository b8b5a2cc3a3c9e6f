/*
 * Builds a list row from four stacked children and keeps its highlight and search text. The
 * highlight, flag and label ignore the pointer, so presses reach the button laid over them. The
 * highlight starts hidden and is switched by pickButton() and unpick().
 */
#include "game/explore/button_list.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/texture_rect.hpp"
#include "game/explore/search_pattern.hpp"
#include "game/menus/menu_style.hpp"

namespace game::explore {

// colorPickRect (the highlight), flag, label, and the press area "button" over them.
ButtonList::ButtonList(const std::string& countryKey) : Control(countryKey), buttonID(countryKey) {
    addTag(kTag);
    setCustomMinimumSize({0.0f, kHeight});
    setHorizontalSizeFlags(engine::SizeFill | engine::SizeExpand);
    setMouseFilter(engine::MouseFilter::Pass);

    colorPickRect_ = emplaceChild<engine::Panel>("colorPickRect");
    colorPickRect_->setLayoutPreset(engine::LayoutPreset::FullRect);
    // Insets the highlight within the row: at the minimum height of 56 it is 52 high.
    colorPickRect_->setOffsets(4.0f, 2.0f, -4.0f, -2.0f);
    engine::StyleBox pick;
    pick.color = engine::colorFromHex("#dcefe3");
    pick.cornerRadius = 10.0f;
    colorPickRect_->setStyle(pick);
    colorPickRect_->setMouseFilter(engine::MouseFilter::Ignore);
    colorPickRect_->setVisible(false);

    flag_ = emplaceChild<engine::TextureRect>("flag");
    flag_->setLayoutPreset(engine::LayoutPreset::CenterLeft, false);
    // The flag's box is 50 by 34 about the row's vertical centre; its right edge at 62 leaves 12
    // before the label at 74.
    flag_->setOffsets(12.0f, -17.0f, 62.0f, 17.0f);
    flag_->setStretch(engine::TextureRect::Stretch::KeepAspectCentered);
    flag_->setMouseFilter(engine::MouseFilter::Ignore);

    label_ = emplaceChild<engine::Label>("label", countryKey);
    label_->setLayoutPreset(engine::LayoutPreset::FullRect);
    label_->setOffsets(74.0f, 0.0f, -10.0f, 0.0f);
    // Two lines of a long name fit the row.
    label_->setLineSpacing(-5.0f);
    label_->setVerticalAlignment(engine::VerticalAlignment::Center);
    label_->setAutowrap(true);
    label_->setMaxLinesVisible(2);
    label_->setClipText(true);
    label_->setFontColor(menus::style::text());
    label_->setMouseFilter(engine::MouseFilter::Ignore);

    button_ = emplaceChild<engine::Button>("button");
    button_->setLayoutPreset(engine::LayoutPreset::FullRect);
    menus::style::flatButton(*button_);
    // The list scrolls under a finger that starts on a row.
    button_->setMouseFilter(engine::MouseFilter::Pass);
}

// Shows the highlight only; the caller sets kPickTag, which unpick() removes along with the
// highlight.
void ButtonList::pickButton() {
    colorPickRect_->setVisible(true);
}

void ButtonList::unpick() {
    colorPickRect_->setVisible(false);
    removeTag(kPickTag);
}

const std::vector<std::int32_t>& ButtonList::foldedName(const std::string& shown,
                                                        std::uint64_t revision) {
    // The flag makes the first call fold even when its revision is 0, the initial foldedRevision_.
    // Only the revision is compared, so a different name under the same revision still returns the
    // earlier folding.
    if (!foldedOnce_ || revision != foldedRevision_) {
        folded_ = SearchPattern::fold(shown);
        foldedRevision_ = revision;
        foldedOnce_ = true;
    }
    return folded_;
}

}  // namespace game::explore
