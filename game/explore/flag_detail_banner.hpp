#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/ui/control.hpp"

namespace engine {
class Button;
class Label;
class Panel;
class TextureRect;
class Tween;
}  // namespace engine

namespace game::map {
class ContinentBase;
}

namespace game::menus {
class FontShelf;
}

namespace game::explore {

class WikiLookup;

// The detail banner that stands on a point of the map (the selected country's capital): a
// post, the country's name and capital on two plates, its flag, and three buttons: close, the
// big flag and the encyclopedia article. It follows its point every frame, kept inside the
// part of the overlay that the screen leaves it (BannerHost::bannerArea): the plates, the flag
// and the buttons slide sideways off the post, and the whole banner up or down, as far as it
// takes; where that part is narrower than the plates, they narrow to it.
class FlagDetailBanner : public engine::Control {
public:
    static constexpr const char* kName = "flagDetailBanner";
    static constexpr float kWidth = 320.0f;
    // The narrowest plates that keep the buttons clear of the leaning flag.
    static constexpr float kMinWidth = 212.0f;
    static constexpr float kPost = 48.0f;
    static constexpr float kPlate1H = 40.0f;
    static constexpr float kPlate2H = 76.0f;
    static constexpr float kFlagGap = 8.0f;
    static constexpr float kFlagH = 66.0f;
    // From the point it stands on to its top.
    static constexpr float kHeightAbove = kPost + kPlate1H + kPlate2H + kFlagGap + kFlagH;

    FlagDetailBanner(menus::FontShelf& fonts, map::ContinentBase* map,
                     std::unique_ptr<WikiLookup> lookup);
    ~FlagDetailBanner() override;

    std::string countryName;
    glm::vec3 pos3d{0.0f};
    glm::vec2 offsetSafe{0.0f};
    float shadowScale = 0.0f;
    std::string currentlocale;

    engine::Control& bar() const { return *bar_; }
    engine::Panel& plate1() const { return *plate1_; }
    engine::Panel& plate2() const { return *plate2_; }
    engine::Label& label1() const { return *label1_; }
    engine::Label& label2() const { return *label2_; }
    engine::Control& flagTransf() const { return *flagTransf_; }
    engine::TextureRect& flag() const { return *flag_; }
    engine::Panel& shadow() const { return *shadow_; }
    engine::Button& buttonFlagBanner() const { return *close_; }
    engine::Button& buttonWiki() const { return *wiki_; }
    engine::Button& buttonFlag() const { return *bigFlag_; }
    WikiLookup& lookup() const { return *lookup_; }

    void updateTextSize();
    void setPos();
    void shearFlag();
    void setSize();
    void setOffsetSafe();

    void _on_ButtonFlagBanner_pressed();
    void _on_ButtonWiki_pressed();
    void _on_ButtonFlag_pressed();

    const char* typeName() const override { return "FlagDetailBanner"; }

protected:
    void onReady() override;
    void process(double dt) override;

private:
    void buildLayout();
    // The plates, the flag and the buttons at a width, moved sideways by `shift`.
    void layoutCard(float width, float shift);
    void entrance();

    menus::FontShelf& fonts_;
    engine::NodeRef<map::ContinentBase> map_;
    std::unique_ptr<WikiLookup> lookup_;
    engine::Control* bar_ = nullptr;
    engine::Panel* plate1_ = nullptr;
    engine::Panel* plate2_ = nullptr;
    engine::Label* label1_ = nullptr;
    engine::Label* label2_ = nullptr;
    engine::Control* flagTransf_ = nullptr;
    engine::TextureRect* flag_ = nullptr;
    engine::Panel* shadow_ = nullptr;
    engine::Button* close_ = nullptr;
    engine::Button* wiki_ = nullptr;
    engine::Button* bigFlag_ = nullptr;
    engine::Tween* tween_ = nullptr;
    float width_ = 0.0f;
    float shift_ = 0.0f;
};

}  // namespace game::explore
