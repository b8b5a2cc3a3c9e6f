/*
 * Every request is logged in calls_, and those that need an answer also raise a flag. The finish
 * methods and closeInterstitial() consume such a flag, update the loaded state and emit the signal
 * if there is one. In automatic mode poll() calls them itself; by hand the script does.
 */
#include "engine/ads/fake_ads_provider.hpp"

#include <algorithm>

namespace engine {

void FakeAdsProvider::initialize() {
    calls_.push_back("initialize");
    initPending_ = true;
}

void FakeAdsProvider::requestConsent() {
    calls_.push_back("requestConsent");
}

void FakeAdsProvider::loadBanner() {
    calls_.push_back("loadBanner");
    bannerPending_ = true;
}

void FakeAdsProvider::showBanner() {
    calls_.push_back("showBanner");
    bannerVisible_ = true;
}

void FakeAdsProvider::hideBanner() {
    calls_.push_back("hideBanner");
    bannerVisible_ = false;
}

void FakeAdsProvider::loadInterstitial() {
    calls_.push_back("loadInterstitial");
    interstitialPending_ = true;
}

// Without a loaded interstitial the next poll() still emits interstitialClosed, in manual mode
// too, so a caller waiting for the close goes on.
void FakeAdsProvider::showInterstitial() {
    calls_.push_back("showInterstitial");
    if (interstitialLoaded_)
        interstitialShowing_ = true;
    else
        closeWithoutAd_ = true;
}

// The size depends on loading alone: a loaded but hidden banner still reports its size.
glm::ivec2 FakeAdsProvider::bannerSizePixels() const {
    return bannerLoaded_ ? options_.bannerSize : glm::ivec2(0);
}

bool FakeAdsProvider::finishInitialization(const std::string& status, const std::string& adapter) {
    if (!initPending_)
        return false;
    initPending_ = false;
    initializationComplete.emit(AdsInitReport{status, adapter});
    return true;
}

bool FakeAdsProvider::finishBannerLoad() {
    if (!bannerPending_)
        return false;
    bannerPending_ = false;
    bannerLoaded_ = true;
    bannerLoaded.emit();
    return true;
}

bool FakeAdsProvider::finishInterstitialLoad() {
    if (!interstitialPending_)
        return false;
    interstitialPending_ = false;
    interstitialLoaded_ = true;
    return true;
}

bool FakeAdsProvider::closeInterstitial() {
    if (!interstitialShowing_)
        return false;
    interstitialShowing_ = false;
    // An interstitial is shown once; the next one must be loaded again.
    interstitialLoaded_ = false;
    // Emitted after both flags are cleared, so a handler that asks at once for the next
    // interstitial starts from a clean state.
    interstitialClosed.emit();
    return true;
}

void FakeAdsProvider::poll() {
    if (closeWithoutAd_) {
        closeWithoutAd_ = false;
        interstitialClosed.emit();
    }
    if (!options_.automatic)
        return;
    // Initialization goes first, so a banner requested by its handler arrives within this same
    // poll().
    finishInitialization(options_.initStatus, "fake");
    finishBannerLoad();
    finishInterstitialLoad();
    closeInterstitial();
}

int FakeAdsProvider::count(const std::string& call) const {
    return static_cast<int>(std::count(calls_.begin(), calls_.end(), call));
}

}  // namespace engine
