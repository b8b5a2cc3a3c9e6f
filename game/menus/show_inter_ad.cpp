/*
 * Takes the player out of a screen, by way of an interstitial when one can be shown. showAd and
 * showAdWith either raise the backdrop and start the ad, or go straight to adClosed, which the
 * provider's close signal also reaches. waiting_ is true while the ad is up, and leaving_ once the
 * exit has begun; as nothing here resets leaving_, one instance leaves at most once.
 */
#include "game/menus/show_inter_ad.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/platform/random_source.hpp"
#include "engine/ui/panel.hpp"
#include "game/menus/ads_global.hpp"
#include "game/state/global.hpp"

namespace game::menus {

ShowInterAd::ShowInterAd(AdsGlobal& ads, engine::RandomSource& random)
    : Control(kName), ads_(ads), random_(random) {
    setLayoutPreset(engine::LayoutPreset::FullRect);
    setMouseFilter(engine::MouseFilter::Ignore);
    adBack_ = emplaceChild<engine::Panel>("adBack");
    adBack_->setLayoutPreset(engine::LayoutPreset::FullRect);
    engine::StyleBox dim;
    dim.color = {0.1f, 0.12f, 0.14f, 0.85f};
    adBack_->setStyle(dim);
    adBack_->setVisible(false);
}

void ShowInterAd::onReady() {
    ads_.provider().interstitialClosed.connect(this, [this] {
        // Only the close of the interstitial this step showed moves on.
        if (waiting_)
            adClosed();
    });
}

void ShowInterAd::showAd() {
    if (waiting_ || leaving_)
        return;
    if (ads_.adsOn() && ads_.provider().isInterstitialLoaded()) {
        // The draw is made only when an ad could follow; showAdWith checks the same conditions
        // again because it can also be called directly.
        showAdWith(random_.randf());
    } else {
        adClosed();
    }
}

void ShowInterAd::showAdWith(double r) {
    if (waiting_ || leaving_)
        return;
    if (ads_.adsOn() && ads_.provider().isInterstitialLoaded() && showsInterstitial(r)) {
        // Set before the provider is called, so that a close signalled from within
        // showInterstitial still gets past the check in onReady.
        waiting_ = true;
        adBack_->setVisible(true);
        ads_.provider().showInterstitial();
        return;
    }
    adClosed();
}

void ShowInterAd::adClosed() {
    waiting_ = false;
    if (leaving_)
        return;
    leaving_ = true;
    engine::SceneTree* t = tree();
    if (!t)
        return;
    Global& global = ads_.global();
    // The name is read through the reference when the callback runs, so a sceneAdLoad changed
    // before then still counts.
    t->callAfterNextDraw(this, [t, &global] {
        if (t->hasScreen(global.sceneAdLoad)) {
            t->changeScreen(global.sceneAdLoad);
        } else {
            engine::logWarn("menus",
                            "no screen \"" + global.sceneAdLoad + "\"; back to the main menu");
            t->changeScreen("mainMenu");
        }
    });
}

}  // namespace game::menus
