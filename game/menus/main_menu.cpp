/*
 * Builds the start screen and sends the player on from it. The constructor makes nodes alone;
 * onReady() then fills them from the stored settings and connects them, finding the buttons and
 * marks by tag through the scene tree. A continent button's name runs through the whole flow: it
 * is looked up for the title, for the progress and, after a press, for the continent written into
 * the shared Global before the next screen opens. Resizes are handled apart from this: they refit
 * the grid and reload the ads when the settings screen has left a flag for it.
 */
#include "game/menus/main_menu.hpp"

#include <algorithm>

#include "engine/ads/ads_provider.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/tween.hpp"
#include "engine/io/translation_catalogue.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/material_library.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/center_container.hpp"
#include "engine/ui/grid_container.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/scroll_container.hpp"
#include "engine/ui/texture_rect.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/menus/ads_global.hpp"
#include "game/menus/apps_other.hpp"
#include "game/menus/button_simple.hpp"
#include "game/menus/continents.hpp"
#include "game/menus/font_shelf.hpp"
#include "game/menus/languages.hpp"
#include "game/menus/menu_style.hpp"
#include "game/menus/menu_text.hpp"
#include "game/menus/menu_type.hpp"
#include "game/menus/press_ripple.hpp"
#include "game/menus/resize_safe_ad.hpp"
#include "game/state/global.hpp"
#include "game/state/sheet_class.hpp"

