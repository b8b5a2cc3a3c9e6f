#pragma once

#include <glm/vec2.hpp>

#include "engine/core/node.hpp"
#include "engine/platform/pixel_rect.hpp"

namespace engine {
class AdsProvider;
class Control;
class Platform;
class UiRoot;
}  // namespace engine

namespace game::menus {

// Fits a screen's content container into the window's safe area and keeps a banner's height
// (plus a 20-unit gap) free below it. Every screen holds one as its child "resizeSafeAd": at
// start the screen hands it the container, then calls connectSignalAd() and safeAreaDisplay().
// It lays out again by itself when the window or the layout size changes (a turn of the
// device), so that no screen is left with a stale safe area.
class ResizeSafeAd : public engine::Node {
public:
    static constexpr const char* kName = "resizeSafeAd";
    static constexpr int kBannerGap = 20;

    struct Fit {
        glm::ivec2 position{0};
        glm::ivec2 size{0};
        bool operator==(const Fit&) const = default;
    };
    // The safe area S of a window of W pixels, in a layout of L units, cut toward zero; a safe
    // area larger than the window is cut to it.
    static Fit fitSafeArea(engine::PixelRect safe, glm::ivec2 window, glm::vec2 layout);
    // A banner height in window pixels as layout units, cut toward zero.
    static int bannerUnits(int bannerPixels, int windowHeight, float layoutHeight);

    ResizeSafeAd(const engine::Platform& platform, engine::AdsProvider& ads,
                 const engine::UiRoot& ui);

    void setResizeCont(engine::Control* container);
    engine::Control* resizeCont() const { return resizeCont_.get(); }
    int safeAreaSize() const { return safeAreaSize_; }

    void safeAreaDisplay();
    void resizeMainControl();
    void connectSignalAd();
    void bannerLoad() { resizeMainControl(); }
    bool bannerConnected() const { return connected_; }

    const char* typeName() const override { return "ResizeSafeAd"; }

protected:
    void process(double dt) override;

private:
    const engine::Platform& platform_;
    engine::AdsProvider& ads_;
    const engine::UiRoot& ui_;
    engine::NodeRef<engine::Control> resizeCont_;
    int safeAreaSize_ = 0;
    bool connected_ = false;
    bool laidOut_ = false;
    glm::ivec2 lastWindow_{0};
    glm::vec2 lastLayout_{0.0f};
};

}  // namespace game::menus
