#include "game/quiz/flag_detail_banner2.hpp"

#include <algorithm>

#include "engine/core/animation_player.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/texture_rect.hpp"
#include "game/menus/font_shelf.hpp"
#include "game/menus/menu_style.hpp"
#include "game/menus/text_fit.hpp"
#include "game/quiz/clear_place.hpp"
#include "game/state/sheet_class.hpp"

namespace game::quiz {
namespace {

constexpr float kRise = 36.0f;
constexpr float kGapAboveTap = 18.0f;
constexpr float kTextTop = 116.0f;
constexpr float kClearGap = 8.0f;

}  // namespace

FlagDetailBanner2::FlagDetailBanner2(menus::FontShelf& fonts) : Control(kName), fonts_(fonts) {
    setMouseFilter(engine::MouseFilter::Ignore);
    buildLayout();
    buildAnimations();
}

// anim (the moving holder) with card, flag/flag, LabelCountry and LabelCap; AnimationPlayer.
void FlagDetailBanner2::buildLayout() {
    anim_ = emplaceChild<engine::Control>("anim");
    anim_->setMouseFilter(engine::MouseFilter::Ignore);
    anim_->setSize(kCardSize);
    placeCard();
    anim_->setOpacity(0.0f);

    auto* card = anim_->emplaceChild<engine::Panel>("card");
    card->setLayoutPreset(engine::LayoutPreset::FullRect);
    card->setStyle(menus::style::cardBox());
    card->setMouseFilter(engine::MouseFilter::Ignore);

    auto* frame = anim_->emplaceChild<engine::Control>("flag");
    frame->setMouseFilter(engine::MouseFilter::Ignore);
    frame->setPosition({(kCardSize.x - 141.0f) * 0.5f, 16.0f});
    frame->setSize({141.0f, 97.0f});
    flag_ = frame->emplaceChild<engine::TextureRect>("flag");
    flag_->setLayoutPreset(engine::LayoutPreset::FullRect);
    flag_->setStretch(engine::TextureRect::Stretch::KeepAspectCentered);
    flag_->setMouseFilter(engine::MouseFilter::Ignore);

    auto label = [&](const char* name, float top, float bottom, glm::vec4 colour) {
        auto* l = anim_->emplaceChild<engine::Label>(name);
        menus::style::textStyle(*l, colour);
        l->setPosition({14.0f, top});
        l->setSize({kCardSize.x - 28.0f, bottom - top});
        l->setClipText(true);
        l->setFont(fonts_.copy("resize1", 32.0f));
        l->addTag(kFlagLabelTag);
        return l;
    };
    // Each label has room for three lines of its smallest fitting, so no name is cut.
    labelCountry_ = label("LabelCountry", kTextTop, kTextTop + 112.0f, menus::style::text());
    labelCap_ = label("LabelCap", kTextTop + 112.0f, kTextTop + 224.0f, menus::style::muted());

    player_ = emplaceChild<engine::AnimationPlayer>("AnimationPlayer");
    player_->animationFinished.connect(this, [this](const std::string&) { queueFree(); });
}

void FlagDetailBanner2::buildAnimations() {
    auto& move = player_->addAnimation("move", engine::Animation(kMoveSeconds));
    const std::size_t fade = move.addTrack(anim_, [this](const engine::AnimValue& v) {
        if (const auto* a = std::get_if<float>(&v))
            anim_->setOpacity(*a);
    });
    move.addKey(fade, 0.0, 0.0f, engine::Trans::Quad, engine::Ease::Out);
    move.addKey(fade, 0.18, 1.0f);
    move.addKey(fade, kMoveSeconds - 0.45, 1.0f, engine::Trans::Quad, engine::Ease::In);
    move.addKey(fade, kMoveSeconds, 0.0f);
    const std::size_t pop = move.addTrack(anim_, [this](const engine::AnimValue& v) {
        if (const auto* s = std::get_if<float>(&v))
            anim_->setScale(glm::vec2(*s));
    });
    move.addKey(pop, 0.0, 0.7f, engine::Trans::Back, engine::Ease::Out);
    move.addKey(pop, 0.3, 1.0f);
    const std::size_t rise = move.addTrack(anim_, [this](const engine::AnimValue& v) {
        if (const auto* y = std::get_if<float>(&v)) {
            rise_ = *y;
            placeCard();
        }
    });
    move.addKey(rise, 0.0, 0.0f, engine::Trans::Quad, engine::Ease::Out);
    move.addKey(rise, 0.35, -kRise * 0.6f, engine::Trans::Sine, engine::Ease::InOut);
    move.addKey(rise, kMoveSeconds, -kRise);
}

void FlagDetailBanner2::onReady() {
    // The atlas table is built once per run and shared; asking for it here makes the first
    // banner pay for it rather than a tap in the middle of a round.
    (void)SheetClass::sheetJson();
    updateTextSizeLater();
}

void FlagDetailBanner2::setFlag() {
    labelCountry_->setText(countrL);
    labelCap_->setText(capL);
    menus::style::showAtlasFrame(*flag_, flagTex);
    updateTextSizeLater();
    player_->play("move");
}

void FlagDetailBanner2::updateTextSize() {
    engine::SceneTree* t = tree();
    if (!t)
        return;
    for (engine::Node* n : t->nodesWithTag(kFlagLabelTag)) {
        if (auto* l = dynamic_cast<engine::Label*>(n)) {
            menus::textfit::fit(*l, menus::textfit::kFlagLabel, fonts_);
        }
    }
    // Every banner's labels may have changed: each one fits its card to its own text again.
    for (engine::Node* n : t->nodesWithTag(kFlagLabelTag)) {
        if (auto* banner =
                dynamic_cast<FlagDetailBanner2*>(n->parent() ? n->parent()->parent() : nullptr)) {
            banner->fitCardToText();
        }
    }
}

// The card is as tall as its flag and its two texts, so a short name leaves no empty band.
void FlagDetailBanner2::fitCardToText() {
    const float country = std::max(labelCountry_->contentHeight(), 36.0f);
    const float cap = std::max(labelCap_->contentHeight(), 28.0f);
    labelCountry_->setSize({labelCountry_->size().x, country});
    labelCap_->setPosition({labelCap_->position().x, kTextTop + country + 2.0f});
    labelCap_->setSize({labelCap_->size().x, cap});
    cardHeight_ = kTextTop + country + 2.0f + cap + 12.0f;
    anim_->setSize({kCardSize.x, cardHeight_});
    placeCard();
}

void FlagDetailBanner2::placeCard() {
    anim_->setPivot({kCardSize.x * 0.5f, cardHeight_ + kGapAboveTap});
    glm::vec2 at{-kCardSize.x * 0.5f, -cardHeight_ - kGapAboveTap};
    if (keepIn.size.x > 0.0f && keepIn.size.y > 0.0f && scale().x > 0.0f) {
        // The card's whole path, from the tap up to the end of its rise, in the parent's units.
        const engine::Rect2 path{position() + scale() * (at - glm::vec2(0.0f, kRise)),
                                 scale() * glm::vec2(kCardSize.x, cardHeight_ + kRise)};
        // The gap inside the window too: the pop overshoots a little.
        const engine::Rect2 bounds{keepIn.position + glm::vec2(kClearGap),
                                   glm::max(keepIn.size - glm::vec2(2.0f * kClearGap), 0.0f)};
        at += clearShift(path, bounds, keepOff, kClearGap) / scale();
    }
    anim_->setPosition(at + glm::vec2(0.0f, rise_));
}

void FlagDetailBanner2::updateTextSizeLater() {
    if (engine::SceneTree* t = tree()) {
        t->callAfterNextDraw(this, [this] { updateTextSize(); });
    }
}

}  // namespace game::quiz
