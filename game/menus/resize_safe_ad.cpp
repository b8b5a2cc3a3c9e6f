/*
 * Turns pixel measures of the window into layout units and sizes one container from them.
 * safeAreaDisplay() places the container in the safe area and stores the full height;
 * resizeMainControl() then takes the banner off that height, and runs alone when a banner loads.
 * process() compares the window and layout sizes with those of the last pass and repeats the whole
 * pass when either differs.
 */
#include "game/menus/resize_safe_ad.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ads/ads_provider.hpp"
#include "engine/platform/platform.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/ui_root.hpp"

namespace game::menus {
namespace {

// The straight line from [0, from] to [0, to], cut toward zero.
int remapCut(double value, double from, double to) {
    // A window without size gives 0 instead of a division by zero.
    if (from <= 0.0)
        return 0;
    return static_cast<int>(std::trunc(value / from * to));
}

}  // namespace

ResizeSafeAd::Fit ResizeSafeAd::fitSafeArea(engine::PixelRect safe, glm::ivec2 window,
                                            glm::vec2 layout) {
    Fit fit;
    fit.position.x = remapCut(safe.position.x, window.x, layout.x);
    fit.position.y = remapCut(safe.position.y, window.y, layout.y);
    fit.size.x = remapCut(std::min(safe.size.x, window.x), window.x, layout.x);
    fit.size.y = remapCut(std::min(safe.size.y, window.y), window.y, layout.y);
    return fit;
}

int ResizeSafeAd::bannerUnits(int bannerPixels, int windowHeight, float layoutHeight) {
    return remapCut(bannerPixels, windowHeight, layoutHeight);
}

ResizeSafeAd::ResizeSafeAd(const engine::Platform& platform, engine::AdsProvider& ads,
                           const engine::UiRoot& ui)
    : Node(kName), platform_(platform), ads_(ads), ui_(ui) {
    setProcessing(true);
}

void ResizeSafeAd::setResizeCont(engine::Control* container) {
    resizeCont_ = container;
    // Position and size below are absolute in the screen: the container hangs from its
    // parent's top-left corner.
    if (container)
        container->setAnchors(0.0f, 0.0f, 0.0f, 0.0f);
}

void ResizeSafeAd::safeAreaDisplay() {
    engine::Control* cont = resizeCont_.get();
    if (!cont)
        return;
    // process() compares against these two, and stays idle until a first pass with a container has
    // set laidOut_.
    lastWindow_ = platform_.windowSizePixels();
    lastLayout_ = ui_.layoutSize();
    laidOut_ = true;
    const Fit fit = fitSafeArea(platform_.safeArea(), lastWindow_, lastLayout_);
    cont->setPosition(glm::vec2(fit.position));
    cont->setSize(glm::vec2(fit.size));
    safeAreaSize_ = fit.size.y;
    resizeMainControl();
}

void ResizeSafeAd::resizeMainControl() {
    engine::Control* cont = resizeCont_.get();
    if (!cont)
        return;
    const int banner =
        bannerUnits(ads_.bannerSizePixels().y, platform_.windowSizePixels().y, ui_.layoutSize().y);
    // Counts from the stored safe height, not the container's present one, so that repeated banner
    // loads don't shrink it further. Safe height 1200, a 100-pixel banner in a 2400-pixel window
    // and 1280 layout units: the banner is 53 units and the height 1200 - 20 - 53 = 1127. The gap
    // comes off even when the banner's height is 0.
    const float height = static_cast<float>(std::max(0, safeAreaSize_ - kBannerGap - banner));
    cont->setSize({cont->size().x, height});
}

void ResizeSafeAd::connectSignalAd() {
    if (connected_)
        return;
    // Set once, so that a second call doesn't connect another handler.
    connected_ = true;
    ads_.bannerLoaded.connect(this, [this] { bannerLoad(); });
}

void ResizeSafeAd::process(double dt) {
    (void)dt;
    if (!laidOut_)
        return;
    if (platform_.windowSizePixels() != lastWindow_ || ui_.layoutSize() != lastLayout_) {
        safeAreaDisplay();
    }
}

}  // namespace game::menus