namespace game::menus {
namespace {

constexpr const char* kSettingsIcon = "img/pic/icon/settings.png";
// The pause between a press and its action leaves the ripple some time on screen. It must stay
// shorter than kEnableAfter: the action runs at 0.1 s while the continent button stays disabled
// until 0.35 s, so a quick second tap can't queue a second screen change.
constexpr double kActAfter = 0.1;
constexpr double kEnableAfter = 0.35;
constexpr float kMargin = 16.0f;

}  // namespace

MainMenu::MainMenu(MenuContext context) : Control(kName), ctx_(context) {
    buildLayout();
}

// background, resizeCont/layout: title, mainButtons/centerBox/grid1 with a card per continent
// (picture, progress box with its label and mark, name, and the button over them), bottomBar
// with the settings button and the "other apps" buttonSimple; resizeSafeAd and the ripple
// tween.
void MainMenu::buildLayout() {
    // resizeCont_ is null until screenFrame() fills it in, so this call comes before anything that
    // uses it.
    auto* layout = &style::screenFrame(*this, resizeCont_, kMargin, 12.0f);
    resizeCont_->setSize({540.0f, 960.0f});

    auto* title = layout->emplaceChild<engine::Label>("title", "Atlas Tap");
    // The heading shows the name as written, while the window's title gets the translated one in
    // loadSettings().
    title->setTranslate(false);
    style::textStyle(*title, engine::colorFromHex("#ffffff"));
    title->setFont(ctx_.fonts.copy("resize1", 44.0f));
    title->setShadow({0.0f, 0.0f, 0.0f, 0.18f}, {0.0f, 2.0f});
    title->setCustomMinimumSize({0.0f, 64.0f});

    auto* scroll = layout->emplaceChild<engine::ScrollContainer>("mainButtons");
    scroll->setScrollEnabled(false, true);
    scroll->setVerticalSizeFlags(engine::SizeFill | engine::SizeExpand);
    centerBox_ = scroll->emplaceChild<engine::VBoxContainer>("centerBox");
    centerBox_->setMouseFilter(engine::MouseFilter::Pass);
    // Two columns are just the starting value; _on_mainMenu_resized() sets the count that suits
    // the real size.
    grid1_ = centerBox_->emplaceChild<engine::GridContainer>("grid1", 2);
    grid1_->setSeparation(kCardGap, kCardGap);
    grid1_->setMouseFilter(engine::MouseFilter::Pass);
    // The object name becomes the button's name, which continentByName() must recognise later.
    // Otherwise the card gets no title and no progress, and a press on it selects "WORLD".
    for (const auto& c : kContinentButtons)
        addContinentCard(c.objectName, c.key);

    auto* bottom = layout->emplaceChild<engine::HBoxContainer>("bottomBar");
    bottom->setSeparation(12.0f);
    bottom->setCustomMinimumSize({0.0f, 56.0f});
    bottom->setMouseFilter(engine::MouseFilter::Ignore);
    settings_ = bottom->emplaceChild<engine::Button>("ButtonSettings");
    settings_->setCustomMinimumSize({56.0f, 56.0f});
    // The radius is half of the 56 by 56 size, which makes the button round.
    style::styleButton(*settings_, style::card(), 28.0f);
    style::icon(*settings_, "icon", kSettingsIcon, 14.0f);
    auto* simple = bottom->emplaceChild<ButtonSimple>(ctx_.materials, ctx_.ui, ctx_.fonts);
    simple->setHorizontalSizeFlags(engine::SizeFill | engine::SizeExpand);
    // connectButt() and setNameBut() find the button by this tag; without it the button would get
    // neither its text nor its action.
    simple->addTag(kButtonSimpleTag);

    resizeSafeAd_ = emplaceChild<ResizeSafeAd>(ctx_.platform, ctx_.ads.provider(), ctx_.ui);
    tween_ = emplaceChild<engine::Tween>("TweenRipple");
}

// Keep this list in step with buildLayout(), or a picture added there misses the early load.
std::vector<std::string> MainMenu::pictures() {
    return {SheetClass::kImagePath, kSettingsIcon};
}

void MainMenu::addContinentCard(std::string_view objectName, std::string_view atlasKey) {
    // The prefix keeps the card's name apart from that of its button, which carries the bare
    // objectName used for lookups.
    auto* card = grid1_->emplaceChild<engine::Panel>("cont" + std::string(objectName));
    card->setStyle(style::cardBox());
    card->setCustomMinimumSize({kMinCardWidth, kCardHeight});
    card->setHorizontalSizeFlags(engine::SizeFill | engine::SizeExpand);
    card->setMouseFilter(engine::MouseFilter::Pass);

    auto* picture = card->emplaceChild<engine::TextureRect>("picture");
    style::showAtlasFrame(*picture, atlasKey);
    picture->setStretch(engine::TextureRect::Stretch::KeepAspectCentered);
    picture->setLayoutPreset(engine::LayoutPreset::FullRect);
    // Leaves 30 above and 54 below for the badge and the name. A card of 160 by 150 gives the
    // picture 136 by 66, and at the least card height of 112 it still has 28.
    picture->setOffsets(12.0f, 30.0f, -12.0f, -54.0f);
    picture->setMouseFilter(engine::MouseFilter::Ignore);

    // The progress as a badge over the picture's corner, so the name has the card's width.
    auto* progressBox = card->emplaceChild<engine::HBoxContainer>("progressBox");
    progressBox->setLayoutPreset(engine::LayoutPreset::TopRight, false);
    // Measured from the card's top right corner: a box 102 wide and 28 high, with its content
    // pushed to the end so that a short "0 %" stays near the corner.
    progressBox->setOffsets(-112.0f, 8.0f, -10.0f, 36.0f);
    progressBox->setAlignment(engine::BoxContainer::Alignment::End);
    progressBox->setSeparation(6.0f);
    progressBox->setMouseFilter(engine::MouseFilter::Ignore);
    auto* progress = progressBox->emplaceChild<engine::Label>("progress", "0 %");
    progress->setTranslate(false);
    progress->setFont(ctx_.fonts.copy("resize1", 20.0f));
    progress->setFontColor(style::accent());
    progress->setVerticalAlignment(engine::VerticalAlignment::Center);
    progress->setMouseFilter(engine::MouseFilter::Ignore);
    progress->setVerticalSizeFlags(engine::SizeFill);
    auto* dot = progressBox->emplaceChild<engine::Panel>("mark");
    engine::StyleBox round;
    // Half of the 12 by 12 size, so the mark is a disc. Its colour comes later from
    // setCirclColor(), which finds it by tag.
    round.cornerRadius = 6.0f;
    dot->setStyle(round);
    dot->setCustomMinimumSize({12.0f, 12.0f});
    dot->setVerticalSizeFlags(engine::SizeShrinkCenter);
    dot->setMouseFilter(engine::MouseFilter::Ignore);
    dot->addTag(kCircl);

    // Two lines of the longest names ("Australien und Ozeanien") fit the narrowest card.
    auto* name = card->emplaceChild<engine::Label>("name");
    name->setTranslate(false);
    name->setLayoutPreset(engine::LayoutPreset::BottomWide, false);
    // The label runs from 52 to 6 above the card's foot, 46 high, and so stays clear of the
    // picture, which ends 54 above it.
    name->setOffsets(12.0f, -52.0f, -12.0f, -6.0f);
    name->setFont(ctx_.fonts.copy("resize1", 18.0f));
    name->setLineSpacing(-4.0f);
    name->setAutowrap(true);
    name->setVerticalAlignment(engine::VerticalAlignment::Center);
    name->setMouseFilter(engine::MouseFilter::Ignore);
    auto* button = card->emplaceChild<engine::Button>(std::string(objectName));
    button->setLayoutPreset(engine::LayoutPreset::FullRect);
    style::flatButton(*button);
    button->addTag(kContSelBut);
}

// The order matters: loadSettings() sets the language before nameContinents() translates with it,
// and resizeSafeAd_ gets its container before safeAreaDisplay() is called. Consent is asked for
// before the ads are loaded.
void MainMenu::onReady() {
    ctx_.ads.attachInitialization();
    // A missing or unreadable orientation counts as 1, the value the settings screen labels
    // "vertical".
    ctx_.platform.setOrientation(static_cast<int>(
        engine::variantToInt(ctx_.global.get_setting("settings", "orientation")).value_or(1)));
    loadSettings();
    nameContinents();
    connectButt();
    setNameBut();
    setCirclColor();
    countEndedLevel();
    resizeSafeAd_->setResizeCont(resizeCont_);
    resizeSafeAd_->connectSignalAd();
    resizeSafeAd_->safeAreaDisplay();
    userConsent();
    ctx_.ads.loadAds();
    resized.connect(this, [this] { _on_mainMenu_resized(); });
    settings_->pressed.connect(this, [this] { _on_ButtonSettings_pressed(); });
}

void MainMenu::loadSettings() {
    ctx_.global.continentArray.clear();
    const auto& lang = ctx_.global.get_setting("settings", "lang");
    std::string locale;
    // A stored language of two or more characters wins, so "de" is taken. Anything shorter, or a
    // value that is not text, gives way to the system's locale.
    if (lang.is_string() && lang.get_ref<const std::string&>().size() > 1) {
        locale = lang.get<std::string>();
    } else {
        locale = ctx_.platform.systemLocale();
    }
    useLocale(ctx_.catalogue, ctx_.ui, locale);
    ctx_.global.localWiki = locale;
    // Comes after useLocale(), so that the window's title is in the language just chosen.
    ctx_.platform.setWindowTitle(ctx_.catalogue.translate(kGameName));
}

// Goes from the tagged button up to its card and down to the label beside it. A button with an
// unknown name or without that label is passed over, and the rest are still named.
void MainMenu::nameContinents() {
    for (engine::Node* n : tree()->nodesWithTag(kContSelBut)) {
        const auto cont = continentByName(n->name());
        auto* label = n->parent() ? n->parent()->getNodeAs<engine::Label>("name") : nullptr;
        if (!cont || !label)
            continue;
        label->setText(text::firstLetterCase(ctx_.ui.translate(std::string(cont->titleKey))));
    }
}

void MainMenu::connectButt() {
    for (engine::Node* n : tree()->nodesWithTag(kContSelBut)) {
        if (auto* b = dynamic_cast<engine::Button*>(n)) {
            // The handler holds a NodeRef rather than the bare pointer, so it does nothing if the
            // button is gone by the time it runs.
            b->pressed.connect(this, [this, ref = engine::NodeRef<engine::Button>(b)] {
                if (engine::Button* live = ref.get())
                    _on_ButtonCont_pressed(live);
            });
        }
    }
    for (engine::Node* n : tree()->nodesWithTag(kButtonSimpleTag)) {
        if (auto* w = dynamic_cast<ButtonSimple*>(n)) {
            w->butMain().pressed.connect(this, [this, ref = engine::NodeRef<ButtonSimple>(w)] {
                if (ButtonSimple* live = ref.get())
                    _on_ButtonSimpe_pressed(live);
            });
        }
    }
}

// Hands out the names in the order the tag search returns the widgets, and counts real
// ButtonSimple nodes only, so another node with the tag uses up no name. Widgets past the end of
// kNames keep the name they have. _on_ButtonSimpe_pressed() compares this name to choose its
// action.
void MainMenu::setNameBut() {
    static constexpr std::array<const char*, 1> kNames{kOtherApps};
    std::size_t i = 0;
    for (engine::Node* n : tree()->nodesWithTag(kButtonSimpleTag)) {
        auto* w = dynamic_cast<ButtonSimple*>(n);
        if (!w || i >= kNames.size())
            continue;
        w->setName(kNames[i]);
        w->title().setText(kNames[i]);
        ++i;
    }
}

void MainMenu::setCirclColor() {
    for (engine::Node* n : tree()->nodesWithTag(kCircl)) {
        if (auto* c = dynamic_cast<engine::Control*>(n)) {
            c->setSelfModulate(engine::colorFromHex(kMarkColour));
        }
    }
}

// Looks up the keys made of a mode's stem plus "easy" or "hard" and holds each best to 0 to 100
// before adding it. Bests of 80 and 130 thus give 180, and twelve full levels give 1200. A
// continent whose value is not an object still gets an entry of 0.
std::map<std::string, double> MainMenu::sumsOfBests() const {
    std::map<std::string, double> sums;
    const auto& dict = ctx_.global.get_setting("player", "scoreDict");
    // An empty map is enough for countEndedLevel(), which takes a continent without an entry as 0.
    if (!dict.is_object()) {
        engine::logWarn("menus", "scoreDict is not a dictionary; progress shows 0");
        return sums;
    }
    // Only the twelve levels of the mode menu count: a key a later build (or a hand) added
    // must not push a continent past 100 %.
    for (const auto& [continent, levels] : dict.items()) {
        double sum = 0.0;
        if (levels.is_object()) {
            for (const MenuType::Mode& mode : MenuType::kModes) {
                for (const char* size : {"easy", "hard"}) {
                    const auto best = levels.find(std::string(mode.stem) + size);
                    if (best != levels.end())
                        sum += std::clamp(engine::variantToReal(*best).value_or(0.0), 0.0, 100.0);
                }
            }
        }
        sums[continent] = sum;
    }
    return sums;
}

// The sums are filed under the continent's key, not under the button's name, hence the step
// through continentByName().
void MainMenu::countEndedLevel() {
    const auto sums = sumsOfBests();
    for (engine::Node* n : tree()->nodesWithTag(kContSelBut)) {
        const auto cont = continentByName(n->name());
        auto* label =
            n->parent() ? n->parent()->getNodeAs<engine::Label>("progressBox/progress") : nullptr;
        if (!cont || !label)
            continue;
        const auto it = sums.find(std::string(cont->key));
        label->setText(text::progressText(it == sums.end() ? 0.0 : it->second));
    }
}

// The ripple is drawn on the parent card, since the button is a flat layer over it. A button whose
// parent is not a Control gets no ripple and is not disabled.
void MainMenu::pressButShader(engine::Button& but) {
    auto* carrier = dynamic_cast<engine::Control*>(but.parent());
    if (!carrier)
        return;
    ripple::start(*tween_, *carrier, ctx_.materials.get(ripple::kMaterialPath),
                  ctx_.ui.pointerPosition(), ripple::kGrowMenu);
    but.setDisabled(true);
    // The screen can change at 0.1 s, well before this callback is due at 0.35 s, so it reaches
    // the button through a NodeRef that may have become null.
    tween_->interpolateCallback(&but, kEnableAfter, [ref = engine::NodeRef<engine::Button>(&but)] {
        if (engine::Button* b = ref.get())
            b->setDisabled(false);
    });
    tween_->start();
}

void MainMenu::_on_ButtonCont_pressed(engine::Button* b) {
    pressButShader(*b);
    tree()->callLater(b, kActAfter, [this, ref = engine::NodeRef<engine::Button>(b)] {
        engine::Button* live = ref.get();
        if (!live)
            return;
        // Both values go into Global before changeScreen(), so they are in place when the next
        // screen starts. The progress is taken as the text on the card and not worked out again.
        const auto cont = continentByName(live->name());
        auto* label = live->parent()->getNodeAs<engine::Label>("progressBox/progress");
        ctx_.global.txtSlesh = label ? label->text() : std::string("0 %");
        ctx_.global.ContinentSelect = cont ? std::string(cont->key) : std::string("WORLD");
        tree()->changeScreen("menuType");
    });
}

void MainMenu::_on_ButtonSimpe_pressed(ButtonSimple* b) {
    b->pickButton();
    tree()->callLater(b, kActAfter, [this, ref = engine::NodeRef<ButtonSimple>(b)] {
        ButtonSimple* live = ref.get();
        // pickButton() has already answered the press. What opens depends on the name given by
        // setNameBut(), so a widget with another name does nothing more.
        if (!live || live->name() != kOtherApps)
            return;
        addChild(std::make_unique<AppsOther>(ctx_), true);
    });
}

void MainMenu::_on_ButtonSettings_pressed() {
    tree()->changeScreen("menuSettings");
}

// Starts from the width rule and adds columns while full-height cards overflow and one more column
// still fits. Take 7 cards in 900 by 400: the rule gives 3 columns, so 3 rows need 3 * 150 + 2 *
// 12 = 474, which is too much. Four columns need 4 * 160 + 3 * 12 = 676 of the 900, and their 2
// rows need 312, so the loop stops there.
MainMenu::GridFit MainMenu::gridFitFor(glm::vec2 area, int cards) {
    const auto rowsFor = [cards](int columns) { return (cards + columns - 1) / columns; };
    const auto heightOf = [](int rows, float cardHeight) {
        return static_cast<float>(rows) * cardHeight + static_cast<float>(rows - 1) * kCardGap;
    };
    const auto widthOf = [](int columns) {
        return static_cast<float>(columns) * kMinCardWidth +
               static_cast<float>(columns - 1) * kCardGap;
    };
    GridFit fit{gridColumnsFor(area.x), kCardHeight};
    while (heightOf(rowsFor(fit.columns), kCardHeight) > area.y && fit.columns < cards &&
           widthOf(fit.columns + 1) <= area.x)
        ++fit.columns;
    const int rows = rowsFor(fit.columns);
    // Shares the height among the rows once the gaps are taken off. With 7 cards in 900 by 280,
    // five columns fit (848) and six do not (1020), so 2 rows get (280 - 12) / 2 = 134 each. Under
    // 112 the clamp holds and the list has to scroll.
    const float fitting = (area.y - static_cast<float>(rows - 1) * kCardGap) / rows;
    fit.cardHeight = std::clamp(fitting, kMinCardHeight, kCardHeight);
    return fit;
}

// The work waits for idle time and fits the safe area first, because the sizes read after it
// depend on that. The height comes from the scroll container, the visible part, and not from
// centerBox_, whose content may be taller.
void MainMenu::_on_mainMenu_resized() {
    tree()->callOnIdle(this, [this] {
        resizeSafeAd_->safeAreaDisplay();
        const float width = centerBox_->size().x;
        resizeBannerAd();
        auto* scroll = dynamic_cast<engine::Control*>(centerBox_->parent());
        const GridFit fit = gridFitFor({width, scroll ? scroll->size().y : kCardHeight * 4.0f},
                                       static_cast<int>(grid1_->childCount()));
        grid1_->setColumns(fit.columns);
        for (const auto& child : grid1_->children()) {
            if (auto* card = dynamic_cast<engine::Control*>(child.get()))
                card->setCustomMinimumSize({kMinCardWidth, fit.cardHeight});
        }
    });
}

// The settings screen sets "bannerResize" when the orientation has changed. The flag is cleared
// and saved after the reload, so later resizes don't load the ads again. With ads off it is left
// as it is.
void MainMenu::resizeBannerAd() {
    auto& banner = ctx_.global.get_setting("settings", "bannerResize");
    if (!(banner.is_boolean() && banner.get<bool>()) || !ctx_.ads.adsOn())
        return;
    ctx_.ads.provider().loadBanner();
    ctx_.ads.provider().loadInterstitial();
    ctx_.global.set_setting("settings", "bannerResize", false);
    ctx_.global.save_settings();
}

void MainMenu::userConsent() {
    if (ctx_.ads.adsOn())
        ctx_.ads.provider().requestConsent();
}

}  // namespace game::menus
