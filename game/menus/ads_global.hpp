#pragma once

#include <memory>

#include "engine/ads/ads_provider.hpp"
#include "engine/core/signal.hpp"

namespace game {
class Global;
}

namespace game::menus {

// The one ads coordinator of the run, made at start beside Global. It owns the ads network,
// starts it, and loads a banner and an interstitial whenever ads are on and either is missing:
// when the network reports itself ready and at every start of the main menu.
class AdsGlobal {
public:
    AdsGlobal(Global& global, std::unique_ptr<engine::AdsProvider> provider);
    AdsGlobal(const AdsGlobal&) = delete;
    AdsGlobal& operator=(const AdsGlobal&) = delete;

    engine::AdsProvider& provider() { return *provider_; }
    Global& global() { return global_; }

    // The setting "ads"; anything but true counts as off.
    bool adsOn() const;

    // Listens for the network's initialization report, once for the whole run however often
    // it is asked (the main menu asks at each of its starts).
    void attachInitialization();
    bool initializationAttached() const { return initAttached_; }
    void onInitializationComplete(const engine::AdsInitReport& report);

    void loadAds();

private:
    Global& global_;
    std::unique_ptr<engine::AdsProvider> provider_;
    bool initAttached_ = false;
};

}  // namespace game::menus
