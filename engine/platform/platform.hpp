#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/pixel_rect.hpp"
#include "engine/platform/platform_event.hpp"
#include "engine/platform/random_source.hpp"
#include "engine/platform/web_address.hpp"

namespace engine {

// The operating-system services the game uses: time, locale, window shape and safe area, the
// browser, the user-data folder, random numbers and input. The SDL backend serves a real window;
// the headless one serves tests and the driver, with a clock the caller advances.
class Platform {
  public:
    virtual ~Platform() = default;

    // Milliseconds since the platform started; on a virtual clock, what the caller advanced.
    virtual std::uint64_t ticksMs() const = 0;
    virtual bool hasVirtualClock() const = 0;
    // Only on a virtual clock; ignored otherwise.
    virtual void advanceClockMs(std::uint64_t ms) = 0;

    // "en_US" form (see normalizeLocale).
    virtual std::string systemLocale() const = 0;

    // 0 landscape, 1 portrait. On the desktop the window's shape tells it, and a request turns
    // the window to the asked shape (its sides swapped), which reports a change of size.
    virtual int orientation() const = 0;
    // A request for the orientation asked for last does nothing, so a shape the player gave the
    // window by hand stays until another orientation is asked for. Any code but 0 and 1 is
    // logged and ignored.
    void setOrientation(int code);

    virtual glm::ivec2 windowSizePixels() const = 0;
    // The part of the window not covered by notches or system bars, in window pixels.
    virtual PixelRect safeArea() const = 0;

    // Opens an https address in the system browser. Anything else is refused and logged, and so
    // is an address that does not pass the strict parse. True when handed to the browser.
    bool openUrl(std::string_view url);

    // Everything that happened since the last call, in order.
    virtual std::vector<PlatformEvent> pollEvents() = 0;
    // Text input on a device whose keyboard is drawn on the screen shows that keyboard: there it
    // is on only while a field wants it. A desktop keeps it on, so typed text reaches a screen
    // that answers by typing without a field.
    virtual bool hasScreenKeyboard() const = 0;
    virtual void startTextInput() = 0;
    virtual void stopTextInput() = 0;
    virtual bool textInputActive() const = 0;

    // Shows the frame drawn into the window; nothing without one.
    virtual void presentFrame() {}
    // Frames per second the display shows, the most worth drawing.
    virtual int refreshRate() const { return 60; }

    // The title the window (and the desktop's task list) shows.
    virtual void setWindowTitle(const std::string& title) { windowTitle_ = title; }
    const std::string& windowTitle() const { return windowTitle_; }

    // The folder of the settings file, created when first asked for.
    const std::filesystem::path& userDataDir() const;
    // The driver's choice of folder replaces the default one; created here.
    bool setUserDataDir(std::filesystem::path dir);

    RandomSource& random() { return random_; }

  protected:
    Platform();
    // Turns the window to the other shape.
    virtual void swapWindowSides() = 0;
    // Only ever given an address that passed the check.
    virtual bool openCheckedUrl(const WebAddress& address) = 0;
    virtual void onUrlRefused(std::string_view url) { (void)url; }
    // A backend's own default folder, created on first use like the standard one.
    void setDefaultUserDataDir(std::filesystem::path dir);

  private:
    std::filesystem::path userDataDir_;
    mutable bool userDataDirChecked_ = false;
    int requestedOrientation_ = -1;
    RandomSource random_;
    std::string windowTitle_;
};

}  // namespace engine
