/*
 * Builds a mode card that is either closed, open or coming soon, and keeps its buttons in step
 * with that state. setOpen() decides which buttons take presses, while the "press" and "unpress"
 * animations only fade the difficulty row, so a screen needs both to open or close the card. After
 * a choice, pickButton() runs the ripple on the chosen button, dicableBut() blocks both
 * difficulties and loading() fades in the chosen button's ring. Ripple and ring share one tween.
 */
#include "game/menus/button_type_flat.hpp"

#include "engine/core/animation_player.hpp"
#include "engine/core/tween.hpp"
#include "engine/render/material.hpp"
#include "engine/render/material_library.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/texture_rect.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/menus/font_shelf.hpp"
#include "game/menus/menu_style.hpp"
#include "game/menus/press_ripple.hpp"

namespace game::menus {
namespace {

// Both the row's starting opacity and the closed end of the two fold animations, so the first
// "press" begins without a jump.
constexpr float kClosedRowOpacity = 0.45f;
constexpr double kFoldTime = 0.15;
constexpr double kLoadFade = 0.2;

}  // namespace

// card, textureBox (the stripe that turns green once played), flag, title, percentLabel,
// butMain over the card, the row of ButtonEasy and ButtonHard (each: pressView/pressPlay,
// easyLabel/hardLabel, a tinted mark, viewLoad/playLoad), comingSoon; animations and tween.
ButtonTypeFlat::ButtonTypeFlat(engine::MaterialLibrary& materials, const engine::UiRoot& ui,
                               FontShelf& fonts)
    : Control(kName), materials_(materials), ui_(ui), fonts_(fonts) {
    // The material library, UI root and font shelf are held by reference and must outlive the
    // card.
    setCustomMinimumSize({0.0f, 156.0f});
    setHorizontalSizeFlags(engine::SizeFill | engine::SizeExpand);
    setMouseFilter(engine::MouseFilter::Pass);

    auto* card = emplaceChild<engine::Panel>("card");
    card->setLayoutPreset(engine::LayoutPreset::FullRect);
    card->setStyle(style::cardBox());
    card->setMouseFilter(engine::MouseFilter::Ignore);
    textureBox_ = emplaceChild<engine::Panel>("textureBox");
    textureBox_->setLayoutPreset(engine::LayoutPreset::LeftWide, false);
    textureBox_->setOffsets(0.0f, 0.0f, 8.0f, 0.0f);
    engine::StyleBox stripe;
    stripe.cornerRadius = 4.0f;
    textureBox_->setStyle(stripe);
    // The stripe is coloured by modulation instead of in its style box, so its colour can change
    // later without a new style.
    textureBox_->setSelfModulate(engine::colorFromHex("#dcdcdc"));
    textureBox_->setMouseFilter(engine::MouseFilter::Ignore);

    flag_ = emplaceChild<engine::TextureRect>("flag");
    flag_->setStretch(engine::TextureRect::Stretch::KeepAspectCentered);
    flag_->setOffsets(20.0f, 14.0f, 104.0f, 72.0f);
    flag_->setMouseFilter(engine::MouseFilter::Ignore);

    title_ = emplaceChild<engine::Label>("title");
    title_->setTranslate(false);
    title_->setLayoutPreset(engine::LayoutPreset::TopWide, false);
    title_->setOffsets(116.0f, 8.0f, -76.0f, 80.0f);
    title_->setAutowrap(true);
    title_->setVerticalAlignment(engine::VerticalAlignment::Center);
    title_->setFont(fonts.copy("resize1", 24.0f));
    title_->setMouseFilter(engine::MouseFilter::Ignore);

    percentLabel_ = emplaceChild<engine::Label>("percentLabel", "0%");
    percentLabel_->setTranslate(false);
    percentLabel_->setLayoutPreset(engine::LayoutPreset::TopRight, false);
    percentLabel_->setOffsets(-76.0f, 8.0f, -12.0f, 80.0f);
    percentLabel_->setHorizontalAlignment(engine::HorizontalAlignment::Right);
    percentLabel_->setVerticalAlignment(engine::VerticalAlignment::Center);
    percentLabel_->setFont(fonts.copy("resize1", 26.0f));
    percentLabel_->setFontColor(style::accent());
    percentLabel_->setMouseFilter(engine::MouseFilter::Ignore);

    // Added before the difficulty row, so that the row's buttons lie above this full-card button
    // and can be reached when the card is open.
    butMain_ = emplaceChild<engine::Button>("butMain");
    butMain_->setLayoutPreset(engine::LayoutPreset::FullRect);
    style::flatButton(*butMain_);

    auto* row = emplaceChild<engine::HBoxContainer>("difficulty");
    row->setLayoutPreset(engine::LayoutPreset::BottomWide, false);
    row->setOffsets(18.0f, -66.0f, -12.0f, -12.0f);
    row->setSeparation(10.0f);
    row->setMouseFilter(engine::MouseFilter::Ignore);
    row_ = row;
    // Each call also fills the overlay, label and ring pointers passed to it. Both must come
    // before setOpen() below, which uses the two buttons.
    butEasy_ = addDifficulty(*row, "ButtonEasy", "pressView", "easy", "markEasy", pressView_,
                             easyLabel_, viewLoad_);
    butHard_ = addDifficulty(*row, "ButtonHard", "pressPlay", "hard", "markHard", pressPlay_,
                             hardLabel_, playLoad_);

    // It takes the same rectangle as the difficulty row; setComingSoon() shows one and hides the
    // other, so they do not overlap.
    comingSoon_ = emplaceChild<engine::Label>("comingSoon", "coming soon");
    comingSoon_->setLayoutPreset(engine::LayoutPreset::BottomWide, false);
    comingSoon_->setOffsets(18.0f, -66.0f, -12.0f, -12.0f);
    style::textStyle(*comingSoon_, style::muted());
    comingSoon_->setFont(fonts.copy("resize1", 22.0f));
    comingSoon_->setVisible(false);

    player_ = emplaceChild<engine::AnimationPlayer>("AnimationPlayer");
    tween_ = emplaceChild<engine::Tween>("Tween");
    buildAnimations();
    setOpen(false);
    // setOpen() leaves the opacity alone, so the closed look is set here by hand.
    row_->setOpacity(kClosedRowOpacity);
}

// Builds one difficulty button and hands its inner parts back through the three reference
// parameters. The label key does double duty: "easy" names the text "easyLabel" and the ring
// "viewLoad", while any other key gives the ring the name "playLoad".
engine::Button* ButtonTypeFlat::addDifficulty(engine::Control& row, const std::string& name,
                                              const std::string& overlay, const std::string& label,
                                              const std::string& mark, engine::Panel*& press,
                                              engine::Label*& text, engine::Control*& load) {
    auto* button = row.emplaceChild<engine::Button>(name);
    button->setHorizontalSizeFlags(engine::SizeFill | engine::SizeExpand);
    button->setCustomMinimumSize({0.0f, 54.0f});
    style::styleButton(*button, engine::colorFromHex("#f1efe6"));
    press = button->emplaceChild<engine::Panel>(overlay);
    press->setLayoutPreset(engine::LayoutPreset::FullRect);
    engine::StyleBox box = style::cardBox(engine::colorFromHex("#f1efe6"));
    // The overlay lies on top of the button, so it gets no shadow of its own when it appears.
    box.shadowSize = 0.0f;
    press->setStyle(box);
    press->setMouseFilter(engine::MouseFilter::Ignore);
    // Each overlay draws its ripple with a material of its own.
    press->setMaterial(materials_.get(ripple::kMaterialPath)->duplicate(overlay));
    press->setVisible(false);
    auto* dot = button->emplaceChild<engine::Panel>(mark);
    engine::StyleBox round;
    round.cornerRadius = 6.0f;
    dot->setStyle(round);
    dot->setLayoutPreset(engine::LayoutPreset::CenterLeft, false);
    // A box of 12 by 12, from 12 to 24 across and -6 to 6 around the middle; with the corner
    // radius of 6 it becomes a circle.
    dot->setOffsets(12.0f, -6.0f, 24.0f, 6.0f);
    dot->setMouseFilter(engine::MouseFilter::Ignore);
    dot->addTag("circl");
    text = button->emplaceChild<engine::Label>(label + "Label");
    text->setTranslate(false);
    text->setLayoutPreset(engine::LayoutPreset::FullRect);
    // Insets of 30 keep the text clear of the mark, which ends at 24, and of the ring, which
    // starts 30 from the right edge.
    text->setOffsets(30.0f, 0.0f, -30.0f, 0.0f);
    style::textStyle(*text);
    text->setFont(fonts_.copy("resize1", 20.0f));
    text->setMaxLinesVisible(2);
    load = button->emplaceChild<engine::Panel>(label == "easy" ? "viewLoad" : "playLoad");
    // The member is a plain Control, but the object was just created as a Panel, so the cast is
    // valid and gives access to setStyle().
    auto* loadPanel = static_cast<engine::Panel*>(load);
    engine::StyleBox ring;
    ring.color = glm::vec4(0.0f);
    ring.cornerRadius = 9.0f;
    ring.borderWidth = 3.0f;
    ring.borderColor = style::accent();
    loadPanel->setStyle(ring);
    load->setLayoutPreset(engine::LayoutPreset::CenterRight, false);
    load->setOffsets(-30.0f, -9.0f, -12.0f, 9.0f);
    load->setMouseFilter(engine::MouseFilter::Ignore);
    // Invisible but present, so that loading() only has to raise the opacity.
    load->setOpacity(0.0f);
    return button;
}

void ButtonTypeFlat::buildAnimations() {
    // Makes a two-key fade of the row over 0.15 s. The keys must be floats, because the setter
    // reads them with std::get<float>, which throws on any other type.
    auto fold = [this](float from, float to) {
        engine::Animation a;
        const std::size_t t = a.addTrack(
            row_, [this](const engine::AnimValue& v) { row_->setOpacity(std::get<float>(v)); });
        a.addKey(t, 0.0, from, engine::Trans::Cubic, engine::Ease::Out);
        a.addKey(t, kFoldTime, to);
        return a;
    };
    player_->addAnimation("press", fold(kClosedRowOpacity, 1.0f));
    player_->addAnimation("unpress", fold(1.0f, kClosedRowOpacity));
}

// Exactly one layer can take presses: closed, butMain is enabled and the difficulties are off;
// open, it is the reverse. While the coming soon note is visible, all three are disabled whatever
// is asked.
void ButtonTypeFlat::setOpen(bool open) {
    open_ = open;
    const bool soon = comingSoon_ && comingSoon_->visible();
    butMain_->setDisabled(open || soon);
    // The idle layer ignores the mouse as well as being disabled, so it cannot catch a press meant
    // for the other one.
    butMain_->setMouseFilter(open ? engine::MouseFilter::Ignore : engine::MouseFilter::Pass);
    for (engine::Button* b : {butEasy_, butHard_}) {
        b->setDisabled(!open || soon);
        b->setMouseFilter(open ? engine::MouseFilter::Stop : engine::MouseFilter::Ignore);
    }
}

void ButtonTypeFlat::setComingSoon(bool soon) {
    comingSoon_->setVisible(soon);
    row_->setVisible(!soon);
    // Must follow the visibility change, since setOpen() reads the note. With soon true it
    // disables every button; with false it enables butMain again and leaves the card closed.
    setOpen(false);
}

bool ButtonTypeFlat::isComingSoon() const {
    return comingSoon_->visible();
}

// Takes "easy" for the easy button; any other string picks the hard one. The overlay keeps the
// material made for it in addDifficulty(), so repeated presses reuse it.
void ButtonTypeFlat::pickButton(const std::string& but) {
    engine::Panel* overlay = but == "easy" ? pressView_ : pressPlay_;
    overlay->setVisible(true);
    ripple::start(*tween_, *overlay, overlay->material(), ui_.pointerPosition(),
                  ripple::kGrowModeMenu);
}

// Holds until the next setOpen(true) on a playable card, which enables both again.
void ButtonTypeFlat::dicableBut() {
    butEasy_->setDisabled(true);
    butHard_->setDisabled(true);
}

void ButtonTypeFlat::loading(const engine::Button& but) {
    // Compares the node name "ButtonEasy", not the short "easy" that pickButton() takes.
    engine::Control* mark = but.name() == "ButtonEasy" ? viewLoad_ : playLoad_;
    tween_->interpolate<float>(
        mark, [mark](const float& a) { mark->setOpacity(a); }, 0.0f, 1.0f, kLoadFade,
        engine::Trans::Cubic, engine::Ease::Out);
    tween_->start();
}

}  // namespace game::menus
