/*
 * Shows a country's name, capital and flag on a card standing on a post at a map point. The origin
 * of the node is that point, and the parts are laid out upward from it at negative y. On becoming
 * ready the banner collapses its parts, starts the entrance tween and places itself; after that
 * process calls setPos, which projects pos3d again and keeps the card inside the area the screen
 * reports. A change of width or sideways shift goes back through layoutCard, and a change of width
 * also refits the text. The buttons act through interfaces that the current screen may implement,
 * and do nothing there if it does not.
 */
#include "game/explore/flag_detail_banner.hpp"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/mat2x2.hpp>

#include "engine/core/scene_tree.hpp"
#include "engine/core/tween.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/layout_scale.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/texture_rect.hpp"
#include "game/explore/explore_interfaces.hpp"
#include "game/explore/wiki_lookup.hpp"
#include "game/map/continent_base.hpp"
#include "game/map/tags.hpp"
#include "game/menus/font_shelf.hpp"
#include "game/menus/menu_style.hpp"
#include "game/menus/text_fit.hpp"
#include "game/state/country_data.hpp"

namespace game::explore {
namespace {

constexpr float kFlagW = 96.0f;
constexpr float kButton = 44.0f;
constexpr float kButtonGap = 10.0f;
constexpr float kNameSize = 40.0f;
constexpr float kCapitalSize = 22.0f;
constexpr float kSlant = -0.407f;

}  // namespace

FlagDetailBanner::FlagDetailBanner(menus::FontShelf& fonts, map::ContinentBase* map,
                                   std::unique_ptr<WikiLookup> lookup)
    : Control(kName), fonts_(fonts), map_(map), lookup_(std::move(lookup)) {
    setMouseFilter(engine::MouseFilter::Ignore);
    buildLayout();
    setProcessing(true);
}

// Defined here, where WikiLookup is a complete type, because destroying the owned lookup needs its
// definition.
FlagDetailBanner::~FlagDetailBanner() = default;

// Drawn about the map point at the origin: shadow, bar (the post), plate1 (capital, label1),
// plate2 (name, label2), flagTransf with flag and ButtonFlag over it, ButtonWiki,
// ButtonFlagBanner (close); Tween.
void FlagDetailBanner::buildLayout() {
    auto ignore = [](engine::Control& c) { c.setMouseFilter(engine::MouseFilter::Ignore); };
    shadow_ = emplaceChild<engine::Panel>("shadow");
    shadow_->setRect({{-28.0f, -7.0f}, {56.0f, 14.0f}});
    shadow_->setPivot({28.0f, 7.0f});
    engine::StyleBox shade;
    shade.color = {0.0f, 0.0f, 0.0f, 0.22f};
    shade.cornerRadius = 7.0f;
    shadow_->setStyle(shade);
    ignore(*shadow_);

    auto* bar = emplaceChild<engine::Panel>("bar");
    bar_ = bar;
    // The pivot is the foot of the post, which lies on the map point, so scaling its height makes
    // it rise from the map.
    bar_->setRect({{-2.0f, -kPost}, {4.0f, kPost}});
    bar_->setPivot({2.0f, kPost});
    engine::StyleBox post;
    post.color = menus::style::text();
    post.cornerRadius = 2.0f;
    bar->setStyle(post);
    ignore(*bar_);

    auto plate = [&](const char* name, glm::vec4 colour) {
        auto* p = emplaceChild<engine::Panel>(name);
        p->setStyle(menus::style::cardBox(colour));
        ignore(*p);
        return p;
    };
    plate2_ = plate("plate2", menus::style::card());
    plate1_ = plate("plate1", engine::colorFromHex("#eaf6ef"));
    // The pivot is the middle of the label's left edge, so the text widens rightward during the
    // entrance; height serves only to find that middle.
    auto label = [&](engine::Panel& parent, const char* name, float size, float height,
                     glm::vec4 colour) {
        auto* l = parent.emplaceChild<engine::Label>(name);
        l->setLayoutPreset(engine::LayoutPreset::FullRect);
        l->setOffsets(14.0f, 2.0f, -14.0f, -2.0f);
        l->setAutowrap(true);
        l->setClipText(true);
        l->setVerticalAlignment(engine::VerticalAlignment::Center);
        l->setFont(fonts_.copy("resize1", size));
        l->setFontColor(colour);
        l->setPivot({0.0f, height * 0.5f});
        ignore(*l);
        return l;
    };
    label2_ = label(*plate2_, "label2", kNameSize, kPlate2H, menus::style::text());
    label1_ = label(*plate1_, "label1", kCapitalSize, kPlate1H, menus::style::muted());

    flagTransf_ = emplaceChild<engine::Control>("flagTransf");
    ignore(*flagTransf_);
    flag_ = flagTransf_->emplaceChild<engine::TextureRect>("flag");
    flag_->setLayoutPreset(engine::LayoutPreset::FullRect);
    flag_->setStretch(engine::TextureRect::Stretch::KeepAspectCentered);
    ignore(*flag_);
    // As a child of flagTransf the button leans with the flag, but it is not scaled with it: the
    // entrance scales only the picture.
    bigFlag_ = flagTransf_->emplaceChild<engine::Button>("ButtonFlag");
    bigFlag_->setLayoutPreset(engine::LayoutPreset::FullRect);
    menus::style::flatButton(*bigFlag_);
    bigFlag_->pressed.connect(this, [this] { _on_ButtonFlag_pressed(); });

    auto roundButton = [&](const char* name, const char* icon) {
        auto* b = emplaceChild<engine::Button>(name);
        menus::style::styleButton(*b, menus::style::card(), kButton * 0.5f);
        menus::style::icon(*b, "icon", icon, 10.0f);
        return b;
    };
    wiki_ = roundButton("ButtonWiki", "img/pic/icon/globe.png");
    wiki_->pressed.connect(this, [this] { _on_ButtonWiki_pressed(); });
    close_ = roundButton("ButtonFlagBanner", "img/pic/icon/close.png");
    close_->pressed.connect(this, [this] { _on_ButtonFlagBanner_pressed(); });
    // Also gives width_ and shift_ their first values, which setPos compares against.
    layoutCard(kWidth, 0.0f);

    tween_ = emplaceChild<engine::Tween>("Tween");
}

// Plate 1 right over the post, plate 2 over it, the flag above them at the left and the two
// buttons beside it at the right. The plates are centred on the post, so that, unshifted, the
// banner keeps inside the window about a centred point.
void FlagDetailBanner::layoutCard(float width, float shift) {
    width_ = width;
    shift_ = shift;
    const float left = shift - width * 0.5f;
    const float plate1Top = -kPost - kPlate1H;
    const float plate2Top = plate1Top - kPlate2H;
    auto place = [&](engine::Panel& p, float top, float height) {
        p.setRect({{left, top}, {width, height}});
        p.setPivot({width * 0.5f, height * 0.5f});
    };
    place(*plate2_, plate2Top, kPlate2H);
    place(*plate1_, plate1Top, kPlate1H);
    const float flagTop = plate2Top - kFlagGap - kFlagH;
    // The lean takes the flag's foot left by this much: its foot starts where the plates do.
    flagTransf_->setRect({{left + kFlagH * -kSlant, flagTop}, {kFlagW, kFlagH}});
    const float buttonTop = flagTop + (kFlagH - kButton) * 0.5f;
    const float right = left + width;
    // Counted back from the card's right edge: with that edge at 100, this button spans 2 to 46
    // and the close button 56 to 100, leaving the gap of 10.
    wiki_->setRect({{right - 2.0f * kButton - kButtonGap, buttonTop}, {kButton, kButton}});
    close_->setRect({{right - kButton, buttonTop}, {kButton, kButton}});
}

// The parts are collapsed before the tween starts, and setPos runs at once so that the banner does
// not wait for the first process call to reach its point. The safe-area offset and the text fit
// wait for the next draw, as both depend on laid-out rectangles.
void FlagDetailBanner::onReady() {
    shearFlag();
    setSize();
    entrance();
    setPos();
    tree()->callAfterNextDraw(this, [this] {
        setOffsetSafe();
        updateTextSize();
    });
}

void FlagDetailBanner::process(double) {
    setPos();
}

void FlagDetailBanner::shearFlag() {
    // Each unit downward moves the flag 0.407 units to the left: it leans like the map.
    glm::mat2 basis = flagTransf_->basis();
    // glm matrices are stored by column, so this replaces only where a downward step leads; the
    // horizontal edges stay level.
    basis[1] = glm::vec2(kSlant, 1.0f);
    flagTransf_->setBasis(basis);
}

// These values match the starting values in entrance, so parts whose interpolation is delayed wait
// in the right state. Change both together.
void FlagDetailBanner::setSize() {
    bar_->setScale({1.0f, 0.0f});
    plate1_->setScale({0.0f, 1.0f});
    plate2_->setScale({0.0f, 1.0f});
    flag_->setScale({0.0f, 1.0f});
    flag_->setOpacity(0.5f);
    for (engine::Label* l : {label1_, label2_}) {
        l->setScale({0.5f, 1.0f});
        l->setOpacity(0.0f);
    }
    shadow_->setOpacity(0.0f);
    shadow_->setScale(glm::vec2(0.0f));
}

void FlagDetailBanner::entrance() {
    using engine::Ease;
    using engine::Trans;
    // Each scale setter keeps the other axis as it currently is, which lets the shadow's width and
    // height run as two interpolations without overwriting each other.
    auto scaleX = [](engine::Control* c) {
        return [c](const float& s) { c->setScale({s, c->scale().y}); };
    };
    auto scaleY = [](engine::Control* c) {
        return [c](const float& s) { c->setScale({c->scale().x, s}); };
    };
    auto fade = [](engine::Control* c) { return [c](const float& a) { c->setOpacity(a); }; };
    auto& t = *tween_;
    // The parts unfold upward, each starting before the last has ended: post 0 to 0.2 s, capital
    // plate 0.1 to 0.3, name plate 0.2 to 0.4, flag 0.3 to 0.5. The labels follow their plates,
    // and the whole entrance ends at 0.7 s.
    t.interpolate<float>(bar_, scaleY(bar_), 0.0f, 1.0f, 0.2, Trans::Quad, Ease::Out);
    t.interpolate<float>(plate1_, scaleX(plate1_), 0.0f, 1.0f, 0.2, Trans::Quad, Ease::Out, 0.1);
    t.interpolate<float>(plate2_, scaleX(plate2_), 0.0f, 1.0f, 0.2, Trans::Quad, Ease::Out, 0.2);
    t.interpolate<float>(flag_, scaleX(flag_), 0.0f, 1.0f, 0.2, Trans::Quad, Ease::Out, 0.3);
    t.interpolate<float>(flag_, fade(flag_), 0.5f, 1.0f, 0.2, Trans::Quad, Ease::Out, 0.3);
    t.interpolate<float>(label2_, scaleX(label2_), 0.5f, 1.0f, 0.3, Trans::Quad, Ease::Out, 0.4);
    t.interpolate<float>(label2_, fade(label2_), 0.0f, 1.0f, 0.3, Trans::Quad, Ease::Out, 0.4);
    t.interpolate<float>(label1_, scaleX(label1_), 0.5f, 1.0f, 0.3, Trans::Quad, Ease::Out, 0.3);
    t.interpolate<float>(label1_, fade(label1_), 0.0f, 1.0f, 0.3, Trans::Quad, Ease::Out, 0.3);
    t.interpolate<float>(shadow_, fade(shadow_), 0.0f, 1.0f, 0.45, Trans::Quad, Ease::Out, 0.2);
    t.interpolate<float>(shadow_, scaleX(shadow_), 0.0f, shadowScale, 0.45, Trans::Quad,
                         Ease::Out);
    t.interpolate<float>(shadow_, scaleY(shadow_), 0.0f, 1.0f, 0.45, Trans::Quad, Ease::Out);
    t.start();
}

void FlagDetailBanner::setOffsetSafe() {
    engine::Node* screen = tree() ? tree()->currentScreen() : nullptr;
    if (auto* scene = screen ? screen->getNodeAs<engine::Control>("UI/Scene") : nullptr)
        offsetSafe = scene->globalRect().position;
}

void FlagDetailBanner::setPos() {
    map::ContinentBase* map = map_.get();
    if (!map)
        return;
    const map::ScreenProjection& view = map->viewProjection();
    // A point behind the camera has no usable screen position, so the banner hides and keeps its
    // last place until the point is in front again.
    const bool inFront = !view.isBehind(pos3d);
    if (inFront != visible())
        setVisible(inFront);
    if (!inFront)
        return;
    engine::LayoutScale layout;
    layout.setWindowSize(glm::vec2(view.viewport()));
    // The projection is converted to layout units, then made relative to the safe area's corner;
    // the offset is cut to whole units, so 20.7 counts as 20.
    const glm::vec2 at = layout.toLayout(view.project(pos3d)) - glm::trunc(offsetSafe);
    engine::SceneTree* t = tree();
    auto* host = t ? dynamic_cast<BannerHost*>(t->currentScreen()) : nullptr;
    if (!host) {
        setPosition(at);
        return;
    }
    const engine::Rect2 area = host->bannerArea();
    const float width = std::clamp(area.size.x, kMinWidth, kWidth);
    // Sideways the card leaves the post where it stands; up or down the whole banner moves, the
    // top kept in before the foot.
    auto into = [](float lo, float hi, float areaLo, float areaHi) {
        // Returns the move that brings the span lo..hi into the area, or 0 if it already fits. For
        // an area of 0..400, a span of -20..280 gives 20 and 200..500 gives -100. A span too long
        // to fit, such as 50..550, gives -50: its start is aligned and its end overhangs.
        return std::max(areaLo - lo, std::min(0.0f, areaHi - hi));
    };
    // Worked out from the unshifted card each time, so shifts do not accumulate from frame to
    // frame.
    const float shift = into(at.x - width * 0.5f, at.x + width * 0.5f, area.position.x,
                             area.end().x);
    const float lift = into(at.y - kHeightAbove, at.y, area.position.y, area.end().y);
    if (width != width_ || shift != shift_) {
        // Read before layoutCard overwrites width_. A shift alone leaves the labels the same size,
        // so only a new width calls for refitting the text.
        const bool refit = width != width_;
        layoutCard(width, shift);
        if (refit)
            t->callAfterNextDraw(this, [this] { updateTextSize(); });
    }
    setPosition(at + glm::vec2(0.0f, lift));
}

void FlagDetailBanner::updateTextSize() {
    // Measured at the banner's own sizes, whatever an earlier fit (at another width) left.
    label2_->setFont(fonts_.copy("resize1", kNameSize));
    label1_->setFont(fonts_.copy("resize1", kCapitalSize));
    menus::textfit::fit(*label2_, menus::textfit::kBannerCountry, fonts_);
    menus::textfit::fit(*label1_, menus::textfit::kBannerCapital, fonts_);
}

void FlagDetailBanner::_on_ButtonFlagBanner_pressed() {
    tween_->stopAll();
    engine::SceneTree* t = tree();
    if (!t)
        return;
    if (auto* host = dynamic_cast<BannerHost*>(t->currentScreen()))
        host->clearFlagDetail();
    for (engine::Node* n : t->nodesWithTag(map::tags::kFlagPop)) {
        // The tag goes first because removal is only queued: a search by tag made before then no
        // longer finds these nodes.
        n->removeTag(map::tags::kFlagPop);
        n->queueFree();
    }
}

void FlagDetailBanner::_on_ButtonFlag_pressed() {
    engine::SceneTree* t = tree();
    if (auto* host = t ? dynamic_cast<BannerHost*>(t->currentScreen()) : nullptr)
        host->showBigCountryFlag(countryName);
}

void FlagDetailBanner::_on_ButtonWiki_pressed() {
    engine::SceneTree* t = tree();
    auto* table = t ? dynamic_cast<CountryTableHost*>(t->currentScreen()) : nullptr;
    if (!table)
        return;
    // A country not found in the table still reaches the lookup, with an empty string in place of
    // the record's value.
    const CountryRecord* record = table->txt().find(countryName);
    lookup_->press(record ? record->w : std::string{}, currentlocale);
}

}  // namespace game::explore
