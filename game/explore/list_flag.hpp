#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/control.hpp"

namespace engine {
class Collator;
class Font;
class ScrollContainer;
class VBoxContainer;
}  // namespace engine

namespace game {
class CountryData;
}

namespace game::explore {

class ButtonList;

// The flag list: one row per country of the data file, sorted by the names as the player reads
// them, in the order of the player's language, in a scrolling column. The explore screen shows
// the rows of one continent and filters them by the search.
// Pressing a row highlights it and selects its country on the current screen, unless the
// screen's selection pause is on.
class ListFlag : public engine::Control {
public:
    static constexpr const char* kName = "listFlag";

    // `shownName` gives a country key's name as shown; `rowFont` is shared by every row's name.
    ListFlag(const CountryData& data,
             const std::function<std::string(const std::string&)>& shownName,
             const engine::Collator& collator, std::shared_ptr<engine::Font> rowFont);

    engine::ScrollContainer& scroll() const { return *scroll_; }
    // The row container; the search walks its children.
    engine::VBoxContainer& list() const { return *list_; }
    const std::vector<ButtonList*>& rows() const { return rows_; }
    ButtonList* row(const std::string& countryKey) const;

    void selectCountryPress(ButtonList& row, const std::string& fName);

    const char* typeName() const override { return "ListFlag"; }

protected:
    // Rows out of the scrolled view are not drawn: with all 249 shown, drawing them would cost
    // more than the rest of the screen.
    void uiProcess(double dt) override;

private:
    engine::ScrollContainer* scroll_ = nullptr;
    engine::VBoxContainer* list_ = nullptr;
    std::vector<ButtonList*> rows_;
};

}  // namespace game::explore
