/*
 * Shows the stored settings as a column of cards and writes a change back to Global as soon as it
 * is made. The constructor builds the nodes; onReady() puts the stored values into them and
 * connects the value handlers after that, so that filling the screen saves nothing. The card
 * buttons share one handler, which plays the ripple and a moment later picks the action by the
 * button's name. Turning the screen takes two steps: the press stores the new orientation and sets
 * orientMark_, and the resize that follows leads back to the main menu.
 */
#include "game/menus/menu_settings.hpp"

#include <algorithm>

#include "engine/audio/audio.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/tween.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/material_library.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/check_button.hpp"
#include "engine/ui/grid_container.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/scroll_container.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/texture_rect.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/menus/ads_global.hpp"
#include "game/menus/button_back.hpp"
#include "game/menus/confirm_dialog.hpp"
#include "game/menus/font_shelf.hpp"
#include "game/menus/langages_set.hpp"
#include "game/menus/menu_style.hpp"
#include "game/menus/press_ripple.hpp"
#include "game/menus/resize_safe_ad.hpp"
#include "game/menus/text_fit.hpp"
#include "game/state/global.hpp"

namespace game::menus {
namespace {

constexpr float kMargin = 16.0f;
constexpr float kCardHeight = 76.0f;
constexpr float kIcon = 40.0f;
constexpr float kCaptionSize = 17.0f;
constexpr float kValueSize = 24.0f;
constexpr float kSliderHeight = 44.0f;
constexpr float kGrabberRadius = 14.0f;

// A setting that is missing or not text comes back as an empty string, so callers need no type
// check of their own.
std::string storedLang(const Global& g) {
    const auto& v = g.get_setting("settings", "lang");
    return v.is_string() ? v.get<std::string>() : std::string{};
}

}  // namespace

MenuSettings::MenuSettings(MenuContext context, engine::Audio& audio)
    : Control(kName), ctx_(context), audio_(audio) {
    buildLayout();
    // The sound is loaded once here, so that letting go of the slider can play it without loading
    // it first.
    sound_ = std::make_unique<engine::SoundPlayer>(audio_);
    sound_->load("sound/volume.wav");
}

MenuSettings::~MenuSettings() = default;

// background, resizeCont/layout: bar (buttonBack, title), scroll/cards with the cards
// ButtonOrientation, ButtonLang, sound, zoom, colourSafe and ButtonReset (each button's first
// child "press" carries its ripple), then resizeCont/back2, the backdrop of the language panel;
// resizeSafeAd and the ripple tween.
void MenuSettings::buildLayout() {
    auto* layout = &style::screenFrame(*this, resizeCont_, kMargin, 12.0f);

    auto* bar = layout->emplaceChild<engine::HBoxContainer>("bar");
    bar->setSeparation(12.0f);
    bar->setMouseFilter(engine::MouseFilter::Ignore);
    auto* back = bar->emplaceChild<ButtonBack>();
    // Drops any handler the button came with, so that a press runs this screen's handler alone.
    back->button().pressed.disconnectAll();
    back->button().pressed.connect(this, [this] { _on_ButtonBack_pressed(); });
    auto* title = bar->emplaceChild<engine::Label>("title", "settings");
    style::textStyle(*title, engine::colorFromHex("#ffffff"));
    title->setFont(ctx_.fonts.copy("resize1", 32.0f));
    title->setShadow({0.0f, 0.0f, 0.0f, 0.18f}, {0.0f, 2.0f});
    title->setHorizontalSizeFlags(engine::SizeFill | engine::SizeExpand);
    // As tall as the back button, so the two line up in the bar.
    title->setCustomMinimumSize({0.0f, ButtonBack::kSize});
    // Keeps the title in the middle of the screen, across from the back button.
    bar->emplaceChild<engine::Control>("balance")->setCustomMinimumSize({ButtonBack::kSize, 0.0f});

    auto* scroll = layout->emplaceChild<engine::ScrollContainer>("scroll");
    scroll->setScrollEnabled(false, true);
    scroll->setVerticalSizeFlags(engine::SizeFill | engine::SizeExpand);
    // One column to begin with; _on_menuSettings_resized() goes to two when the screen is wide
    // enough.
    cards_ = scroll->emplaceChild<engine::GridContainer>("cards", 1);
    cards_->setSeparation(12.0f, 12.0f);
    cards_->setMouseFilter(engine::MouseFilter::Pass);

    // Orientation: its caption and the present shape.
    auto& orientation = addButtonCard(*cards_, "ButtonOrientation", "img/pic/icon/orientation.png");
    // addRow() has made this path inside the card; a change of the names there must be made here
    // too, since the result is used without a check.
    auto* orientText = orientation.getNodeAs<engine::VBoxContainer>("row/texts");
    addCaption(*orientText, "orientation");
    labelOrientation_ = orientText->emplaceChild<engine::Label>("labelOrientation");

    // Language: its caption, the flag and the name of the present language.
    auto& lang = addButtonCard(*cards_, "ButtonLang", "img/pic/icon/globe.png");
    auto* row = lang.getNodeAs<engine::HBoxContainer>("row");
    auto* langText = row->getNodeAs<engine::VBoxContainer>("texts");
    addCaption(*langText, "language");
    labelLang_ = langText->emplaceChild<engine::Label>("labelLang");
    // The label shows the language's name just as the table gives it, whereas labelOrientation_ is
    // given words that are looked up in the translations.
    labelLang_->setTranslate(false);
    flagIcon_ = row->emplaceChild<engine::TextureRect>("flagIcon");
    flagIcon_->setStretch(engine::TextureRect::Stretch::KeepAspectCentered);
    flagIcon_->setCustomMinimumSize({54.0f, 36.0f});
    flagIcon_->setVerticalSizeFlags(engine::SizeShrinkCenter);
    flagIcon_->setMouseFilter(engine::MouseFilter::Ignore);

    // Sound: the icon, the caption and the slider over its progress bar.
    auto& sound = addCard(*cards_, "sound", kSoundOn);
    // The row keeps 8 free above and below, so 92 leaves 76: 44 for the slider and 32 for the
    // caption. The usual 76 would leave just 16 for a caption set in size 17.
    sound.setCustomMinimumSize({0.0f, kCardHeight + 16.0f});
    // Fetched by path before it is renamed, because "row/icon" no longer leads to it afterwards.
    soundIcon_ = sound.getNodeAs<engine::TextureRect>("row/icon");
    soundIcon_->setName("SoundIcon");
    auto* soundText = sound.getNodeAs<engine::VBoxContainer>("row/texts");
    addCaption(*soundText, "sound");
    auto* track = soundText->emplaceChild<engine::Control>("track");
    // As tall as the slider's touch target, and the bar as long as the grabber's path.
    track->setCustomMinimumSize({0.0f, kSliderHeight});
    track->setMouseFilter(engine::MouseFilter::Ignore);
    // The bar shows the value while the slider moves; the slider itself draws only its grabber.
    auto* groovePanel = track->emplaceChild<engine::Panel>("textureSoundProgress");
    groovePanel->setLayoutPreset(engine::LayoutPreset::VCenterWide, false);
    // Inset by the grabber's radius on both sides, where the grabber's middle stops: a track 300
    // wide has a bar of 272. The bar is 6 high, and its corner radius of 3 rounds the ends fully.
    groovePanel->setOffsets(kGrabberRadius, -3.0f, -kGrabberRadius, 3.0f);
    engine::StyleBox groove;
    groove.color = engine::colorFromHex("#d9d9d9");
    groove.cornerRadius = 3.0f;
    groovePanel->setStyle(groove);
    groovePanel->setMouseFilter(engine::MouseFilter::Ignore);
    progress_ = groovePanel;
    auto* fill = groovePanel->emplaceChild<engine::Panel>("fill");
    // Copied from the groove so that both keep the same rounded ends and differ in colour alone.
    engine::StyleBox filled = groove;
    filled.color = style::accent();
    fill->setStyle(filled);
    fill->setMouseFilter(engine::MouseFilter::Ignore);
    progressFill_ = fill;
    soundVal_ = track->emplaceChild<engine::Slider>("SoundVal");
    soundVal_->setLayoutPreset(engine::LayoutPreset::FullRect);
    // setProgress() divides by 100 and setSound() clamps to the same limits, so a new range has to
    // be changed in those places as well.
    soundVal_->setRange(0.0, 100.0);
    soundVal_->setStep(1.0);
    soundVal_->setTrackColor(glm::vec4(0.0f));
    soundVal_->setFillColor(glm::vec4(0.0f));

    // Zoom buttons and colour-blind answers: each a caption and a switch.
    zoomBut_ =
        &addSwitchCard(*cards_, "zoom", "img/pic/icon/zoomIn.png", "zoom buttons", "zoomBut");
    colourSafeBut_ = &addSwitchCard(*cards_, "colourSafe", "img/pic/icon/eye.png",
                                    "colour-blind mode", "colourSafeBut");

    // Reset: one label that shrinks until it fits its two lines.
    auto& reset = addButtonCard(*cards_, "ButtonReset", "img/pic/icon/close.png");
    labelReset_ = reset.getNodeAs<engine::VBoxContainer>("row/texts")
                      ->emplaceChild<engine::Label>("labelReset", "reset progress");
    // Two lines tall whatever the text, so that a long one shrinks rather than grows the card.
    labelReset_->setCustomMinimumSize({0.0f, 52.0f});
    labelReset_->setClipText(true);
    labelReset_->setVerticalAlignment(engine::VerticalAlignment::Center);

    // labelReset_ is not in this list because its size is not fixed: fitText() passes it to
    // shrinkToFit() together with the font shelf.
    for (engine::Label* l : {labelOrientation_, labelLang_}) {
        l->setFont(ctx_.fonts.copy("resize1", kValueSize));
        l->setFontColor(style::text());
        l->setAutowrap(true);
        l->setMouseFilter(engine::MouseFilter::Ignore);
    }
    labelReset_->setFontColor(style::text());
    labelReset_->setAutowrap(true);
    labelReset_->setMouseFilter(engine::MouseFilter::Ignore);

    // Added after the cards, so it lies over them, and before the language panel, which joins
    // resizeCont_ when it is opened and so comes out on top.
    auto* backdrop = resizeCont_->emplaceChild<engine::Panel>("back2");
    backdrop->setLayoutPreset(engine::LayoutPreset::FullRect);
    // It covers the margins of the safe area too.
    backdrop->setOffsets(-4000.0f, -4000.0f, 4000.0f, 4000.0f);
    engine::StyleBox dim;
    dim.color = {0.0f, 0.0f, 0.0f, 0.35f};
    backdrop->setStyle(dim);
    // Takes the presses itself while it is shown, so the cards beneath can't be used behind the
    // open panel.
    backdrop->setMouseFilter(engine::MouseFilter::Stop);
    backdrop->setVisible(false);
    back2_ = backdrop;

    // The word that the results are gone, over the foot of the screen for a while.
    resetDone_ = resizeCont_->emplaceChild<engine::Panel>("resetDone");
    resetDone_->setStyle(style::cardBox());
    resetDone_->setLayoutPreset(engine::LayoutPreset::CenterBottom, false);
    // Half the width to either side of the middle, and 64 high with the usual margin below. It
    // ignores the pointer, so the cards under it stay usable while it shows.
    resetDone_->setOffsets(-kResetDoneWidth * 0.5f, -kMargin - 64.0f, kResetDoneWidth * 0.5f,
                           -kMargin);
    resetDone_->setMouseFilter(engine::MouseFilter::Ignore);
    resetDone_->setVisible(false);
    auto* doneText = resetDone_->emplaceChild<engine::Label>("text", "all results erased");
    doneText->setLayoutPreset(engine::LayoutPreset::FullRect);
    doneText->setOffsets(12.0f, 4.0f, -12.0f, -4.0f);
    style::textStyle(*doneText);
    doneText->setFont(ctx_.fonts.copy("resize1", 22.0f));
    doneText->setAutowrap(true);
    doneText->setHorizontalAlignment(engine::HorizontalAlignment::Center);
    doneText->setVerticalAlignment(engine::VerticalAlignment::Center);

    resizeSafeAd_ = emplaceChild<ResizeSafeAd>(ctx_.platform, ctx_.ads.provider(), ctx_.ui);
    tween_ = emplaceChild<engine::Tween>("TweenRipple");
}

// The plain card, for settings worked by a control inside it; addButtonCard() makes the kind that
// is pressed as a whole. The parent owns the card, and the reference returned is for adding to it.
engine::Panel& MenuSettings::addCard(engine::Control& parent, const char* name, const char* icon) {
    auto* card = parent.emplaceChild<engine::Panel>(name);
    card->setStyle(style::cardBox());
    card->setCustomMinimumSize({0.0f, kCardHeight});
    card->setHorizontalSizeFlags(engine::SizeFill | engine::SizeExpand);
    card->setMouseFilter(engine::MouseFilter::Pass);
    addRow(*card, icon);
    return *card;
}

engine::CheckButton& MenuSettings::addSwitchCard(engine::Control& parent, const char* name,
                                                 const char* icon, const char* key,
                                                 const char* switchName) {
    auto& card = addCard(parent, name, icon);
    auto* row = card.getNodeAs<engine::HBoxContainer>("row");
    engine::Label& caption = addCaption(*row->getNodeAs<engine::VBoxContainer>("texts"), key);
    // This caption is the card's main text, with no value below it, so it is set larger (24 - 2 =
    // 22) and in the normal text colour instead of the muted one from addCaption().
    caption.setFont(ctx_.fonts.copy("resize1", kValueSize - 2.0f));
    caption.setFontColor(style::text());
    auto* toggle = row->emplaceChild<engine::CheckButton>(switchName);
    toggle->setToggleMode(true);
    toggle->setFlat(true);
    toggle->setVerticalSizeFlags(engine::SizeShrinkCenter);
    return *toggle;
}

// The button itself is flat and the card's face is its child "press". pressButShader() takes the
// first child as the ripple's carrier, so nothing may be added ahead of it.
engine::Button& MenuSettings::addButtonCard(engine::Control& parent, const char* name,
                                            const char* icon) {
    auto* button = parent.emplaceChild<engine::Button>(name);
    button->setCustomMinimumSize({0.0f, kCardHeight});
    button->setHorizontalSizeFlags(engine::SizeFill | engine::SizeExpand);
    style::flatButton(*button);
    // onReady() connects the buttons by this tag; a card without it would not react to a press.
    button->addTag(kButSett);
    // The ripple's carrier comes first, under the row.
    auto* press = button->emplaceChild<engine::Panel>("press");
    press->setLayoutPreset(engine::LayoutPreset::FullRect);
    press->setStyle(style::cardBox());
    press->setMouseFilter(engine::MouseFilter::Ignore);
    addRow(*button, icon);
    return *button;
}

// "row": the icon, when there is one, and the column "texts".
engine::HBoxContainer& MenuSettings::addRow(engine::Control& card, const char* icon) {
    auto* row = card.emplaceChild<engine::HBoxContainer>("row");
    row->setLayoutPreset(engine::LayoutPreset::FullRect);
    row->setOffsets(16.0f, 8.0f, -16.0f, -8.0f);
    row->setSeparation(14.0f);
    row->setMouseFilter(engine::MouseFilter::Ignore);
    // With a null icon the row holds "texts" alone, and a later lookup of "row/icon" finds
    // nothing.
    if (icon) {
        auto* pic = row->emplaceChild<engine::TextureRect>("icon");
        pic->setTexturePath(icon);
        pic->setStretch(engine::TextureRect::Stretch::KeepAspectCentered);
        pic->setCustomMinimumSize({kIcon, kIcon});
        pic->setVerticalSizeFlags(engine::SizeShrinkCenter);
        pic->setModulate(style::accent());
        pic->setMouseFilter(engine::MouseFilter::Ignore);
    }
    auto* texts = row->emplaceChild<engine::VBoxContainer>("texts");
    // Takes up the width that is left, which pushes a switch or a flag added after it to the right
    // edge.
    texts->setHorizontalSizeFlags(engine::SizeFill | engine::SizeExpand);
    texts->setAlignment(engine::BoxContainer::Alignment::Center);
    texts->setSeparation(0.0f);
    texts->setMouseFilter(engine::MouseFilter::Ignore);
    return *row;
}

// The key is the label's text and is translated when shown. The label is returned so that a caller
// can restyle it, as addSwitchCard() does.
engine::Label& MenuSettings::addCaption(engine::Control& parent, const char* key) {
    auto* l = parent.emplaceChild<engine::Label>("caption", key);
    l->setFont(ctx_.fonts.copy("resize1", kCaptionSize));
    l->setFontColor(style::muted());
    l->setAutowrap(true);
    l->setMouseFilter(engine::MouseFilter::Ignore);
    return *l;
}

// The stored values go in first and the slider and switch signals are connected afterwards. The
// other way round, setting the slider here would already run its handler. resizeSafeAd_ must know
// its container before safeAreaDisplay() is called.
void MenuSettings::onReady() {
    for (engine::Node* n : tree()->nodesWithTag(kButSett)) {
        if (auto* b = dynamic_cast<engine::Button*>(n)) {
            b->pressed.connect(this, [this, ref = engine::NodeRef<engine::Button>(b)] {
                if (engine::Button* live = ref.get())
                    _on_ButtonSimpe_pressed(live);
            });
        }
    }
    fitText();
    setOrientLabel();
    setSound();
    setZoomButt();
    setColourSafe();
    setLangFlag();
    soundVal_->valueChanged.connect(this, [this](double v) { _on_SoundSlider_value_changed(v); });
    soundVal_->pointerInput.connect(
        this, [this](const engine::UiPointerEvent& e) { _on_SoundSlider_input(e); });
    zoomBut_->toggled.connect(this, [this](bool on) { _on_CheckButtonZoomButt_toggled(on); });
    colourSafeBut_->toggled.connect(this, [this](bool on) { _on_ColourSafe_toggled(on); });
    resizeSafeAd_->setResizeCont(resizeCont_);
    resizeSafeAd_->connectSignalAd();
    resizeSafeAd_->safeAreaDisplay();
    resized.connect(this, [this] { _on_menuSettings_resized(); });
}

// Only a stored 0 reads as "horizontal"; 1, a missing value and any other number read as
// "vertical".
void MenuSettings::setOrientLabel() {
    const auto code = engine::variantToInt(ctx_.global.get_setting("settings", "orientation"));
    labelOrientation_->setText(code.value_or(1) == 0 ? "horizontal" : "vertical");
}

// Sets the slider, bar, volume and icon one by one, because the slider's handler is not connected
// yet. A stored 130 is shown and played as 100, and a value that is not a number as 50. The stored
// setting itself is not changed.
void MenuSettings::setSound() {
    const auto stored = engine::variantToReal(ctx_.global.get_setting("settings", "sound"));
    if (!stored)
        engine::logWarn("menus", "the sound setting is not a number; the slider shows 50");
    const double value = std::clamp(stored.value_or(50.0), 0.0, 100.0);
    soundVal_->setValue(value);
    setProgress(value);
    applyVolume(value);
    setSoundPic(value);
}

// Shows the switch as on for a stored true and nothing else; a missing value or one of another
// type reads as off.
void MenuSettings::setZoomButt() {
    const auto& v = ctx_.global.get_setting("settings", "zoomBut");
    zoomBut_->setPressed(v.is_boolean() && v.get<bool>(), false);
}

// Kept under "access" and not under "settings" like the others; _on_ColourSafe_toggled() writes to
// the same place.
void MenuSettings::setColourSafe() {
    const auto& v = ctx_.global.get_setting("access", "colourSafe");
    colourSafeBut_->setPressed(v.is_boolean() && v.get<bool>(), false);
}

void MenuSettings::setLangFlag() {
    const Language& l = presentLanguage(storedLang(ctx_.global), ctx_.platform.systemLocale());
    style::showAtlasFrame(*flagIcon_, l.key);
    labelLang_->setText(std::string(l.name));
    // The reset text has another length in another language, so its size is worked out again along
    // with the flag.
    fitText();
}

void MenuSettings::fitText() {
    // Measured at the label's laid-out width, so it waits for the layout of the frame.
    tree()->callAfterNextDraw(labelReset_,
                              [this] { textfit::shrinkToFit(*labelReset_, ctx_.fonts); });
}

// soundMark_ is true while the "off" icon is shown. Going from 30 to 0 sets that icon, and the
// next step up to 5 brings the other one back. A drag from 30 to 60 sets no texture at all.
void MenuSettings::setSoundPic(double value) {
    if (value <= 0.0) {
        soundIcon_->setTexturePath(kSoundOff);
        soundMark_ = true;
    } else if (soundMark_) {
        soundIcon_->setTexturePath(kSoundOn);
        soundMark_ = false;
    }
}

// The value becomes the fill's right anchor, so 35 covers 0.35 of the groove. With all offsets at
// 0 the anchors alone set the size, and the bar stays right when the groove changes width. The
// value must be within 0 to 100, or the fill leaves the groove.
void MenuSettings::setProgress(double value) {
    progressValue_ = value;
    progressFill_->setAnchors(0.0f, 0.0f, static_cast<float>(value / 100.0), 1.0f);
    progressFill_->setOffsets(0.0f, 0.0f, 0.0f, 0.0f);
}

// Sets the master bus, so it changes everything played through it. It runs when the screen starts
// and when the slider is let go, not during a drag.
void MenuSettings::applyVolume(double value) {
    audio_.setBusVolumeDb(Global::kMasterBus, Global::volumeDb(value));
}

// Here the ripple runs on the button's first child, unlike in the main menu, where it runs on the
// parent card. Without such a child the button is still disabled for the same time.
void MenuSettings::pressButShader(engine::Button& but) {
    auto* carrier =
        but.children().empty() ? nullptr : dynamic_cast<engine::Control*>(but.children()[0].get());
    but.setDisabled(true);
    if (carrier) {
        ripple::start(*tween_, *carrier, ctx_.materials.get(ripple::kMaterialPath),
                      ctx_.ui.pointerPosition(), ripple::kGrowMenu);
    }
    // The player stays on this screen after most presses, so the card has to be put back: the
    // ripple's material comes off and the button works again once the ripple's time is over. Both
    // are held by NodeRef, as the screen may close before then.
    tween_->interpolateCallback(
        &but, ripple::kGrowMenu,
        [b = engine::NodeRef<engine::Button>(&but), c = engine::NodeRef<engine::Control>(carrier)] {
            if (engine::Control* live = c.get())
                live->setMaterial(nullptr);
            if (engine::Button* live = b.get())
                live->setDisabled(false);
        });
    tween_->start();
}

// The action waits for kActAfter so that the ripple is seen first. The button is looked up again
// at that point, and nothing happens if it has gone.
void MenuSettings::_on_ButtonSimpe_pressed(engine::Button* b) {
    pressButShader(*b);
    tree()->callLater(b, kActAfter, [this, ref = engine::NodeRef<engine::Button>(b)] {
        engine::Button* live = ref.get();
        if (!live)
            return;
        // These names must match the ones given in buildLayout(); a tagged button with another
        // name shows its ripple and does nothing else.
        if (live->name() == "ButtonOrientation") {
            _on_ButtonOrientation_pressed();
        } else if (live->name() == "ButtonLang") {
            _on_ButtonLang_pressed();
        } else if (live->name() == "ButtonReset") {
            _on_ButtonReset_pressed();
        }
    });
}

void MenuSettings::_on_ButtonOrientation_pressed() {
    const auto code = engine::variantToInt(ctx_.global.get_setting("settings", "orientation"));
    // Switches between 1 and 0. A missing value counts as 1, as it does in the label, so the first
    // press gives 0; any other number goes to 1.
    const int next = code.value_or(1) == 1 ? 0 : 1;
    ctx_.platform.setOrientation(next);
    ctx_.global.set_setting("settings", "orientation", next);
    ctx_.global.save_settings();
    setOrientLabel();
    // Tells the next resize that it comes from this button, so that _on_menuSettings_resized()
    // leaves for the main menu.
    orientMark_ = true;
}

void MenuSettings::_on_ButtonLang_pressed() {
    auto owned = std::make_unique<LangagesSet>(ctx_, lang, back2_);
    // The reference is taken before addChild() moves the ownership to resizeCont_, since owned is
    // empty after that.
    panel_ = engine::NodeRef<LangagesSet>(owned.get());
    resizeCont_->addChild(std::move(owned), true);
    back2_->setVisible(true);
}

// Every stored result goes at once and for good: the player is asked first, told how many,
// and told when they are gone.
void MenuSettings::_on_ButtonReset_pressed() {
    // An open dialog is not doubled by another press; when it has gone the reference is null and
    // the question can be asked again.
    if (dialog_)
        return;
    // The number is put in after the translation, so the lookup key stays the same for any count.
    // With 12 results the English text becomes "stored results: 12". A translation without the
    // mark is shown as it is.
    std::string line = ctx_.ui.translate("stored results: {n}");
    if (const auto at = line.find("{n}"); at != std::string::npos)
        line.replace(at, 3, std::to_string(storedResults(ctx_.global)));
    auto owned = std::make_unique<ConfirmDialog>(
        ctx_, ConfirmDialog::Texts{"erase all results?", line, "erase", "cancel"});
    dialog_ = engine::NodeRef<ConfirmDialog>(owned.get());
    // Connected before the dialog joins the tree, while owned still holds it. Cancelling runs
    // nothing here.
    owned->confirmed.connect(this, [this] { eraseResults(); });
    resizeCont_->addChild(std::move(owned), true);
}

// Counts the numbers found under all continents, including levels that the main menu's progress
// leaves out, since those are stored results too. A best of 0 counts; text and other types do not.
// One continent with 40, 0 and "x" gives 2.
int MenuSettings::storedResults(Global& global) {
    int count = 0;
    const engine::Variant& dict = global.get_setting("player", "scoreDict");
    if (!dict.is_object())
        return 0;
    for (const auto& [continent, levels] : dict.items()) {
        if (!levels.is_object())
            continue;
        for (const auto& [level, best] : levels.items())
            count += best.is_number() ? 1 : 0;
    }
    return count;
}

// Reached through the dialog's confirmed signal alone. The notice goes up after the reset is done
// and is hidden again by a timer tied to the notice itself.
void MenuSettings::eraseResults() {
    ctx_.global.reset_settings();
    resetDone_->setVisible(true);
    tree()->callLater(resetDone_, kResetDoneSeconds, [this] { resetDone_->setVisible(false); });
}

void MenuSettings::_on_ButtonBack_pressed() {
    tree()->changeScreen("mainMenu");
}

// While the grabber moves, just the bar and the icon follow. The volume and the saving wait for
// the release.
void MenuSettings::_on_SoundSlider_value_changed(double value) {
    setProgress(value);
    setSoundPic(value);
}

// Acts on the release alone, so one drag makes one save and one sound however many steps it passed
// through.
void MenuSettings::_on_SoundSlider_input(const engine::UiPointerEvent& event) {
    if (event.kind != engine::UiPointerEvent::Kind::Up)
        return;
    const double value = soundVal_->value();
    // Set before the sound plays, so that the player hears it at the new volume.
    applyVolume(value);
    sound_->play();
    ctx_.global.set_setting("settings", "sound", value);
    ctx_.global.save_settings();
}

// Saved on the spot, because the screen has no confirm step and leaving it saves nothing.
void MenuSettings::_on_CheckButtonZoomButt_toggled(bool buttonPressed) {
    ctx_.global.set_setting("settings", "zoomBut", buttonPressed);
    ctx_.global.save_settings();
}

void MenuSettings::_on_ColourSafe_toggled(bool buttonPressed) {
    // Every screen reads the setting when it paints an answer, so it holds from the next one.
    ctx_.global.set_setting("access", "colourSafe", buttonPressed);
    ctx_.global.save_settings();
}

// A resize normally just chooses one or two columns. After a press on the orientation button it
// also stores "bannerResize" and opens the main menu, whose own resize handler reads that flag and
// loads the ads anew.
void MenuSettings::_on_menuSettings_resized() {
    cards_->setColumns(size().x > kTwoColumnsAbove ? 2 : 1);
    if (!orientMark_)
        return;
    // Cleared before the change of screen, so that one press leads to one change even if more
    // resizes follow.
    orientMark_ = false;
    ctx_.global.set_setting("settings", "bannerResize", true);
    ctx_.global.save_settings();
    tree()->changeScreen("mainMenu");
}

}  // namespace game::menus
