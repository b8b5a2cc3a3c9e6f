#pragma once

#include <string>

#include "engine/ui/ui_types.hpp"

namespace game {
class CountryData;
}

// What the explore screen offers to the widgets it holds (the flag list, the continent chooser,
// the banners); each finds the current screen's offer with dynamic_cast and calls it only when
// the screen offers it.
namespace game::explore {

// The selection pause: while on, a selection from the map or the list is refused.
class SelectionPause {
public:
    virtual ~SelectionPause() = default;
    virtual bool canNotClick() const = 0;
    virtual void setCanNotClick(bool on) = 0;
};

class ContinentChooserHost {
public:
    virtual ~ContinentChooserHost() = default;
    virtual void ButtonClickOptionsSelect(int index) = 0;
    // The flag list's opacity, lowered while the chooser is open.
    virtual void setListOpacity(float opacity) = 0;
};

class BannerHost {
public:
    virtual ~BannerHost() = default;
    virtual void clearFlagDetail() = 0;
    virtual void showBigCountryFlag(const std::string& countryKey) = 0;
    // The part of the overlay (UI/Scene's coordinates) a banner over the map keeps inside: in
    // the window, clear of the screen's buttons and of the flag list where it is open.
    virtual engine::Rect2 bannerArea() const = 0;
};

// The screen's own table of the data file, which the detail banner reads the item id from.
class CountryTableHost {
public:
    virtual ~CountryTableHost() = default;
    virtual const CountryData& txt() const = 0;
};

}  // namespace game::explore
