/*
 * Builds the end-of-level screen in the constructor, then in onReady fills it from the results the
 * level left in ctx_.global. A press on a button starts a ripple at once, and the action follows a
 * moment later, picked by the button's name. The actions all end in showInterAd_->showAd(), so
 * what differs between them is what they write to Global first. Node names, the tag kButPickScore
 * and the order of a button's children tie the layout code to the code that looks those nodes up
 * later.
 */
#include "game/menus/end_level.hpp"

#include <cmath>

#include "engine/core/scene_tree.hpp"
#include "engine/core/tween.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/material_library.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/center_container.hpp"
#include "engine/ui/grid_container.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/menus/ads_global.hpp"
#include "game/menus/continents.hpp"
#include "game/menus/font_shelf.hpp"
#include "game/menus/menu_style.hpp"
#include "game/menus/menu_text.hpp"
#include "game/menus/press_ripple.hpp"
#include "game/menus/resize_safe_ad.hpp"
#include "game/menus/score_points.hpp"
#include "game/menus/show_inter_ad.hpp"
#include "game/state/global.hpp"
#include "game/state/review_book.hpp"

namespace game::menus {
namespace {

// Delay handed to callLater between a press and its action, which lets the ripple show before the
// ad step takes over.
constexpr double kActAfter = 0.1;
constexpr float kButtonHeight = 60.0f;
// Given to the primary button's label, then compared against and put back in pressButShader, so
// the uses have to share one value.
constexpr const char* kLightLabel = "#ffffff";

}  // namespace

EndLevel::EndLevel(MenuContext context) : Control(kName), ctx_(context) {
    buildLayout();
}

// background, resizeCont/layout: mainTitle, levelLine, main (centring scorePoints), buttons with
// ButtonTryAgain, ButtonReview and ButtonBack (each: picture, text); resizeSafeAd, the ripple
// tween and showInterAd over everything.
void EndLevel::buildLayout() {
    auto* layout = &style::screenFrame(*this, resizeCont_, 24.0f, 16.0f);

    mainTitle_ = layout->emplaceChild<engine::Label>("mainTitle");
    style::textStyle(*mainTitle_, engine::colorFromHex("#ffffff"));
    // The title, the level line and the buttons all ask for "resize1" at different sizes (38, 24
    // and 26), so each takes its own copy; on the shared font the last size set would apply to
    // them all.
    mainTitle_->setFont(ctx_.fonts.copy("resize1", 38.0f));
    mainTitle_->setShadow({0.0f, 0.0f, 0.0f, 0.18f}, {0.0f, 2.0f});
    levelLine_ = layout->emplaceChild<engine::Label>("levelLine");
    // initNodes joins this text from parts already translated, so the label must not look the
    // whole up as a key.
    levelLine_->setTranslate(false);
    style::textStyle(*levelLine_, engine::colorFromHex("#ffffff"));
    levelLine_->setFont(ctx_.fonts.copy("resize1", 24.0f));

    // The card above the buttons when the screen stands, beside them when it lies.
    body_ = layout->emplaceChild<engine::GridContainer>("body", 1);
    body_->setVerticalSizeFlags(engine::SizeFill | engine::SizeExpand);
    body_->setSeparation(24.0f, 16.0f);
    body_->setMouseFilter(engine::MouseFilter::Ignore);
    auto* main = body_->emplaceChild<engine::CenterContainer>("main");
    main->setVerticalSizeFlags(engine::SizeFill | engine::SizeExpand);
    main->setHorizontalSizeFlags(engine::SizeFill | engine::SizeExpand);
    main->setMouseFilter(engine::MouseFilter::Ignore);
    scorePoints_ = main->emplaceChild<ScorePoints>(ctx_.fonts);

    auto* buttons = body_->emplaceChild<engine::VBoxContainer>("buttons");
    buttons->setSeparation(12.0f);
    buttons->setHorizontalSizeFlags(engine::SizeFill | engine::SizeExpand);
    // Suits the single column the grid starts with; the resized handler in onReady swaps it when
    // the width exceeds the height.
    buttons->setVerticalSizeFlags(engine::SizeShrinkEnd);
    buttons->setMouseFilter(engine::MouseFilter::Ignore);
    // These names are matched as strings in _on_ButtonSimpe_pressed, and initNodes finds
    // "buttons/ButtonReview" by path, so a rename has to be made there too.
    addButton(*buttons, "ButtonTryAgain", "try again", true);
    addButton(*buttons, "ButtonReview", "review mistakes", false);
    addButton(*buttons, "ButtonBack", "back", false);

    resizeSafeAd_ = emplaceChild<ResizeSafeAd>(ctx_.platform, ctx_.ads.provider(), ctx_.ui);
    tween_ = emplaceChild<engine::Tween>("TweenRipple");
    showInterAd_ = emplaceChild<ShowInterAd>(ctx_.ads, ctx_.platform.random());
}

// The picture must be added before the label, because pressButShader draws the ripple on child(0)
// and finds the label by the name "text". The tag is what lets connectButt find the button.
engine::Button* EndLevel::addButton(engine::Control& parent, const std::string& name,
                                    const std::string& text, bool primary) {
    auto* button = parent.emplaceChild<engine::Button>(name);
    button->setCustomMinimumSize({0.0f, kButtonHeight});
    style::flatButton(*button);
    button->addTag(kButPickScore);
    auto* picture = button->emplaceChild<engine::Panel>("picture");
    picture->setLayoutPreset(engine::LayoutPreset::FullRect);
    picture->setStyle(style::cardBox(primary ? style::accent() : style::card()));
    // The picture covers the whole button, so it has to let the press through to the button
    // beneath.
    picture->setMouseFilter(engine::MouseFilter::Ignore);
    auto* label = button->emplaceChild<engine::Label>("text", text);
    style::textStyle(*label, primary ? engine::colorFromHex(kLightLabel) : style::text());
    label->setFont(ctx_.fonts.copy("resize1", 26.0f));
    label->setLayoutPreset(engine::LayoutPreset::FullRect);
    label->setOffsets(12.0f, 0.0f, -12.0f, 0.0f);
    return button;
}

void EndLevel::onReady() {
    initNodes();
    connectButt();
    nameMainTitle();
    resizeSafeAd_->setResizeCont(resizeCont_);
    resizeSafeAd_->connectSignalAd();
    resizeSafeAd_->safeAreaDisplay();
    resized.connect(this, [this] {
        // A frame of 800 by 600 gets two columns, one of 600 by 800 gets one, and so does a
        // square.
        body_->setColumns(size().x > size().y ? 2 : 1);
        auto* buttons = body_->getNodeAs<engine::Control>("buttons");
        buttons->setVerticalSizeFlags(size().x > size().y ? engine::SizeShrinkCenter
                                                          : engine::SizeShrinkEnd);
    });
}

// Copies the results into the labels. Nothing here writes to Global, but it relies on levelMissed,
// reviewCountries and the level's key still being those of the level just played.
void EndLevel::initNodes() {
    Global& g = ctx_.global;
    scorePoints_->labNewHighScore().setVisible(g.submitScore);
    scorePoints_->showNewBestTime(g.newBestTime);
    // With nothing missed the button is hidden, so a review is not started from here with an empty
    // list.
    body_->getNodeAs<engine::Control>("buttons/ButtonReview")->setVisible(!g.levelMissed.empty());
    // Halves round away from zero, so 87.5 shows as "88 %". The stars below are worked out from
    // the unrounded score: 89.6 reads as 90, yet starsFor gets 89.6.
    const long long score = std::llround(g.levelScore);
    scorePoints_->scoreLabel().setText(std::to_string(score) + " %");
    scorePoints_->tameLabel().setText(ctx_.ui.translate("time") + "  " +
                                      text::calcTime(g.levelTime));
    scorePoints_->showStars(ScorePoints::starsFor(g.levelScore));
    scorePoints_->mistakesLabel().setText(ctx_.ui.translate("mistakes") + "  " +
                                          std::to_string(g.levelMistakes));

    // The level key is the mode's stem and "easy", "hard" or "review".
    std::string stem = g.levelName;
    // Stays empty when the key has none of the three endings; stem is then the whole key and the
    // level line names no difficulty.
    std::string kind;
    for (const char* k : {"easy", "hard", "review"}) {
        const std::string_view suffix(k);
        // The strict comparison leaves a key that is nothing but "hard" whole instead of cutting
        // it to an empty stem. A key "abchard" splits into "abc" and "hard".
        if (stem.size() > suffix.size() && stem.ends_with(suffix)) {
            stem.resize(stem.size() - suffix.size());
            kind = k;
            break;
        }
    }
    // A filled list marks the level as a review: _on_ButtonReview_pressed fills it and
    // _on_ButtonBack_pressed empties it.
    const bool review = !g.reviewCountries.empty();
    std::string level;
    if (const auto c = continentByKey(g.ContinentSelect))
        level = text::firstLetterCase(ctx_.ui.translate(std::string(c->titleKey)));
    // A review is named as such even when the key ends in "easy" or "hard".
    const std::string how = review ? "review mistakes" : kind;
    // The dot goes in only between two parts, so a ContinentSelect outside the table leaves the
    // difficulty standing alone without a leading separator.
    if (!how.empty())
        level += (level.empty() ? "" : " \u00b7 ") + text::firstLetterCase(ctx_.ui.translate(how));
    levelLine_->setText(level);

    std::string detail;
    if (review) {
        // Looked up by the stem, without the difficulty ending, so the easy and hard forms of a
        // mode lead to the same count.
        const std::size_t left = ReviewBook(g).waiting(g.ContinentSelect, stem).size();
        detail = left == 0 ? ctx_.ui.translate("nothing left to review")
                           : ctx_.ui.translate("left to review") + "  " + std::to_string(left);
    } else if (g.levelPreviousBest > 0.0) {
        detail = ctx_.ui.translate("previous best") + "  " +
                 std::to_string(std::llround(g.levelPreviousBest)) + " %";
    }
    // Also called with an empty text, when a plain level has no previous best above zero.
    scorePoints_->showDetail(detail);
}

// The mode's name as the mode menu writes it on the mode's button.
void EndLevel::nameMainTitle() {
    mainTitle_->setText(text::firstLetterCase(ctx_.ui.translate(ctx_.global.levelNameStr)));
}

// Searches the tree by tag, so it has to wait for onReady. One handler serves every button, which
// is why the button itself is passed along.
void EndLevel::connectButt() {
    for (engine::Node* n : tree()->nodesWithTag(kButPickScore)) {
        if (auto* b = dynamic_cast<engine::Button*>(n)) {
            b->pressed.connect(this, [this, b] { _on_ButtonSimpe_pressed(b); });
        }
    }
}

// Starts the ripple at the pointer on the button's first child and hands the radius from start()
// to shrinkAndRemove(), so both halves work with the same circle. A button without a Control as
// first child gets no effect, but its action still follows.
void EndLevel::pressButShader(engine::Button& but) {
    if (but.childCount() == 0)
        return;
    auto* carrier = dynamic_cast<engine::Control*>(but.child(0));
    if (!carrier)
        return;
    auto material = ctx_.materials.get(ripple::kMaterialPath);
    const float radius = ripple::start(*tween_, *carrier, material, ctx_.ui.pointerPosition(),
                                       ripple::kGrowMenu, engine::colorFromHex(kFill));
    ripple::shrinkAndRemove(*tween_, *carrier, material, radius);

    // The fill is near white: a white label on the green button would vanish under it, so it
    // takes the text colour, which reads on the green and on the fill, until the fill is gone.
    auto* label = but.getNodeAs<engine::Label>("text");
    // Leaves the other buttons alone, whose labels have the text colour already. A second press
    // during the ripple also stops here, and the callback already waiting restores the light
    // colour.
    if (!label || label->fontColor() != engine::colorFromHex(kLightLabel))
        return;
    label->setFontColor(style::text());
    // The screen may be gone by the time this fires, so the label is reached through a NodeRef and
    // skipped if it no longer exists.
    tween_->interpolateCallback(label, ripple::kShrinkAt,
                                [ref = engine::NodeRef<engine::Label>(label)] {
                                    if (engine::Label* l = ref.get())
                                        l->setFontColor(engine::colorFromHex(kLightLabel));
                                });
    tween_->start();
}

void EndLevel::_on_ButtonSimpe_pressed(engine::Button* b) {
    pressButShader(*b);
    // The name is copied into the callback, so the choice does not read the button again after the
    // delay. Any other name does nothing.
    tree()->callLater(b, kActAfter, [this, name = b->name()] {
        if (name == "ButtonTryAgain") {
            _on_ButtonTryAgain_pressed();
        } else if (name == "ButtonReview") {
            _on_ButtonReview_pressed();
        } else if (name == "ButtonBack") {
            _on_ButtonBack_pressed();
        }
    });
}

// Changes nothing in Global, so the ad step finds the level's settings, including a review list,
// as they were.
void EndLevel::_on_ButtonTryAgain_pressed() {
    showInterAd_->showAd();
}

// The missed countries, in the mode just played: the interstitial step goes back to its screen.
void EndLevel::_on_ButtonReview_pressed() {
    Global& g = ctx_.global;
    g.reviewCountries = g.levelMissed;
    // Counted after the copy above, so the level is as long as the new list: three missed
    // countries give 3.
    g.levelDiff = static_cast<int>(g.reviewCountries.size());
    showInterAd_->showAd();
}

// Both writes come before showAd(). A review list left filled would make initNodes treat a later
// ordinary level as a review.
void EndLevel::_on_ButtonBack_pressed() {
    ctx_.global.reviewCountries.clear();
    ctx_.global.sceneAdLoad = "mainMenu";
    showInterAd_->showAd();
}

}  // namespace game::menus
