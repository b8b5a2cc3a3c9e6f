#pragma once

#include <string>

#include "engine/ui/control.hpp"

namespace engine {
class Label;
}

namespace game::menus {
class FontShelf;
}

namespace game::quiz {

// A card with a country's name and capital, for screens that place one by hand; the caller
// sets the labels and calls updateTextSize() once they have been laid out.
class BannerGuess : public engine::Control {
public:
    static constexpr const char* kName = "bannerGuess";

    explicit BannerGuess(menus::FontShelf& fonts);

    std::string country;

    engine::Label& labelCountry() const { return *labelCountry_; }
    engine::Label& labelCap() const { return *labelCap_; }

    void updateTextSize();

    const char* typeName() const override { return "BannerGuess"; }

private:
    menus::FontShelf& fonts_;
    engine::Label* labelCountry_ = nullptr;
    engine::Label* labelCap_ = nullptr;
};

}  // namespace game::quiz
