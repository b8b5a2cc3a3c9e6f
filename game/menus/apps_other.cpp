/*
 * Builds a page of cards that lead to other apps and opens the store page of the card pressed. The
 * constructor lays out the whole tree; onReady relies on it when it hands the container to the ad
 * area and starts to watch the width of the flow. A press runs from its handler to open, which
 * turns the button's name into a product id, the id into an address, and gives the address to the
 * platform.
 */
#include "game/menus/apps_other.hpp"

#include <glm/common.hpp>

#include "engine/core/log.hpp"
#include "engine/platform/platform.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/flow_container.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/scroll_container.hpp"
#include "engine/ui/texture_rect.hpp"
#include "game/menus/ads_global.hpp"
#include "game/menus/button_back.hpp"
#include "game/menus/font_shelf.hpp"
#include "game/menus/menu_style.hpp"
#include "game/menus/resize_safe_ad.hpp"

namespace game::menus {
namespace {

// Two cards and their gap fit the narrowest column (508 units), three a lying screen.
constexpr glm::vec2 kCardSize{238.0f, 196.0f};
constexpr float kBadge = 88.0f;

// Accepts ASCII letters, digits, dots and underscores only: "a.b_1" passes, while "a-b", "a&b" and
// the empty id fail. The ranges are spelled out so that the answer does not depend on the locale.
bool plainProductId(std::string_view id) {
    if (id.empty())
        return false;
    for (char c : id) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == '_';
        if (!ok)
            return false;
    }
    return true;
}

}  // namespace

std::string AppsOther::storePage(std::string_view store, std::string_view productId) {
    // The id goes into a query; only the characters of a product id can, so nothing else can
    // change where the address leads.
    if (!plainProductId(productId) || !store.starts_with("https://"))
        return {};
    // The path added below begins with a slash, so every trailing one goes first; a store address
    // ending in two slashes still gives a single slash at the join.
    while (store.ends_with('/'))
        store.remove_suffix(1);
    return std::string(store) + "/store/apps/details?id=" + std::string(productId);
}

// The names must match those that the press handlers pass to open. An unknown name gives an empty
// id, which storePage refuses, so it ends in the warning and not in a wrong page.
std::string_view AppsOther::productId(std::string_view button) {
    if (button == "ButtonLink")
        return ATLASTAP_APP_ID_LINK;
    if (button == "ButtonLinkQuiz")
        return ATLASTAP_APP_ID_QUIZ;
    if (button == "ButtonLinkMap")
        return ATLASTAP_APP_ID_MAP;
    return {};
}

AppsOther::AppsOther(MenuContext context) : Control(kName), ctx_(context) {
    buildLayout();
}

// backdrop, resizeCont/layout: the bar (buttonBack, title) and the scrolled flow of the three
// link cards and the fourth box; resizeSafeAd.
void AppsOther::buildLayout() {
    setLayoutPreset(engine::LayoutPreset::FullRect);
    auto* backdrop = emplaceChild<engine::Panel>("backdrop");
    backdrop->setLayoutPreset(engine::LayoutPreset::FullRect);
    engine::StyleBox sea;
    sea.color = style::sea();
    backdrop->setStyle(sea);

    // No layout preset is set on this container here; onReady hands it to resizeSafeAd_.
    // Everything but the backdrop and the ad area goes inside it.
    resizeCont_ = emplaceChild<engine::Control>("resizeCont");
    resizeCont_->setMouseFilter(engine::MouseFilter::Ignore);
    auto* layout = resizeCont_->emplaceChild<engine::VBoxContainer>("layout");
    layout->setLayoutPreset(engine::LayoutPreset::FullRect);
    layout->setOffsets(16.0f, 16.0f, -16.0f, 0.0f);
    layout->setSeparation(16.0f);
    layout->setMouseFilter(engine::MouseFilter::Ignore);

    auto* bar = layout->emplaceChild<engine::HBoxContainer>("bar");
    bar->setSeparation(12.0f);
    bar->setMouseFilter(engine::MouseFilter::Ignore);
    auto* back = bar->emplaceChild<ButtonBack>();
    // Handlers already connected to the button are dropped before the page adds its own, so that
    // they do not run beside it on a press.
    back->button().pressed.disconnectAll();
    back->button().pressed.connect(this, [this] { _on_ButtonBack_pressed(); });
    auto* title = bar->emplaceChild<engine::Label>("title", "other apps");
    style::textStyle(*title, engine::colorFromHex("#ffffff"));
    title->setFont(ctx_.fonts.copy("resize1", 30.0f));
    title->setHorizontalSizeFlags(engine::SizeFill | engine::SizeExpand);
    title->setCustomMinimumSize({0.0f, ButtonBack::kSize});
    // As wide as the back button, so that the title stands in the middle of the page.
    auto* balance = bar->emplaceChild<engine::Control>("balance");
    balance->setCustomMinimumSize({ButtonBack::kSize, ButtonBack::kSize});
    balance->setMouseFilter(engine::MouseFilter::Ignore);

    auto* scroll = layout->emplaceChild<engine::ScrollContainer>("scroll");
    scroll->setScrollEnabled(false, true);
    scroll->setVerticalSizeFlags(engine::SizeFill | engine::SizeExpand);
    flow_ = scroll->emplaceChild<engine::FlowContainer>("flow");
    // With these gaps two cards need 2 * 238 + 12 = 488 units and three need 3 * 238 + 2 * 12 =
    // 738. A change of card size or gap shifts the widths at which the rows break, and with them
    // the width up to which the fourth box is useful.
    flow_->setSeparation(12.0f, 12.0f);
    flow_->setCentred(true);
    flow_->setMouseFilter(engine::MouseFilter::Pass);
    addLink("ButtonLink", "capitals quiz", "img/pic/icon/star.png", style::sand())
        ->pressed.connect(this, [this] { _on_ButtonLink_pressed(); });
    addLink("ButtonLinkQuiz", "flags quiz", "img/pic/icon/list.png", style::sea())
        ->pressed.connect(this, [this] { _on_ButtonLinkQuiz_pressed(); });
    addLink("ButtonLinkMap", "world map", "img/pic/icon/globe.png",
            glm::mix(style::accent(), glm::vec4(1.0f), 0.35f))
        ->pressed.connect(this, [this] { _on_ButtonLinkMap_pressed(); });
    // The box that completes two rows of two on a narrow screen: a quiet card of what is to come.
    auto* fourth = flow_->emplaceChild<engine::Panel>("box4");
    fourth->setStyle(style::cardBox(glm::vec4(1.0f, 1.0f, 1.0f, 0.35f)));
    fourth->setCustomMinimumSize(kCardSize);
    // addBadge returns the icon, not the badge, so the modulation fades the icon alone; the disc
    // gets its paleness from the colour passed in.
    addBadge(*fourth, "img/pic/icon/globe.png", glm::vec4(1.0f, 1.0f, 1.0f, 0.5f))
        .setModulate({1.0f, 1.0f, 1.0f, 0.6f});
    auto* soon = fourth->emplaceChild<engine::Label>("title", "coming soon");
    style::textStyle(*soon, glm::mix(style::text(), glm::vec4(1.0f), 0.2f));
    placeTitle(*soon);
    // Kept so that _on_flow_resized can show or hide the box.
    fourth_ = fourth;

    resizeSafeAd_ = emplaceChild<ResizeSafeAd>(ctx_.platform, ctx_.ads.provider(), ctx_.ui);
}

