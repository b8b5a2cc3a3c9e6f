/*
 * Builds one row per country, ordered by a collator on the shown names, and turns a press on a row
 * into a country selection. The rows belong to the column, and the list keeps plain pointers to
 * them for its per-frame pass. That pass makes rows outside the scrolled view transparent. The
 * highlighted row is tracked by a tag in the scene tree, not by a field here.
 */
#include "game/explore/list_flag.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/text/collator.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/scroll_container.hpp"
#include "engine/ui/texture_rect.hpp"
#include "game/explore/button_list.hpp"
#include "game/explore/explore_interfaces.hpp"
#include "game/map/continent_base.hpp"
#include "game/map/screen_interfaces.hpp"
#include "game/menus/menu_style.hpp"
#include "game/state/country_data.hpp"

namespace game::explore {

// scroll (the ScrollContainer) with the row column "list", one ButtonList per country.
ListFlag::ListFlag(const CountryData& data,
                   const std::function<std::string(const std::string&)>& shownName,
                   const engine::Collator& collator, std::shared_ptr<engine::Font> rowFont)
    : Control(kName) {
    setMouseFilter(engine::MouseFilter::Ignore);
    scroll_ = emplaceChild<engine::ScrollContainer>("scroll");
    scroll_->setLayoutPreset(engine::LayoutPreset::FullRect);
    scroll_->setScrollEnabled(false, true);
    list_ = scroll_->emplaceChild<engine::VBoxContainer>("list");
    list_->setHorizontalSizeFlags(engine::SizeFill | engine::SizeExpand);
    list_->setSeparation(0.0f);

    rows_.reserve(data.size());
    std::vector<std::string> names;
    names.reserve(data.size());
    // Filled in record order, so that an index into names is also an index into the records.
    for (const CountryRecord& r : data.records())
        names.push_back(shownName(r.key));
    for (const std::size_t i : collator.order(names)) {
        const CountryRecord& r = data.records()[i];
        // The key serves as the row's node name, which is what row() searches for.
        auto* row = list_->emplaceChild<ButtonList>(r.key);
        row->continent = r.cont;
        if (rowFont)
            row->label().setFont(rowFont);
        menus::style::showAtlasFrame(row->flag(), r.fName);
        // The image name is captured by value, so the handler doesn't depend on the record after
        // construction.
        row->button().pressed.connect(
            this, [this, row, fName = r.fName] { selectCountryPress(*row, fName); });
        rows_.push_back(row);
    }
}

void ListFlag::uiProcess(double) {
    const float top = scroll_->scroll().y;
    const float bottom = top + scroll_->size().y;
    for (ButtonList* row : rows_) {
        if (!row->visible())
            continue;
        const float y = row->position().y;
        // A row that only touches an edge still counts as in view. With the view from 100 to 500,
        // a row at 60 that is 40 high is drawn, while one at 59 is not. Opacity is used so that
        // visible() keeps its own meaning, and rows hidden that way are skipped above.
        const bool inView = y + row->size().y >= top && y <= bottom;
        row->setOpacity(inView ? 1.0f : 0.0f);
    }
}

ButtonList* ListFlag::row(const std::string& countryKey) const {
    return dynamic_cast<ButtonList*>(list_->findChild(countryKey));
}

void ListFlag::selectCountryPress(ButtonList& row, const std::string& fName) {
    engine::SceneTree* t = tree();
    engine::Node* screen = t ? t->currentScreen() : nullptr;
    if (!screen)
        return;
    if (screen->name() == map::ContinentBase::kExploreScreen) {
        // Checked before any highlight changes, so a press during the pause leaves the old
        // selection as it was.
        if (auto* pause = dynamic_cast<SelectionPause*>(screen); pause && pause->canNotClick())
            return;
    }
    // Clearing comes before the new pick, so pressing the highlighted row again leaves it
    // highlighted.
    for (engine::Node* n : t->nodesWithTag(ButtonList::kPickTag)) {
        if (auto* picked = dynamic_cast<ButtonList*>(n))
            picked->unpick();
    }
    row.addTag(ButtonList::kPickTag);
    row.pickButton();
    // A screen that is no country selector still gets the highlight, but no selection.
    if (auto* selector = dynamic_cast<map::CountrySelector*>(screen))
        selector->selectCountry(row.buttonID, fName);
}

}  // namespace game::explore
