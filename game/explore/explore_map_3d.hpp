#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/node.hpp"
#include "game/explore/explore_context.hpp"
#include "game/explore/explore_interfaces.hpp"
#include "game/explore/flag_tap.hpp"
#include "game/map/colour_schemes.hpp"
#include "game/map/screen_interfaces.hpp"
#include "game/map/tags.hpp"
#include "game/menus/screen_interfaces.hpp"
#include "game/state/country_data.hpp"

namespace engine {
class Button;
class CheckButton;
class Control;
class LineEdit;
class ScrollContainer;
class Panel;
class Timer;
class Tween;
struct UiPointerEvent;
}  // namespace engine

namespace game::map {
class CamTilt;
class ContinentBase;
class LabelDeclutter;
class MapCountryInst;
class MenuDrop;
class ZoomBut;
}  // namespace game::map

namespace game::menus {
class ButtonBack;
class ResizeSafeAd;
class ShowInterAd;
}  // namespace game::menus

namespace game::explore {

class ButtonsOptions;
class CountryNameExplore;
class FlagCountryBigSize;
class FlagDetailBanner;
class ListFlag;
class ListFlagControl;
class ListFreePart;

// The explore screen: the world map with every country's name, free to pan and zoom, and a
// flag list that slides in from the right. Tapping a country on the map or pressing its row
// selects it: the camera glides to its capital, the country turns bright green, a circle marks
// it if it is small, and a banner shows its name, capital and flag. The banner opens the
// country's detail banner, with its big flag and its encyclopedia article.
class ExploreMap3D : public engine::Node,
                     public map::CountrySelector,
                     public map::ColourSchemeHost,
                     public menus::InterAdHost,
                     public SelectionPause,
                     public ContinentChooserHost,
                     public BannerHost,
                     public CountryTableHost,
                     public FlagTapListener {
public:
    static constexpr const char* kName = "exploreMap3D";
    static constexpr std::string_view kFlagPopTag = map::tags::kFlagPop;
    static constexpr const char* kBackTextureTag = "backTexture";
    static constexpr double kSelectPause = 0.3;
    static constexpr float kListWidth = 300.0f;
    static constexpr double kListSlideSeconds = 0.3;
    static constexpr double kListRestAt = 0.35;
    static constexpr float kListTop = 56.0f;
    static constexpr float kListTopSearching = 96.0f;
    static constexpr double kSearchSlideSeconds = 0.3;
    static constexpr double kSearchShowAt = 0.15;
    static constexpr double kSearchClosedAt = 0.32;
    static constexpr float kPointerMaxPer = 1.0f;
    // Above this height every label comes back when a selection ends; below, only those in
    // the camera's range.
    static constexpr float kShowAllLabelsAbove = 60.0f;
    static constexpr const char* kSelectGreen = "4afb1e";
    // A country selected while the list is open and smaller than this across (layout units) is
    // seen from low enough to be this large.
    static constexpr float kMinAcross = 60.0f;

    // The continent keys by chooser index.
    static constexpr std::array<std::string_view, 7> kContinents{
        "WORLD", "North America", "South America", "Europe", "Africa", "Asia", "Oceania"};

    explicit ExploreMap3D(ExploreContext context);
    ~ExploreMap3D() override;

    // The screen's operations.
    void selectCountry(const std::string& countryKey, const std::string& flag) override;
    void ButtonClickOptionsSelect(int index) override;
    void clearFlag();
    void clearFlagDetail() override;
    void showBigCountryFlag(const std::string& countryKey) override;
    void showInterAd() override;
    void showDetailBanner();
    bool canNotClick() const override { return canNotClick_; }
    void setCanNotClick(bool on) override { canNotClick_ = on; }
    void setListOpacity(float opacity) override;
    const CountryData& txt() const override { return txt_; }
    engine::Rect2 bannerArea() const override;
    // A tap on the floating flag opens the big flag; selection waits until it is closed.
    void flagGesture(const engine::GestureEvent& gesture, float tapPixels) override;

    void customColorMap() override;
    void colorMap256() override;
    void setColorContinentMapTextured(int n) override;

    // Handlers of the screen's controls.
    void _on_LineEditSearch_text_changed(const std::string& text);
    void _on_TextureButtSearch_pressed();
    void hideSearchBar();
    void _on_ButtonOpenList_pressed();
    void _on_ButtonClickOptions_pressed();
    void _on_ButtonSide_pressed();
    void _on_ButtonList_pressed();
    void _on_CheckBoxButtonList_toggled(bool pressed);

    // Screen state, for the widgets and for tests.
    const std::string& continent() const { return continent_; }
    int indexCont() const { return indexCont_; }
    map::MapCountryInst* prevCountry() const;
    bool searchActive() const { return searchActive_; }
    map::ContinentBase& continentBase() const { return *map_; }
    map::ColourSchemes& schemes() { return schemes_; }
    engine::Control& resizeCont() const { return *scene_; }
    ListFlagControl& horList() const { return *horList_; }
    ListFlag& listFlagScene() const { return *listFlag_; }
    engine::LineEdit& searchLineEdit() const { return *searchLineEdit_; }
    engine::Control& searchBar() const { return *searchBar_; }
    engine::Control& boxList() const { return *boxList_; }
    engine::Control& boxSide() const { return *boxSide_; }
    engine::Button& buttonOpenList() const { return *buttonOpenList_; }
    engine::Button& buttonClickOptions() const { return *buttonClickOptions_; }
    ButtonsOptions& buttonsOptions() const { return *buttonsOptions_; }
    engine::CheckButton& checkBoxNames() const { return *checkNames_; }
    // The side box's own map style menu.
    map::MenuDrop& menuDrop() const { return *menuDrop_; }
    CountryNameExplore* nameBanner() const;
    FlagDetailBanner* detailBanner() const;
    FlagCountryBigSize* bigFlag() const;

    const char* typeName() const override { return "ExploreMap3D"; }

protected:
    void onReady() override;
    void process(double dt) override;

private:
    void buildLayout();
    void buildListPanel();
    void setPath();
    void selectContinent();
    void resizeSafeAdControl();
    void showContinentBase();
    void createFlag2d(const std::string& key);
    // The camera glides to the capital; with the list open, to the part of the map it leaves.
    void focusOn(const std::string& key);
    // The name banner stands at the foot of the part of the map the list leaves.
    void placeNameBanner();
    void circlePointer(const std::string& key);
    void setBannerCountryName(const std::string& key);
    void colorMap(const std::string& key);
    void showPrevLabel();
    void removeTagged(std::string_view tag);
    // A press anywhere closes an empty search bar unless it lands on the bar.
    void pressedAnywhere(const engine::UiPointerEvent& event);
    void slideListTop(float from, float to);

    ExploreContext ctx_;
    map::ContinentBase* map_ = nullptr;
    map::ColourSchemes schemes_;
    CountryData txt_;

    engine::Control* ui_ = nullptr;
    engine::Control* scene_ = nullptr;
    engine::Control* flags3d_ = nullptr;
    engine::Control* cap_ = nullptr;
    engine::Control* banners_ = nullptr;
    engine::Control* bannerPos_ = nullptr;
    engine::Button* buttonOpenList_ = nullptr;
    ListFlagControl* horList_ = nullptr;
    ListFlag* listFlag_ = nullptr;
    engine::Control* boxList_ = nullptr;
    engine::Control* boxSide_ = nullptr;
    std::vector<engine::Control*> backTextures_;
    engine::Button* buttonClickOptions_ = nullptr;
    engine::Button* searchButton_ = nullptr;
    ButtonsOptions* buttonsOptions_ = nullptr;
    engine::Control* searchBar_ = nullptr;
    engine::LineEdit* searchLineEdit_ = nullptr;
    engine::CheckButton* checkNames_ = nullptr;
    engine::ScrollContainer* styleScroll_ = nullptr;
    map::MenuDrop* menuDrop_ = nullptr;
    std::unique_ptr<FlagTap> flagTap_;
    std::unique_ptr<ListFreePart> freePart_;
    map::LabelDeclutter* declutter_ = nullptr;
    map::ZoomBut* zoomBut_ = nullptr;
    map::CamTilt* camTilt_ = nullptr;
    menus::ButtonBack* buttonBack_ = nullptr;
    menus::ShowInterAd* showInterAd_ = nullptr;
    menus::ResizeSafeAd* resizeSafeAd_ = nullptr;
    engine::Timer* timer_ = nullptr;
    engine::Tween* tween_ = nullptr;
    engine::Tween* tweenSearch_ = nullptr;

    std::string continent_;
    int indexCont_ = 0;
    std::string selected_;
    bool canNotClick_ = false;
    bool searchActive_ = false;
};

}  // namespace game::explore
