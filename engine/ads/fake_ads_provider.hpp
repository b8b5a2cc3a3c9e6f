#pragma once

#include <string>
#include <vector>

#include "engine/ads/ads_provider.hpp"

namespace engine {

// An ads network that tests and the driver script. Every call is recorded by name. By hand,
// the script decides when initialization ends, when a requested banner or interstitial
// arrives and when the player closes an interstitial; with `automatic`, each of those happens
// on the next poll().
class FakeAdsProvider : public AdsProvider {
  public:
    struct Options {
        bool automatic = false;
        std::string initStatus = "ready";
        glm::ivec2 bannerSize{320, 50};
    };

    FakeAdsProvider() = default;
    explicit FakeAdsProvider(Options options) : options_(std::move(options)) {}

    void initialize() override;
    void requestConsent() override;
    void loadBanner() override;
    void showBanner() override;
    void hideBanner() override;
    void loadInterstitial() override;
    void showInterstitial() override;
    bool isBannerLoaded() const override { return bannerLoaded_; }
    bool isInterstitialLoaded() const override { return interstitialLoaded_; }
    glm::ivec2 bannerSizePixels() const override;
    void poll() override;

    // The script; each returns false (and does nothing) when there is nothing to finish.
    bool finishInitialization(const std::string& status = "ready",
                              const std::string& adapter = "fake");
    bool finishBannerLoad();
    bool finishInterstitialLoad();
    bool closeInterstitial();
    void setBannerSize(glm::ivec2 size) { options_.bannerSize = size; }

    const std::vector<std::string>& calls() const { return calls_; }
    int count(const std::string& call) const;
    bool bannerVisible() const { return bannerVisible_ && bannerLoaded_; }
    bool interstitialShowing() const { return interstitialShowing_; }

  private:
    Options options_;
    std::vector<std::string> calls_;
    bool initPending_ = false;
    bool bannerPending_ = false;
    bool bannerLoaded_ = false;
    bool bannerVisible_ = false;
    bool interstitialPending_ = false;
    bool interstitialLoaded_ = false;
    bool interstitialShowing_ = false;
    bool closeWithoutAd_ = false;
};

}  // namespace engine
