/*
 * Starts the ad network on construction and loads what is missing once the network reports ready
 * or loadAds is called directly. The report reaches this object only after attachInitialization.
 */
#include "game/menus/ads_global.hpp"

#include "engine/core/log.hpp"
#include "game/state/global.hpp"

namespace game::menus {

AdsGlobal::AdsGlobal(Global& global, std::unique_ptr<engine::AdsProvider> provider)
    : global_(global), provider_(std::move(provider)) {
    provider_->initialize();
}

bool AdsGlobal::adsOn() const {
    const auto& ads = global_.get_setting("settings", "ads");
    return ads.is_boolean() && ads.get<bool>();
}

void AdsGlobal::attachInitialization() {
    if (initAttached_)
        return;
    initAttached_ = true;
    // The handler may hold a bare this: provider_ is a member, so the signal does not outlive the
    // object.
    provider_->initializationComplete.connect(
        [this](const engine::AdsInitReport& report) { onInitializationComplete(report); });
}

void AdsGlobal::onInitializationComplete(const engine::AdsInitReport& report) {
    if (report.status != "ready") {
        engine::logInfo("ads", "network not ready (" + report.status + "), nothing loaded");
        return;
    }
    loadAds();
}

void AdsGlobal::loadAds() {
    // The setting is read at each call, so a change takes effect at the next load.
    if (!adsOn())
        return;
    if (!provider_->isBannerLoaded())
        provider_->loadBanner();
    if (!provider_->isInterstitialLoaded())
        provider_->loadInterstitial();
}

}  // namespace game::menus
