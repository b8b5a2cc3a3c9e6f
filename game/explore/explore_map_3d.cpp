/*
 * Runs the screen on which a country is picked on the map or in a side list and shown with its
 * flag, capital and banners. The constructor builds the controls; onReady, with a tree at hand,
 * frames the stored continent and starts the per-frame placing of the name banner. A pick goes
 * through selectCountry, which refuses while canNotClick_ is set, clears the last selection and
 * builds the new one. The pop-ups are found and removed by tag instead of being held in members.
 * schemes_.prevCountry and selected_ carry the selection from one call to the next.
 */
#include "game/explore/explore_map_3d.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/scene_tree.hpp"
#include "engine/core/timer.hpp"
#include "engine/core/tween.hpp"
#include "engine/io/translation_catalogue.hpp"
#include "engine/platform/platform.hpp"
#include "engine/text/collator.hpp"
#include "engine/ui/aspect_ratio_container.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/check_button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/scroll_container.hpp"
#include "engine/ui/texture_rect.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/explore/button_list.hpp"
#include "game/explore/buttons_options.hpp"
#include "game/explore/country_name_explore.hpp"
#include "game/explore/flag_country_big_size.hpp"
#include "game/explore/flag_detail_banner.hpp"
#include "game/explore/flag_node_2d.hpp"
#include "game/explore/flag_tap.hpp"
#include "game/explore/list_flag.hpp"
#include "game/explore/list_flag_control.hpp"
#include "game/explore/list_free_part.hpp"
#include "game/explore/search_pattern.hpp"
#include "game/explore/selection_focus.hpp"
#include "game/explore/wiki_lookup.hpp"
#include "game/map/cam_tilt.hpp"
#include "game/map/circl_pointer.hpp"
#include "game/map/continent_base.hpp"
#include "game/map/label_declutter.hpp"
#include "game/map/map_colour.hpp"
#include "game/map/map_country_inst.hpp"
#include "game/map/menu_drop.hpp"
#include "game/map/tags.hpp"
#include "game/map/text_label.hpp"
#include "game/map/zoom_but.hpp"
#include "game/menus/ads_global.hpp"
#include "game/menus/button_back.hpp"
#include "game/menus/font_shelf.hpp"
#include "game/menus/menu_style.hpp"
#include "game/menus/menu_text.hpp"
#include "game/menus/resize_safe_ad.hpp"
#include "game/menus/show_inter_ad.hpp"
#include "game/state/global.hpp"
#include "game/state/sheet_class.hpp"

