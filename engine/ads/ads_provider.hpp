#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/signal.hpp"

namespace engine {

// What an ads network reports when it has started.
struct AdsInitReport {
    std::string status;  // "ready" when ads can be loaded
    std::string adapterName;
};

// An ads network: consent, a banner below the game and full-screen interstitials. Calls only
// ask; the answers come as signals, emitted from poll() on the frame loop's thread (never
// from inside the call that asked).
class AdsProvider {
  public:
    virtual ~AdsProvider() = default;

    virtual void initialize() = 0;
    // Asks the player for consent to personalised ads, in the network's own dialog.
    virtual void requestConsent() = 0;
    virtual void loadBanner() = 0;
    virtual void showBanner() = 0;
    virtual void hideBanner() = 0;
    virtual void loadInterstitial() = 0;
    // Shows a loaded interstitial; interstitialClosed follows when the player closes it. Asked
    // with nothing loaded, the provider reports it closed at once so that nobody waits.
    virtual void showInterstitial() = 0;
    virtual bool isBannerLoaded() const = 0;
    virtual bool isInterstitialLoaded() const = 0;
    // In window pixels; 0 × 0 while there is no banner.
    virtual glm::ivec2 bannerSizePixels() const = 0;

    // Delivers the reports that are due. The frame loop calls it once per frame.
    virtual void poll() = 0;

    Signal<const AdsInitReport&> initializationComplete;
    Signal<> bannerLoaded;
    Signal<> interstitialClosed;
};

}  // namespace engine
