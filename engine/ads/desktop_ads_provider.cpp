/*
 * Holds each initialization and interstitial request in a flag until poll() clears it and emits
 * its signal.
 */
#include "engine/ads/desktop_ads_provider.hpp"

namespace engine {

void DesktopAdsProvider::poll() {
    if (initPending_) {
        initPending_ = false;
        initializationComplete.emit(AdsInitReport{"ready", "desktop"});
    }
    if (closePending_) {
        closePending_ = false;
        interstitialClosed.emit();
    }
}

}  // namespace engine
