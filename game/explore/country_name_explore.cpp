#include "game/explore/country_name_explore.hpp"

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
    flag1_->setRect({{-kSize.x * 0.5f, -kSize.y}, kSize});
    auto* card = flag1_->emplaceChild<engine::Panel>("card");
    card->setLayoutPreset(engine::LayoutPreset::FullRect);
    card->setStyle(menus::style::cardBox());
    card->setMouseFilter(engine::MouseFilter::Ignore);

    flag_ = flag1_->emplaceChild<engine::TextureRect>("flag");
    flag_->setRect({{kPad, kPad}, {kFlagW, kSize.y - 2.0f * kPad}});
    flag_->setStretch(engine::TextureRect::Stretch::KeepAspectCentered);
    flag_->setMouseFilter(engine::MouseFilter::Ignore);

    auto* labels = flag1_->emplaceChild<engine::Control>("labels");
    labels->setMouseFilter(engine::MouseFilter::Ignore);
    const float left = kPad + kFlagW + kPad;
    labels->setRect({{left, 8.0f}, {kSize.x - left - kClose - 4.0f, kSize.y - 16.0f}});
    auto label = [&](const char* name, float top, float height, float size, glm::vec4 colour) {
        auto* l = labels->emplaceChild<engine::Label>(name);
        l->setRect({{0.0f, top}, {labels->size().x, height}});
        l->setAutowrap(true);
        l->setClipText(true);
        l->setVerticalAlignment(engine::VerticalAlignment::Center);
        l->setFont(fonts_.copy("resize1", size));
        l->setFontColor(colour);
        l->setMouseFilter(engine::MouseFilter::Ignore);
        return l;
    };
    labelCountry_ = label("LabelCountry", 0.0f, 52.0f, 28.0f, menus::style::text());
    labelCap_ = label("LabelCap", 52.0f, 36.0f, 20.0f, menus::style::muted());

    detail_ = flag1_->emplaceChild<engine::Button>("ButtonDetail");
    detail_->setRect({{0.0f, 0.0f}, {kSize.x - kClose - 4.0f, kSize.y}});
    menus::style::flatButton(*detail_);
    detail_->pressed.connect(this, [this] { detailPressed.emit(); });

    close_ = flag1_->emplaceChild<engine::Button>("ButtonBunner");
    close_->setRect({{kSize.x - kClose - 4.0f, 4.0f}, {kClose, kClose}});
    menus::style::flatButton(*close_);
    menus::style::icon(*close_, "icon", "img/pic/icon/close.png", 12.0f);
    close_->pressed.connect(this, [this] { _on_ButtonBunner_pressed(); });

    player_ = emplaceChild<engine::AnimationPlayer>("AnimationPlayer");
    auto& show = player_->addAnimation("show", engine::Animation(kShowSeconds));
    const std::size_t fade = show.addTrack(flag1_, [this](const engine::AnimValue& v) {
        if (const auto* a = std::get_if<float>(&v))
            flag1_->setOpacity(*a);
    });
    show.addKey(fade, 0.0, 0.0f, engine::Trans::Quad, engine::Ease::Out);
    show.addKey(fade, kShowSeconds, 1.0f);
    const std::size_t rise = show.addTrack(flag1_, [this](const engine::AnimValue& v) {
        if (const auto* y = std::get_if<float>(&v))
            flag1_->setPosition({-kSize.x * 0.5f, -kSize.y + *y});
    });
    show.addKey(rise, 0.0, kShowRise, engine::Trans::Cubic, engine::Ease::Out);
    show.addKey(rise, kShowSeconds, 0.0f);
    flag1_->setOpacity(0.0f);

    tween_ = emplaceChild<engine::Tween>("Tween");
}

void CountryNameExplore::updateTextSize() {
    menus::textfit::fit(*labelCountry_, menus::textfit::kNameExploreCountry, fonts_);
    menus::textfit::fit(*labelCap_, menus::textfit::kNameExploreCapital, fonts_);
}

void CountryNameExplore::_on_ButtonBunner_pressed() {
    if (closing_)
        return;
    closing_ = true;
    engine::SceneTree* t = tree();
    if (!t)
        return;
    if (auto* host = dynamic_cast<BannerHost*>(t->currentScreen()))
        host->clearFlagDetail();
    fadeFrom(1.0f, 0.0f);
    t->callLater(this, kFadeSeconds, [this] { delSelf(); });
}

void CountryNameExplore::delSelf() {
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
    tween_->interpolate<float>(
        this, [this](const float& a) { setOpacity(a); }, from, to, kFadeSeconds,
        engine::Trans::Quad, engine::Ease::Out);
    tween_->start();
}

}  // namespace game::explore
