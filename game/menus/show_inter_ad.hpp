#pragma once

#include "engine/ui/control.hpp"

namespace engine {
class Panel;
class RandomSource;
}  // namespace engine

namespace game::menus {

class AdsGlobal;

// The interstitial step through which a screen is left: with ads on and an interstitial
// loaded, four exits in five (a draw above 0.2) show it over the backdrop `adBack` and go on
// when it is closed; otherwise they go on at once. Going on opens the screen named by
// Global.sceneAdLoad after the next drawn frame.
class ShowInterAd : public engine::Control {
public:
    static constexpr const char* kName = "showInterAd";
    static constexpr double kSkipAtOrBelow = 0.2;

    ShowInterAd(AdsGlobal& ads, engine::RandomSource& random);

    // A draw of r shows the loaded interstitial when r > 0.2.
    static bool showsInterstitial(double r) { return r > kSkipAtOrBelow; }

    void showAd();
    // The same with a given draw instead of a random one.
    void showAdWith(double r);
    void adClosed();
    bool waitingForClose() const { return waiting_; }
    engine::Panel& adBack() const { return *adBack_; }

    const char* typeName() const override { return "ShowInterAd"; }

protected:
    void onReady() override;

private:
    AdsGlobal& ads_;
    engine::RandomSource& random_;
    engine::Panel* adBack_ = nullptr;
    bool waiting_ = false;
    bool leaving_ = false;
};

}  // namespace game::menus
