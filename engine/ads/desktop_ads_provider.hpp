#pragma once

#include "engine/ads/ads_provider.hpp"

namespace engine {

// The desktop has no ads network: it reports itself ready and never has an ad to show, so the
// game lays out without a banner and leaves screens without an interstitial.
class DesktopAdsProvider : public AdsProvider {
  public:
    void initialize() override { initPending_ = true; }
    void requestConsent() override {}
    void loadBanner() override {}
    void showBanner() override {}
    void hideBanner() override {}
    void loadInterstitial() override {}
    void showInterstitial() override { closePending_ = true; }
    bool isBannerLoaded() const override { return false; }
    bool isInterstitialLoaded() const override { return false; }
    glm::ivec2 bannerSizePixels() const override { return {0, 0}; }
    void poll() override;

  private:
    bool initPending_ = false;
    bool closePending_ = false;
};

}  // namespace engine