namespace game::explore {
namespace {

constexpr glm::vec4 kPointerRed{249.0f / 255.0f, 53.0f / 255.0f, 44.0f / 255.0f, 1.0f};
constexpr float kMargin = 12.0f;
constexpr float kButton = menus::ButtonBack::kSize;
constexpr float kTabHeight = 48.0f;
constexpr float kHeadHeight = 46.0f;
constexpr float kSearchHeight = 36.0f;
// Below the buttons at the top of the screen.
constexpr float kTopBar = kMargin + kButton + 6.0f;

// An unknown continent gives 0, the entry for which ButtonClickOptionsSelect shows the whole list,
// so a stale stored name still leads to a usable screen.
int indexOf(std::string_view continent) {
    const auto& keys = ExploreMap3D::kContinents;
    const auto it = std::find(keys.begin(), keys.end(), continent);
    return it == keys.end() ? 0 : static_cast<int>(it - keys.begin());
}

}  // namespace

// The initialisers after ctx_ read ctx_ and not context, which has been moved from by then.
ExploreMap3D::ExploreMap3D(ExploreContext context)
    : Node(kName),
      ctx_(std::move(context)),
      map_(emplaceChild<map::ContinentBase>(ctx_.map)),
      schemes_(*map_, ctx_.menu.platform.random(), map::ColourSchemes::Answers::None),
      txt_(ctx_.map.resources) {
    // Shown after the first drawn frame, once the camera and the colours are in place.
    map_->setVisible(false);
    buildLayout();
}

// Defaulted here, where FlagTap and ListFreePart are complete types, as deleting them through
// their smart pointers requires.
ExploreMap3D::~ExploreMap3D() = default;

// continentBase; UI/Scene (the safe-area container, resizeCont) with the flag layer flags3d,
// the pointer layer cap, the detail banner layer banners, the zoom buttons and the tilt
// slider, countryBanner/Pos (the name banner's holder), buttonBack, ListOption/ButtonOpenList
// and the list panel horList; UI/showInterAd; resizeSafeAd; the selection Timer and the two
// Tweens (the main one and the search bar's).
void ExploreMap3D::buildLayout() {
    using engine::LayoutPreset;
    using engine::MouseFilter;
    // A full-size layer ignores the mouse; otherwise it would take the presses meant for whatever
    // lies beneath it.
    auto layer = [](engine::Control& parent, const char* name) {
        auto* c = parent.emplaceChild<engine::Control>(name);
        c->setLayoutPreset(LayoutPreset::FullRect);
        c->setMouseFilter(MouseFilter::Ignore);
        return c;
    };
    ui_ = emplaceChild<engine::Control>("UI");
    ui_->setLayoutPreset(LayoutPreset::FullRect);
    ui_->setMouseFilter(MouseFilter::Ignore);
    scene_ = layer(*ui_, "Scene");
    flagTap_ = std::make_unique<FlagTap>(ctx_.map.physics, *scene_);
    // A later child lies over an earlier one, so the ring is drawn under the floating flag and the
    // detail banner over both.
    cap_ = layer(*scene_, "cap");
    flags3d_ = layer(*scene_, "flags3d");
    banners_ = layer(*scene_, "banners");

    zoomBut_ = scene_->emplaceChild<map::ZoomBut>(ctx_.map.global);
    zoomBut_->setLayoutPreset(LayoutPreset::CenterLeft, false);
    // Both controls hang on the middle of the left edge: the zoom buttons end 58 above it and the
    // tilt slider starts 40 above it, a gap of 18.
    zoomBut_->setOffsets(16.0f, -170.0f, 68.0f, -58.0f);
    camTilt_ = scene_->emplaceChild<map::CamTilt>(ctx_.map.global);
    camTilt_->setLayoutPreset(LayoutPreset::CenterLeft, false);
    camTilt_->setOffsets(16.0f, -40.0f, 60.0f, 160.0f);

    auto* countryBanner = layer(*scene_, "countryBanner");
    bannerPos_ = countryBanner->emplaceChild<engine::Control>("Pos");
    bannerPos_->setLayoutPreset(LayoutPreset::BottomLeft, false);
    bannerPos_->setMouseFilter(MouseFilter::Ignore);

    buttonBack_ = scene_->emplaceChild<menus::ButtonBack>();
    buttonBack_->setLayoutPreset(LayoutPreset::TopLeft, false);
    buttonBack_->setOffsets(kMargin, kMargin, kMargin + kButton, kMargin + kButton);

    auto* listOption = layer(*scene_, "ListOption");
    buttonOpenList_ = listOption->emplaceChild<engine::Button>("ButtonOpenList");
    buttonOpenList_->setLayoutPreset(LayoutPreset::TopRight, false);
    buttonOpenList_->setOffsets(-kMargin - kButton, kMargin, -kMargin, kMargin + kButton);
    menus::style::styleButton(*buttonOpenList_, menus::style::card(), kButton / 2.0f);
    menus::style::icon(*buttonOpenList_, "icon", "img/pic/icon/list.png", 13.0f);
    buttonOpenList_->pressed.connect(this, [this] { _on_ButtonOpenList_pressed(); });

    // Comes before freePart_ and the declutter, since both are given horList_, which is set in
    // here.
    buildListPanel();
    freePart_ = std::make_unique<ListFreePart>(*scene_, *horList_, kListWidth, kTopBar,
                                               map::CamTilt::kColumnWidth);

    showInterAd_ = ui_->emplaceChild<menus::ShowInterAd>(ctx_.menu.ads, ctx_.menu.platform.random());
    resizeSafeAd_ = emplaceChild<menus::ResizeSafeAd>(ctx_.menu.platform, ctx_.menu.ads.provider(),
                                                      ctx_.menu.ui);
    timer_ = emplaceChild<engine::Timer>("Timer");
    timer_->setOneShot(true);
    // Ends the pause that selectCountry starts, so picks are accepted again after kSelectPause.
    timer_->timeout.connect(this, [this] { canNotClick_ = false; });
    tween_ = emplaceChild<engine::Tween>("Tween");
    tweenSearch_ = emplaceChild<engine::Tween>("TweenSearch");
    // After the map, so that it places the names where this frame put them.
    declutter_ = emplaceChild<map::LabelDeclutter>(
        map_, ctx_.menu.fonts.copy("resize1", map::LabelDeclutter::kFontSize));
    declutter_->keepClearOf({zoomBut_, camTilt_, buttonBack_, buttonOpenList_, horList_});
}

// horList: the card, the tabs ButtonList and ButtonSide over their backTexture marks, then
// boxList (head with ButtonClickOptions and TextureButtSearch, searchBar with LineEditSearch,
// listFlag, buttonsOptions) and boxSide (CheckBoxButtonList and the style menu's slot).
void ExploreMap3D::buildListPanel() {
    using engine::LayoutPreset;
    using engine::MouseFilter;
    horList_ = scene_->emplaceChild<ListFlagControl>(ctx_.menu.ui);
    horList_->setLayoutPreset(LayoutPreset::RightWide, false);
    horList_->setOffsets(-kListWidth, 0.0f, 0.0f, 0.0f);
    auto* card = horList_->emplaceChild<engine::Panel>("card");
    card->setLayoutPreset(LayoutPreset::FullRect);
    engine::StyleBox box = menus::style::cardBox();
    box.cornerRadius = 0.0f;
    card->setStyle(box);
    card->setMouseFilter(MouseFilter::Ignore);

    // Makes one tab across the part of the panel's width from left to right, with a strip 4 high
    // along its bottom edge as the mark of the open tab. The marks go into backTextures_ in the
    // order of the calls, and the tab handlers rely on that: index 0 is the list, index 1 the side
    // menu.
    auto tab = [&](const char* name, const char* icon, float left, float right) {
        auto* mark = horList_->emplaceChild<engine::Panel>(std::string(name) + "Mark");
        mark->setLayoutPreset(LayoutPreset::TopWide, false);
        mark->setAnchors(left, 0.0f, right, 0.0f);
        mark->setOffsets(6.0f, kTabHeight - 4.0f, -6.0f, kTabHeight);
        engine::StyleBox line;
        line.color = menus::style::accent();
        line.cornerRadius = 2.0f;
        mark->setStyle(line);
        mark->setMouseFilter(MouseFilter::Ignore);
        mark->addTag(kBackTextureTag);
        backTextures_.push_back(mark);
        auto* b = horList_->emplaceChild<engine::Button>(name);
        b->setLayoutPreset(LayoutPreset::TopWide, false);
        b->setAnchors(left, 0.0f, right, 0.0f);
        b->setOffsets(0.0f, 0.0f, 0.0f, kTabHeight);
        menus::style::flatButton(*b);
        menus::style::icon(*b, "icon", icon, 11.0f);
        return b;
    };
    tab("ButtonList", "img/pic/icon/list.png", 0.0f, 0.5f)->pressed.connect(this, [this] {
        _on_ButtonList_pressed();
    });
    tab("ButtonSide", "img/pic/icon/menu.png", 0.5f, 1.0f)->pressed.connect(this, [this] {
        _on_ButtonSide_pressed();
    });

    // Both boxes fill the same space under the tabs, so one of them has to be hidden whenever the
    // other is shown.
    auto box_ = [&](const char* name) {
        auto* b = horList_->emplaceChild<engine::Control>(name);
        b->setLayoutPreset(LayoutPreset::FullRect);
        b->setOffsets(0.0f, kTabHeight + 4.0f, 0.0f, 0.0f);
        b->setMouseFilter(MouseFilter::Ignore);
        return b;
    };
    boxList_ = box_("boxList");
    boxSide_ = box_("boxSide");

    auto* head = boxList_->emplaceChild<engine::Control>("head");
    head->setLayoutPreset(LayoutPreset::TopWide, false);
    head->setOffsets(8.0f, 4.0f, -8.0f, 4.0f + kHeadHeight);
    head->setMouseFilter(MouseFilter::Ignore);
    buttonClickOptions_ = head->emplaceChild<engine::Button>("ButtonClickOptions");
    buttonClickOptions_->setLayoutPreset(LayoutPreset::FullRect);
    // Leaves 46 + 6 = 52 free at the right: the search button and a gap of 6.
    buttonClickOptions_->setOffsets(0.0f, 0.0f, -kHeadHeight - 6.0f, 0.0f);
    menus::style::styleButton(*buttonClickOptions_, engine::colorFromHex("#eaf6ef"), 10.0f);
    buttonClickOptions_->pressed.connect(this, [this] { _on_ButtonClickOptions_pressed(); });
    searchButton_ = head->emplaceChild<engine::Button>("TextureButtSearch");
    searchButton_->setLayoutPreset(LayoutPreset::RightWide, false);
    searchButton_->setOffsets(-kHeadHeight, 0.0f, 0.0f, 0.0f);
    menus::style::styleButton(*searchButton_, engine::colorFromHex("#eaf6ef"), 10.0f);
    menus::style::icon(*searchButton_, "icon", "img/pic/icon/search.png", 11.0f);
    searchButton_->pressed.connect(this, [this] { _on_TextureButtSearch_pressed(); });

    searchBar_ = boxList_->emplaceChild<engine::Control>("searchBar");
    searchBar_->setLayoutPreset(LayoutPreset::TopWide, false);
    searchBar_->setOffsets(8.0f, kListTop, -8.0f, kListTop + kSearchHeight);
    searchBar_->setMouseFilter(MouseFilter::Ignore);
    searchBar_->setVisible(false);
    searchLineEdit_ = searchBar_->emplaceChild<engine::LineEdit>("LineEditSearch");
    searchLineEdit_->setLayoutPreset(LayoutPreset::FullRect);
    searchLineEdit_->setPlaceholder("search");
    searchLineEdit_->setMaxLength(40);
    engine::StyleBox field = menus::style::cardBox(engine::colorFromHex("#f4f4f4"));
    field.cornerRadius = 10.0f;
    field.contentMargins = {12.0f, 4.0f, 12.0f, 4.0f};
    searchLineEdit_->setStyle(field);
    searchLineEdit_->textChanged.connect(
        this, [this](const std::string& t) { _on_LineEditSearch_text_changed(t); });

    // One collator for the list and the continent chooser, so both follow the rules of the same
    // language.
    const engine::Collator collator(ctx_.menu.catalogue.locale());
    listFlag_ = boxList_->emplaceChild<ListFlag>(
        txt_, [this](const std::string& key) { return ctx_.menu.catalogue.translate(key); },
        collator, ctx_.menu.fonts.copy("resize1", 20.0f));
    listFlag_->setLayoutPreset(LayoutPreset::FullRect);
    listFlag_->setOffsets(0.0f, kListTop, 0.0f, 0.0f);

    buttonsOptions_ = boxList_->emplaceChild<ButtonsOptions>(ctx_.menu.ui, collator);
    buttonsOptions_->setLayoutPreset(LayoutPreset::TopWide, false);
    // The chooser opens at 4 + 46 + 4 = 54, right under the head, and is tall enough for seven
    // buttons with 2 between them and 12 to spare.
    buttonsOptions_->setOffsets(8.0f, 4.0f + kHeadHeight + 4.0f, -8.0f,
                                4.0f + kHeadHeight + 4.0f + 12.0f +
                                    7.0f * (ButtonsOptions::kButtonHeight + 2.0f));
    buttonsOptions_->setVisible(false);

    auto* sideColumn = boxSide_->emplaceChild<engine::VBoxContainer>("column");
    sideColumn->setLayoutPreset(LayoutPreset::FullRect);
    sideColumn->setOffsets(12.0f, 8.0f, -12.0f, -8.0f);
    sideColumn->setSeparation(10.0f);
    checkNames_ = sideColumn->emplaceChild<engine::CheckButton>("CheckBoxButtonList", "country names");
    checkNames_->setToggleMode(true);
    checkNames_->setPressed(true, false);
    checkNames_->setCustomMinimumSize({0.0f, 44.0f});
    // Connected after the initial setPressed, so the handler cannot run while the screen is still
    // being built.
    checkNames_->toggled.connect(this, [this](bool on) { _on_CheckBoxButtonList_toggled(on); });
    // The screen's own style menu, for good: no hint switch (there are no hints here) and no
    // close button.
    styleScroll_ = sideColumn->emplaceChild<engine::ScrollContainer>("menuDropScroll");
    styleScroll_->setVerticalSizeFlags(engine::SizeFill | engine::SizeExpand);
    styleScroll_->setScrollEnabled(false, true);
    menuDrop_ = styleScroll_->emplaceChild<map::MenuDrop>(ctx_.menu);
    menuDrop_->setHorizontalSizeFlags(engine::SizeFill | engine::SizeExpand);
    menuDrop_->enableClose = 0;
    menuDrop_->hideHintPanel = true;
    menuDrop_->setSampleColumns(4);
    menuDrop_->buttonClose().setVisible(false);
    // Starts on the list tab, in the same state that _on_ButtonList_pressed sets.
    boxSide_->setVisible(false);
    backTextures_[1]->setVisible(false);
}

void ExploreMap3D::onReady() {
    checkNames_->setText(menus::text::firstLetterCase(ctx_.menu.ui.translate("country names")));
    tree()->callAfterNextDraw(this, [this] { showContinentBase(); });
    setPath();
    // Belongs here and not in the constructor: it reaches tree(), through clearFlag and for its
    // deferred call.
    selectContinent();
    horList_->setVisible(false);
    schemes_.setColorSet256();
    resizeSafeAdControl();
    ctx_.menu.ui.pointerPressed.connect(
        this, [this](const engine::UiPointerEvent& e) { pressedAnywhere(e); });
    // Puts the holder in place once now, so the first frame does not depend on process having run.
    placeNameBanner();
    setProcessing(true);
}

void ExploreMap3D::setPath() {
    horList_->setPath(tween_, buttonOpenList_);
}

void ExploreMap3D::showContinentBase() {
    map_->setVisible(true);
    resizeSafeAdControl();
}

void ExploreMap3D::resizeSafeAdControl() {
    resizeSafeAd_->setResizeCont(scene_);
    resizeSafeAd_->connectSignalAd();
    resizeSafeAd_->safeAreaDisplay();
}

void ExploreMap3D::selectContinent() {
    ButtonClickOptionsSelect(indexOf(ctx_.map.global.ContinentSelect));
}

void ExploreMap3D::ButtonClickOptionsSelect(int index) {
    // The index picks from two tables below, so one out of range is brought to the nearest end: -1
    // becomes 0.
    index = std::clamp(index, 0, static_cast<int>(kContinents.size()) - 1);
    indexCont_ = index;
    const std::string_view key = kContinents[static_cast<std::size_t>(index)];
    for (ButtonList* row : listFlag_->rows())
        row->setVisible(index == 0 || row->continent == key);
    continent_ = std::string(key);
    schemes_.continent = continent_;
    // The view frames the continent's countries, as a level's does, clear of the buttons at the
    // top and the slim tilt column at the side.
    const engine::LayoutScale& scale = ctx_.menu.ui.layoutScale();
    // Rounded first, because the conversion to whole pixels cuts off the fraction: 1079.6 would
    // become 1079 instead of 1080.
    map_->setViewportSize(glm::ivec2(glm::round(scale.windowSize())));
    constexpr float kSide = map::CamTilt::kColumnWidth;
    map_->setCamPositionMove(map_->frameContinent(continent_, {kSide, 70.0f, kSide, 20.0f}));
    // kTextKeys is read with the index of kContinents, so the two tables must keep the same order.
    buttonClickOptions_->setText(menus::text::firstLetterCase(
        ctx_.menu.ui.translate(ButtonsOptions::kTextKeys[static_cast<std::size_t>(index)])));
    // Clearing a text reports the change: the search then runs with the empty text, which
    // keeps exactly the rows shown above.
    searchLineEdit_->setText("");
    clearFlag();
    // The lambda reads continent_ when it runs, so of two choices made before then the later one
    // is coloured.
    tree()->callDeferred(this, [this] { schemes_.setColorContinent(continent_); });
}

// Filters within the chosen continent. Rows of other continents are skipped, not hidden, because
// ButtonClickOptionsSelect has hidden them already; index 0 lets every row take part.
void ExploreMap3D::_on_LineEditSearch_text_changed(const std::string& text) {
    const SearchPattern pattern(text);
    const std::string_view shown = kContinents[static_cast<std::size_t>(indexCont_)];
    const std::uint64_t revision = ctx_.menu.ui.translationRevision();
    for (ButtonList* row : listFlag_->rows()) {
        if (indexCont_ != 0 && row->continent != shown)
            continue;
        // An empty search is settled by matchesAll, before a name is translated or folded. Names
        // are compared in the language shown, not by their key.
        const bool keep =
            pattern.matchesAll() ||
            pattern.matches(row->foldedName(ctx_.menu.ui.translate(row->buttonID), revision));
        if (row->visible() != keep)
            row->setVisible(keep);
    }
}

void ExploreMap3D::selectCountry(const std::string& key, const std::string&) {
    if (canNotClick_)
        return;
    // The helpers called below dereference txt_.find(key), and focusOn the map's country too,
    // without a test of their own. This check is what makes that valid, so it has to stay ahead of
    // them.
    if (!map_->country(key) || !txt_.find(key))
        return;
    canNotClick_ = true;
    timer_->start(kSelectPause);
    // Must come before createFlag2d: it brings back the label of prevCountry, which still names
    // the old selection here. Called afterwards, it would remove the new flag and show the label
    // just hidden.
    clearFlag();
    createFlag2d(key);
    circlePointer(key);
    setBannerCountryName(key);
    // Last, because createFlag2d gives the previous country its colour back. When the same country
    // is picked twice, the reset and the green fall on one object, and the green has to win.
    colorMap(key);
}

void ExploreMap3D::createFlag2d(const std::string& key) {
    const CountryRecord& r = *txt_.find(key);
    // The floating flag takes the label's place over the country; a country without a label is
    // simply passed over.
    if (map::TextLabel* l = map_->label(key))
        l->selfHide();
    focusOn(key);
    // Empty on the first pick. The animation is stopped before the colour is restored, so that it
    // cannot write over it.
    if (map::MapCountryInst* prev = schemes_.prevCountry.get()) {
        prev->animations().stop();
        prev->mapColorMult(prev->modColor);
    }
    schemes_.prevCountry = engine::NodeRef<map::MapCountryInst>(map_->country(key));
    selected_ = key;
    // The qualifier is needed: inside the class the plain name finds this method and hides the
    // free function.
    FlagNode2d& flag = explore::createFlag2d(
        *flags3d_, ctx_.menu.ui, &ctx_.map.physics,
        {"flag2d0", key, {static_cast<float>(r.capPx), 0.0f, static_cast<float>(r.capPy)},
         scene_->globalRect().position, r.fName});
    // The same tag as the detail banner's, so clearFlag takes both away together.
    flag.addTag(kFlagPopTag);
}

void ExploreMap3D::focusOn(const std::string& key) {
    const CountryRecord& r = *txt_.find(key);
    const glm::vec2 capital(static_cast<float>(r.capPx), static_cast<float>(r.capPy));
    // With the list closed the whole width is free and the capital itself is the target. With it
    // open, the camera has to aim beside the list, which needs the search below.
    if (!horList_->visible()) {
        map_->setCamPositionMove(capital);
        return;
    }
    // Low enough in the free part for the detail banner to fit over the capital.
    const engine::Rect2 area = freePart_->mapArea();
    const glm::vec2 aim = freePart_->aim(FlagDetailBanner::kHeightAbove);
    const engine::LayoutScale& scale = ctx_.menu.ui.layoutScale();
    const glm::vec2 origin = scene_->globalRect().position;
    // Given in window units, as the camera works there. The scene's origin is added to the
    // position but not to the size, since a length does not depend on where it starts.
    const engine::Rect2 window{scale.toWindow(origin + area.position), scale.toWindow(area.size)};
    // The floating flag of a wide (2 : 1) picture at full size.
    const float flagReach = 2.0f * FlagNode2d::kPictureHeight;
    const SelectionFocus focus(*map_, window, scale.toWindow(origin + aim),
                               scale.toWindow(kMinAcross), scale.toWindow(flagReach));
    // The result holds both a place and a height, so the map may zoom as well as move.
    const SelectionFocus::Target target = focus.find(*map_->country(key), capital);
    map_->glideTo(target.rig, target.height);
}

engine::Rect2 ExploreMap3D::bannerArea() const {
    return freePart_->bannerArea(FlagDetailBanner::kWidth);
}

void ExploreMap3D::process(double) {
    // Repeated each frame, so the banner follows when the list opens, slides or closes and when
    // the window changes size.
    placeNameBanner();
}

void ExploreMap3D::placeNameBanner() {
    const float x = freePart_->nameBannerX();
    const float y = -ListFreePart::kNameBannerLift;
    // y is a constant, so x alone decides whether the offsets need writing. The lift is negative
    // because Pos hangs on the bottom edge.
    if (bannerPos_->offsets().x != x)
        bannerPos_->setOffsets(x, y, x, y);
    if (CountryNameExplore* banner = nameBanner())
        banner->setWidth(freePart_->nameBannerWidth());
}

void ExploreMap3D::flagGesture(const engine::GestureEvent& gesture, float tapPixels) {
    FlagNode2d* flag = flagTap_ ? flagTap_->feed(gesture, tapPixels) : nullptr;
    if (!flag)
        return;
    canNotClick_ = true;
    showBigCountryFlag(flag->country);
}

void ExploreMap3D::circlePointer(const std::string& key) {
    const CountryRecord& r = *txt_.find(key);
    // Above the limit no ring is drawn. The old ring is gone by then in any case, as selectCountry
    // has called clearFlag.
    if (r.per > kPointerMaxPer)
        return;
    removeTagged(map::tags::kCirclePointer);
    auto owned = std::make_unique<map::CirclPointer>(&map_->camBase());
    // Taken before the move: addChild receives the ownership and leaves owned empty, while the
    // fields below are still to be filled.
    auto* pointer = owned.get();
    cap_->addChild(std::move(owned), true);
    pointer->ring().setColor(kPointerRed);
    pointer->addTag(map::tags::kCirclePointer);
    // The table's two map coordinates go to x and z; y is the height above the map and stays 0.
    pointer->pos3d = {static_cast<float>(r.ctrx), 0.0f, static_cast<float>(r.ctry)};
    pointer->offsetSafe = scene_->globalRect().position;
}

void ExploreMap3D::setBannerCountryName(const std::string& key) {
    const CountryRecord& r = *txt_.find(key);
    removeTagged(CountryNameExplore::kTag);
    auto owned = std::make_unique<CountryNameExplore>(ctx_.menu.fonts);
    auto* banner = owned.get();
    bannerPos_->addChild(std::move(owned), true);
    banner->labelCountry().setText(key);
    banner->labelCap().setText(r.cap);
    menus::style::showAtlasFrame(banner->flag(), r.fName);
    // The detail banner is built from selected_ at the time of the press, not from the key of this
    // call.
    banner->detailPressed.connect(this, [this] { showDetailBanner(); });
    // The fit runs after a draw, and by then another pick may have replaced the banner; the
    // NodeRef gives null in that case.
    tree()->callAfterNextDraw(banner, [b = engine::NodeRef<CountryNameExplore>(banner)] {
        if (CountryNameExplore* n = b.get())
            n->updateTextSize();
    });
    // Required and not just an effect: the card is built with opacity 0 and this animation raises
    // it.
    banner->animations().play("show");
}

// The green stays until createFlag2d or clearFlagDetail puts modColor back through prevCountry.
void ExploreMap3D::colorMap(const std::string& key) {
    map::MapCountryInst* country = map_->country(key);
    if (!country)
        return;
    map::copyBeforeChange(*country);
    // The result is dereferenced without a test, so kSelectGreen must remain a text that
    // parseColour accepts.
    country->colorMap(*map::parseColour(kSelectGreen));
}

// Leaves the country's colour alone, because in selectCountry createFlag2d resets it next. The
// name banner has a tag of its own and stays as well.
void ExploreMap3D::clearFlag() {
    removeTagged(kFlagPopTag);
    removeTagged(map::tags::kCirclePointer);
    showPrevLabel();
}

// Ends a selection with no new one to follow, as when the name banner is closed. Unlike clearFlag
// it therefore restores the country's colour itself.
void ExploreMap3D::clearFlagDetail() {
    removeTagged(map::tags::kCirclePointer);
    removeTagged(kFlagPopTag);
    if (map::MapCountryInst* prev = schemes_.prevCountry.get()) {
        prev->animations().stop();
        prev->mapColorMult(prev->modColor);
    }
    showPrevLabel();
}

// The label of the country selected last comes back: all of them above height 60, below it
// only one that the camera's range still holds.
void ExploreMap3D::showPrevLabel() {
    map::MapCountryInst* prev = schemes_.prevCountry.get();
    // No selection so far, or a country without a label, both end in null and leave nothing to
    // show.
    map::TextLabel* l = prev ? map_->label(prev->name()) : nullptr;
    if (!l)
        return;
    if (map_->rig().height() > kShowAllLabelsAbove) {
        l->selfShow();
    } else {
        l->selfShowByRange();
    }
}

void ExploreMap3D::showBigCountryFlag(const std::string& key) {
    const CountryRecord* r = txt_.find(key);
    if (!r)
        return;
    // Selection waits until the panel is closed, however it was opened.
    canNotClick_ = true;
    auto owned = std::make_unique<FlagCountryBigSize>(ctx_.menu.fonts);
    auto* panel = owned.get();
    // The pointer's place in the scene's own coordinates. It is set before addChild, so the panel
    // has it from the moment it enters the tree.
    panel->startPos = ctx_.menu.ui.pointerPosition() - scene_->globalRect().position;
    scene_->addChild(std::move(owned), true);
    panel->flag().setTexturePath(SheetClass::flagImagePath(r->fName));
    const glm::vec2 size = panel->flag().textureSize();
    // Read after the texture is set, as the size comes from it: 300 x 200 gives 1.5. A height of 0
    // takes the same 1.5 and avoids the division.
    panel->ratio().setRatio(size.y > 0.0f ? size.x / size.y : 1.5f);
    panel->labelStateName().setText(key);
    tree()->callAfterNextDraw(panel, [p = engine::NodeRef<FlagCountryBigSize>(panel)] {
        if (FlagCountryBigSize* f = p.get())
            f->updateTextSize();
    });
}

void ExploreMap3D::showDetailBanner() {
    const CountryRecord* r = txt_.find(selected_);
    if (selected_.empty() || !r)
        return;
    for (engine::Node* n : tree()->nodesWithTag(kFlagPopTag)) {
        // The floating flag carries this tag too and must stay, so the cast picks out an earlier
        // detail banner; removeTagged would take both.
        if (dynamic_cast<FlagDetailBanner*>(n)) {
            n->removeTag(kFlagPopTag);
            n->queueFree();
        }
    }
    auto owned = std::make_unique<FlagDetailBanner>(
        ctx_.menu.fonts, map_,
        std::make_unique<WikiLookup>(ctx_.http, ctx_.menu.platform, ctx_.wikidataBase));
    auto* banner = owned.get();
    // Filled in completely before addChild, so whatever the banner does on entering the tree finds
    // its country, place and language.
    banner->countryName = selected_;
    banner->pos3d = {static_cast<float>(r->capPx), 0.0f, static_cast<float>(r->capPy)};
    banner->shadowScale = 1.0f;
    banner->currentlocale = ctx_.map.global.localWiki;
    banner->addTag(kFlagPopTag);
    banner->label2().setText(selected_);
    banner->label1().setText(r->cap);
    menus::style::showAtlasFrame(banner->flag(), r->fName);
    banners_->addChild(std::move(owned), true);
}

void ExploreMap3D::showInterAd() {
    ctx_.map.global.sceneAdLoad = "mainMenu";
    showInterAd_->showAd();
}

void ExploreMap3D::setListOpacity(float opacity) {
    listFlag_->setOpacity(opacity);
}

void ExploreMap3D::customColorMap() {
    schemes_.customColorMap();
}
void ExploreMap3D::colorMap256() {
    schemes_.colorMap256();
}
void ExploreMap3D::setColorContinentMapTextured(int n) {
    schemes_.setColorContinentMapTextured(n);
}

map::MapCountryInst* ExploreMap3D::prevCountry() const {
    return schemes_.prevCountry.get();
}

// ---- the list panel and the search bar ----

void ExploreMap3D::_on_TextureButtSearch_pressed() {
    // A further press would start the slide again from the top while the list is already down.
    if (searchActive_)
        return;
    searchActive_ = true;
    slideListTop(kListTop, kListTopSearching);
    // The bar appears at kSearchShowAt, once the list has begun to make room, and takes the focus
    // after it has become visible.
    tweenSearch_->interpolateCallback(this, kSearchShowAt, [this] {
        searchBar_->setVisible(true);
        searchLineEdit_->grabFocus();
    });
    tweenSearch_->start();
}

void ExploreMap3D::hideSearchBar() {
    if (!searchActive_)
        return;
    slideListTop(kListTopSearching, kListTop);
    searchBar_->setVisible(false);
    searchLineEdit_->releaseFocus();
    // searchActive_ falls with a delay, so the search button is refused while the list is still
    // sliding back.
    tweenSearch_->interpolateCallback(this, kSearchClosedAt, [this] { searchActive_ = false; });
    tweenSearch_->start();
}

// The object right after the search bar (the list) moves down to make room for the bar.
void ExploreMap3D::slideListTop(float from, float to) {
    // The top offset alone changes. The bottom edge stays where it is, so the list loses height
    // and its end remains within reach.
    tweenSearch_->interpolate<float>(
        listFlag_,
        [this](const float& y) { listFlag_->setOffsets(0.0f, y, 0.0f, 0.0f); },
        from, to, kSearchSlideSeconds, engine::Trans::Sine, engine::Ease::Out);
}

void ExploreMap3D::pressedAnywhere(const engine::UiPointerEvent& e) {
    // A typed text keeps the bar open, since hiding it would leave the list filtered with no
    // visible reason. A press on the bar itself does not count either.
    if (searchLineEdit_->text().empty() && !searchBar_->hasPoint(searchBar_->toLocal(e.global)))
        hideSearchBar();
}

void ExploreMap3D::_on_ButtonOpenList_pressed() {
    // Keeps a second press from starting the slide anew while the panel is coming in.
    buttonOpenList_->setDisabled(true);
    horList_->setVisible(true);
    const float w = scene_->size().x;
    // The panel starts with its left edge on the scene's right edge, just out of sight, and moves
    // in by its own width.
    tween_->interpolate<float>(
        horList_, [this](const float& x) { horList_->setPosition({x, horList_->position().y}); },
        w, w - kListWidth, kListSlideSeconds, engine::Trans::Cubic, engine::Ease::InOut);
    // The resting place is recorded from the position reached at kListRestAt, not computed ahead
    // of the slide.
    tween_->interpolateCallback(horList_, kListRestAt,
                                [this] { horList_->listPos = horList_->position().x; });
    tween_->start();
    // Drops the filter of an earlier visit: the change of text runs the search again and brings
    // the continent's rows back.
    searchLineEdit_->setText("");
    hideSearchBar();
}

void ExploreMap3D::_on_ButtonClickOptions_pressed() {
    buttonsOptions_->setVisible(true);
    // Dims the list behind the chooser; setListOpacity gives the chooser access to the same value.
    listFlag_->setOpacity(0.3f);
}

void ExploreMap3D::_on_ButtonList_pressed() {
    backTextures_[0]->setVisible(true);
    backTextures_[1]->setVisible(false);
    boxList_->setVisible(true);
    boxSide_->setVisible(false);
}

void ExploreMap3D::_on_ButtonSide_pressed() {
    backTextures_[0]->setVisible(false);
    backTextures_[1]->setVisible(true);
    boxList_->setVisible(false);
    boxSide_->setVisible(true);
}

void ExploreMap3D::_on_CheckBoxButtonList_toggled(bool pressed) {
    // Switches the parent of the labels, so what selfHide and selfShow did to a single label is
    // kept for when the names return.
    map_->labelText().setVisible(pressed);
}

// ---- lookups ----

CountryNameExplore* ExploreMap3D::nameBanner() const {
    // Taking the first match is enough, because setBannerCountryName clears the tag before it adds
    // a new banner.
    for (engine::Node* n : tree()->nodesWithTag(CountryNameExplore::kTag)) {
        if (auto* b = dynamic_cast<CountryNameExplore*>(n))
            return b;
    }
    return nullptr;
}

FlagDetailBanner* ExploreMap3D::detailBanner() const {
    for (engine::Node* n : tree()->nodesWithTag(kFlagPopTag)) {
        // The cast is needed because the floating flag shares the tag and may come first.
        if (auto* b = dynamic_cast<FlagDetailBanner*>(n))
            return b;
    }
    return nullptr;
}

FlagCountryBigSize* ExploreMap3D::bigFlag() const {
    // A failed search gives null, which dynamic_cast passes on, so the caller gets null when no
    // panel is open.
    return dynamic_cast<FlagCountryBigSize*>(scene_->findChild(FlagCountryBigSize::kName));
}

void ExploreMap3D::removeTagged(std::string_view tag) {
    // Tags are removed inside the loop, which relies on nodesWithTag handing out a list that
    // removeTag does not change.
    for (engine::Node* n : tree()->nodesWithTag(tag)) {
        // Gone from the tag at once, so that a newer object of that tag is the only one found.
        n->removeTag(tag);
        n->queueFree();
    }
}

}  // namespace game::explore
