#pragma once

#include <memory>
#include <optional>

#include "engine/platform/browser_launcher.hpp"
#include "engine/platform/platform.hpp"
#include "engine/platform/sdl/sdl_event_translator.hpp"
#include "engine/platform/sdl/sdl_window.hpp"

namespace engine {

// The desktop platform: an SDL window with an OpenGL context, the system's clock and locale
// (or a virtual clock stepped by the caller, as the driver's window mode does), and xdg-open
// for web addresses.
class SdlPlatform : public Platform {
  public:
    struct Options {
        SdlWindow::Options window;
        bool virtualClock = false;
    };

    explicit SdlPlatform(const Options& options);

    std::uint64_t ticksMs() const override;
    bool hasVirtualClock() const override { return virtualClock_; }
    void advanceClockMs(std::uint64_t ms) override;

    std::string systemLocale() const override;
    // Reported instead of the system's own locale (the driver's --locale); empty to clear.
    void setSystemLocaleOverride(std::string_view name);

    int orientation() const override;

    glm::ivec2 windowSizePixels() const override { return window_.sizePixels(); }
    // A desktop window has no notch: the whole window, unless the driver imitates a phone's.
    PixelRect safeArea() const override;
    void setSafeAreaOverride(std::optional<PixelRect> area) { safeAreaOverride_ = area; }


    std::vector<PlatformEvent> pollEvents() override;
    bool hasScreenKeyboard() const override;
    void startTextInput() override;
    void stopTextInput() override;
    bool textInputActive() const override;

    void presentFrame() override { window_.swap(); }
    int refreshRate() const override { return window_.refreshRate(); }
    void setWindowTitle(const std::string& title) override;

    SdlWindow& window() { return window_; }
    const SdlWindow& window() const { return window_; }
    // Gives the window the shape of the orientation at its present size, no larger than the
    // display allows (fitWindowSize), centred on its display.
    void shapeWindow(int orientation);

  protected:
    void swapWindowSides() override;
    bool openCheckedUrl(const WebAddress& address) override {
        return browser_.launch(address.text);
    }

  private:
    void refreshMetrics();

    SdlWindow window_;
    SdlEventTranslator translator_;
    BrowserLauncher browser_;
    std::optional<PixelRect> safeAreaOverride_;
    bool virtualClock_;
    std::uint64_t virtualTicksMs_ = 0;
    std::uint64_t startTicksMs_ = 0;
    std::string localeOverride_;
};

}  // namespace engine
