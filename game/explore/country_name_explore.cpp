/*
 * Shows the selected country's flag, name and capital on a card and frees itself when its close
 * button is pressed. The constructor builds the controls once; afterwards layoutFor places them,
 * from a width that setWidth clamps. The card's position follows from cardSize_ and rise_, which
 * the layout and the "show" animation share. That animation fades the card, while the tween fades
 * the control around it. Closing tells the screen first, then fades, then frees the control.
 */
#include "game/explore/country_name_explore.hpp"

#include <algorithm>

#include "engine/core/animation_player.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/tween.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/texture_rect.hpp"
#include "game/explore/explore_interfaces.hpp"
#include "game/menus/font_shelf.hpp"
#include "game/menus/menu_style.hpp"
#include "game/menus/text_fit.hpp"

namespace game::explore {
namespace {

constexpr float kPad = 12.0f;
constexpr float kFlagW = 92.0f;
constexpr float kClose = 44.0f;
constexpr glm::vec2 kNarrowFlag{66.0f, 44.0f};
constexpr float kCountryHeight = 52.0f;
constexpr float kCountrySize = 28.0f;
constexpr float kCapitalSize = 20.0f;
constexpr double kShowSeconds = 0.3;
constexpr float kShowRise = 24.0f;

}  // namespace

CountryNameExplore::CountryNameExplore(menus::FontShelf& fonts) : Control(kName), fonts_(fonts) {
    addTag(kTag);
    setMouseFilter(engine::MouseFilter::Ignore);
    buildLayout();
}

// flag1 (the card) with flag, labels/LabelCountry, labels/LabelCap, ButtonDetail over the flag
// and the names, and ButtonBunner (close); AnimationPlayer ("show") and Tween (the fades).
void CountryNameExplore::buildLayout() {
    flag1_ = emplaceChild<engine::Control>("flag1");
    flag1_->setMouseFilter(engine::MouseFilter::Ignore);
    auto* card = flag1_->emplaceChild<engine::Panel>("card");
    card->setLayoutPreset(engine::LayoutPreset::FullRect);
    card->setStyle(menus::style::cardBox());
    card->setMouseFilter(engine::MouseFilter::Ignore);

    flag_ = flag1_->emplaceChild<engine::TextureRect>("flag");
    flag_->setStretch(engine::TextureRect::Stretch::KeepAspectCentered);
    flag_->setMouseFilter(engine::MouseFilter::Ignore);

    labels_ = flag1_->emplaceChild<engine::Control>("labels");
    labels_->setMouseFilter(engine::MouseFilter::Ignore);
    auto label = [&](const char* name, float size, glm::vec4 colour) {
        auto* l = labels_->emplaceChild<engine::Label>(name);
        l->setAutowrap(true);
        l->setClipText(true);
        l->setVerticalAlignment(engine::VerticalAlignment::Center);
        l->setFont(fonts_.copy("resize1", size));
        l->setFontColor(colour);
        l->setMouseFilter(engine::MouseFilter::Ignore);
        return l;
    };
    labelCountry_ = label("LabelCountry", kCountrySize, menus::style::text());
    labelCap_ = label("LabelCap", kCapitalSize, menus::style::muted());

    detail_ = flag1_->emplaceChild<engine::Button>("ButtonDetail");
    menus::style::flatButton(*detail_);
    detail_->pressed.connect(this, [this] { detailPressed.emit(); });

    // After the detail button: over it where they meet.
    close_ = flag1_->emplaceChild<engine::Button>("ButtonBunner");
    menus::style::flatButton(*close_);
    menus::style::icon(*close_, "icon", "img/pic/icon/close.png", 12.0f);
    close_->pressed.connect(this, [this] { _on_ButtonBunner_pressed(); });
    // Needs the flag, the labels and both buttons to exist, so it comes after the last of them.
    layoutFor(kSize.x);

    player_ = emplaceChild<engine::AnimationPlayer>("AnimationPlayer");
    auto& show = player_->addAnimation("show", engine::Animation(kShowSeconds));
    const std::size_t fade = show.addTrack(flag1_, [this](const engine::AnimValue& v) {
        if (const auto* a = std::get_if<float>(&v))
            flag1_->setOpacity(*a);
    });
    show.addKey(fade, 0.0, 0.0f, engine::Trans::Quad, engine::Ease::Out);
    show.addKey(fade, kShowSeconds, 1.0f);
    // The position is worked out from cardSize_ at each step, so a change of width during the rise
    // is followed. At the full size x is -190 and y runs from -104 + 24 = -80 up to -104.
    const std::size_t rise = show.addTrack(flag1_, [this](const engine::AnimValue& v) {
        if (const auto* y = std::get_if<float>(&v)) {
            rise_ = *y;
            flag1_->setPosition({-cardSize_.x * 0.5f, -cardSize_.y + rise_});
        }
    });
    show.addKey(rise, 0.0, kShowRise, engine::Trans::Cubic, engine::Ease::Out);
    show.addKey(rise, kShowSeconds, 0.0f);
    // The card stays unseen until the owner plays "show", whose last key brings the opacity to 1.
    flag1_->setOpacity(0.0f);

    tween_ = emplaceChild<engine::Tween>("Tween");
}

// Wide: the flag at the left, the names beside it, the close button at the top right. Narrow:
// the flag and the close button in a row, the names below across the card.
void CountryNameExplore::layoutFor(float width) {
    cardSize_ = cardSizeFor(width);
    // The exact comparison works because cardSizeFor returns kSize itself from 380 up; a width of
    // 379 gives 379 x 148 and the narrow layout.
    const bool wide = cardSize_ == kSize;
    const glm::vec2 size = cardSize_;
    // rise_ is kept in, so a new layout in the middle of "show" does not make the card jump.
    flag1_->setRect({{-size.x * 0.5f, -size.y + rise_}, size});
    const glm::vec2 closeAt(size.x - kClose - 4.0f, 4.0f);
    close_->setRect({closeAt, {kClose, kClose}});
    engine::Rect2 names;
    if (wide) {
        flag_->setRect({{kPad, kPad}, {kFlagW, size.y - 2.0f * kPad}});
        const float left = kPad + kFlagW + kPad;
        // At 380 x 104 left is 116, which leaves the names 216 x 88: the close button's 44 and its
        // margin of 4 come off the width.
        names = {{left, 8.0f}, {size.x - left - kClose - 4.0f, size.y - 16.0f}};
        detail_->setRect({{0.0f, 0.0f}, {closeAt.x, size.y}});
    } else {
        flag_->setRect({{kPad, kPad}, {kNarrowFlag.x, kNarrowFlag.y}});
        const float top = kPad + kNarrowFlag.y;
        // At the narrow height top is 56 and the names get 148 - 56 - 8 = 84, so the capital has
        // 32 below the country's 52.
        names = {{kPad, top}, {size.x - 2.0f * kPad, size.y - top - 8.0f}};
        detail_->setRect({{0.0f, 0.0f}, size});
    }
    labels_->setRect(names);
    labelCountry_->setRect({{0.0f, 0.0f}, {names.size.x, kCountryHeight}});
    labelCap_->setRect({{0.0f, kCountryHeight}, {names.size.x, names.size.y - kCountryHeight}});
}

void CountryNameExplore::setWidth(float width) {
    width = std::clamp(width, kMinWidth, kSize.x);
    // The screen calls this once a frame, so an unchanged width has to end here. The clamp makes
    // the test exact: 500 becomes 380, the value layoutFor stored.
    if (width == cardSize_.x)
        return;
    layoutFor(width);
    if (engine::SceneTree* t = tree())
        t->callAfterNextDraw(this, [this] { updateTextSize(); });
}

void CountryNameExplore::updateTextSize() {
    // Measured at the card's own sizes, whatever an earlier fit (at another width) left.
    labelCountry_->setFont(fonts_.copy("resize1", kCountrySize));
    labelCap_->setFont(fonts_.copy("resize1", kCapitalSize));
    menus::textfit::fit(*labelCountry_, menus::textfit::kNameExploreCountry, fonts_);
    menus::textfit::fit(*labelCap_, menus::textfit::kNameExploreCapital, fonts_);
}

void CountryNameExplore::_on_ButtonBunner_pressed() {
    // The button can still be pressed during the fade, and a second press must not queue a second
    // delSelf.
    if (closing_)
        return;
    closing_ = true;
    engine::SceneTree* t = tree();
    if (!t)
        return;
    // Ends the selection on the map at once, without waiting for the fade.
    if (auto* host = dynamic_cast<BannerHost*>(t->currentScreen()))
        host->clearFlagDetail();
    fadeFrom(1.0f, 0.0f);
    t->callLater(this, kFadeSeconds, [this] { delSelf(); });
}

void CountryNameExplore::delSelf() {
    // Off the tag before the free is queued, so a search by tag no longer finds a banner on its
    // way out.
    removeTag(kTag);
    queueFree();
}

void CountryNameExplore::fadeIn() {
    if (visible())
        return;
    setVisible(true);
    fadeFrom(0.0f, 1.0f);
}

void CountryNameExplore::fadeOut() {
    if (!visible())
        return;
    setVisible(false);
    fadeFrom(1.0f, 0.0f);
}

void CountryNameExplore::fadeFrom(float from, float to) {
    // Writes the opacity of the control itself, not that of flag1_, which belongs to "show".
    tween_->interpolate<float>(
        this, [this](const float& a) { setOpacity(a); }, from, to, kFadeSeconds,
        engine::Trans::Quad, engine::Ease::Out);
    tween_->start();
}

}  // namespace game::explore
