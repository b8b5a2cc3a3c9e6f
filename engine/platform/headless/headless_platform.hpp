#pragma once

#include <string>
#include <vector>

#include "engine/platform/platform.hpp"

namespace engine {

// A platform without a window, a browser or a system clock: the caller advances time, injects
// input and sets the window's size, locale, safe area and data folder. Addresses the game asks
// to open are checked like on the desktop and recorded instead of opened. Unless given a data
// folder, it keeps its settings in a fresh temporary folder that goes with it, so that a test
// run never reads or overwrites the player's own progress.
class HeadlessPlatform : public Platform {
  public:
    explicit HeadlessPlatform(glm::ivec2 windowSize = {1280, 720});
    ~HeadlessPlatform() override;
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    std::uint64_t ticksMs() const override { return ticksMs_; }
    bool hasVirtualClock() const override { return true; }
    void advanceClockMs(std::uint64_t ms) override { ticksMs_ += ms; }

    std::string systemLocale() const override { return locale_; }
    // Taken as the system would give it ("pt-BR", "de_DE.UTF-8"), kept in the "en_US" form.
    void setSystemLocale(std::string_view name);

    int orientation() const override;

    glm::ivec2 windowSizePixels() const override { return size_; }
    // Queues a WindowResizedEvent when the size changes. The safe area follows the window
    // unless it was set.
    void setWindowSize(glm::ivec2 size);
    PixelRect safeArea() const override;
    void setSafeArea(PixelRect area);
    void clearSafeArea();

    const std::vector<std::string>& openedUrls() const { return opened_; }
    const std::vector<std::string>& refusedUrls() const { return refused_; }

    std::vector<PlatformEvent> pollEvents() override;
    void injectEvent(PlatformEvent event);
    // A desktop's: its keyboard types at all times.
    bool hasScreenKeyboard() const override { return false; }
    void startTextInput() override { textInput_ = true; }
    void stopTextInput() override { textInput_ = false; }
    bool textInputActive() const override { return textInput_; }

  protected:
    void swapWindowSides() override { setWindowSize({size_.y, size_.x}); }
    bool openCheckedUrl(const WebAddress& address) override;
    void onUrlRefused(std::string_view url) override { refused_.emplace_back(url); }

  private:
    std::filesystem::path scratchDataDir_;
    std::uint64_t ticksMs_ = 0;
    std::string locale_ = "en_US";
    glm::ivec2 size_;
    bool safeAreaSet_ = false;
    PixelRect safeArea_;
    bool textInput_ = false;
    std::vector<PlatformEvent> pending_;
    std::vector<std::string> opened_;
    std::vector<std::string> refused_;
};

}  // namespace engine