// A round badge in one of the game's colours with the icon in the text colour on it.
engine::TextureRect& AppsOther::addBadge(engine::Control& card, const std::string& iconPath,
                                         glm::vec4 colour) {
    auto* badge = card.emplaceChild<engine::Panel>("badge");
    engine::StyleBox round;
    round.color = colour;
    // Half the side as corner radius turns the square panel into a circle.
    round.cornerRadius = kBadge / 2.0f;
    badge->setStyle(round);
    badge->setLayoutPreset(engine::LayoutPreset::CenterTop, false);
    // Centred across the card, from 22 to 110 units below its top edge.
    badge->setOffsets(-kBadge / 2.0f, 22.0f, kBadge / 2.0f, 22.0f + kBadge);
    badge->setMouseFilter(engine::MouseFilter::Ignore);
    return style::icon(*badge, "icon", iconPath, 20.0f);
}

void AppsOther::placeTitle(engine::Label& label) {
    label.setFont(ctx_.fonts.copy("resize1", 21.0f));
    label.setLineSpacing(-4.0f);
    label.setLayoutPreset(engine::LayoutPreset::BottomWide, false);
    // On a card 196 units high the title spans 118 to 186 from the top, which leaves 8 units below
    // the badge. Changing the card height, the badge size or these offsets can make the two
    // overlap.
    label.setOffsets(10.0f, -78.0f, -10.0f, -10.0f);
}

engine::Button* AppsOther::addLink(const std::string& name, const std::string& titleKey,
                                   const std::string& iconPath, glm::vec4 badgeColour) {
    auto* card = flow_->emplaceChild<engine::Panel>("box" + name);
    card->setStyle(style::cardBox());
    card->setCustomMinimumSize(kCardSize);
    card->setMouseFilter(engine::MouseFilter::Pass);
    addBadge(*card, iconPath, badgeColour);
    auto* label = card->emplaceChild<engine::Label>("title", titleKey);
    style::textStyle(*label);
    placeTitle(*label);
    // The button comes last and fills the card, over the badge and the title, so a press anywhere
    // on the card counts. It is returned for the caller to connect.
    auto* button = card->emplaceChild<engine::Button>(name);
    button->setLayoutPreset(engine::LayoutPreset::FullRect);
    style::flatButton(*button);
    return button;
}

void AppsOther::onReady() {
    // The container is handed over before the next two calls, so that it is in place if either of
    // them acts on it at once.
    resizeSafeAd_->setResizeCont(resizeCont_);
    resizeSafeAd_->connectSignalAd();
    resizeSafeAd_->safeAreaDisplay();
    flow_->resized.connect(this, [this] { _on_flow_resized(); });
}

void AppsOther::open(std::string_view button) {
    // An id that is empty or has other characters, or a store address that is not https, comes
    // back as an empty string; that case is logged and nothing is opened.
    const std::string url = storePage(ATLASTAP_STORE_ADDRESS, productId(button));
    if (url.empty()) {
        engine::logWarn("menus", "the store page of " + std::string(button) + " is not configured");
        return;
    }
    ctx_.platform.openUrl(url);
}

void AppsOther::_on_ButtonBack_pressed() {
    // Removal is queued and not immediate, because the press being handled comes from a button
    // inside this page.
    queueFree();
}
void AppsOther::_on_ButtonLink_pressed() {
    open("ButtonLink");
}
void AppsOther::_on_ButtonLinkQuiz_pressed() {
    open("ButtonLinkQuiz");
}
void AppsOther::_on_ButtonLinkMap_pressed() {
    open("ButtonLinkMap");
}

void AppsOther::_on_flow_resized() {
    // Only the width counts, so a change of the flow's height caused by showing or hiding the box
    // gives the same answer again. A width exactly at the limit still shows it.
    fourth_->setVisible(flow_->size().x <= kFourthBoxUpTo);
}

}  // namespace game::menus
