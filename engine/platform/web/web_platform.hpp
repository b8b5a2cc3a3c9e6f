#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/platform.hpp"

struct EmscriptenTouchEvent;
struct EmscriptenMouseEvent;
struct EmscriptenWheelEvent;
struct EmscriptenKeyboardEvent;
struct EmscriptenFocusEvent;

namespace engine {

// The browser platform: the page's canvas with a WebGL 2 context, its touch, mouse, wheel and
// key events, the browser's clock, language and safe area, and window.open for web addresses.
// The canvas is drawn at the device's pixel ratio; every position the game sees is in canvas
// pixels. The settings live in a folder of the page's file system that is kept in IndexedDB
// (see atlastap_web.js).
class WebPlatform : public Platform {
  public:
    struct Options {
        // The CSS selector of the canvas.
        std::string canvas = "#canvas";
        bool virtualClock = false;
    };

    explicit WebPlatform(const Options& options);
    ~WebPlatform() override;
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    std::uint64_t ticksMs() const override;
    bool hasVirtualClock() const override { return virtualClock_; }
    void advanceClockMs(std::uint64_t ms) override;

    std::string systemLocale() const override;
    // Reported instead of the browser's language (the driver's --locale); empty to clear.
    void setSystemLocaleOverride(std::string_view name);

    int orientation() const override;
    glm::ivec2 windowSizePixels() const override { return sizePixels_; }
    PixelRect safeArea() const override;

    std::vector<PlatformEvent> pollEvents() override;
    // A phone's or tablet's keyboard is drawn on the screen: a browser with touch and no fine
    // pointer has one.
    bool hasScreenKeyboard() const override { return screenKeyboard_; }
    void startTextInput() override;
    void stopTextInput() override;
    bool textInputActive() const override { return textInput_; }

    // Gives the canvas a size of its own in CSS pixels instead of the page's (the driver's
    // resize); the size follows at the next poll.
    void setCanvasCssSize(glm::ivec2 size);

    // The addresses handed to the browser, in order (the driver reports them).
    const std::vector<std::string>& openedUrls() const { return opened_; }

  protected:
    // A page cannot turn the phone: the browser keeps the shape it has.
    void swapWindowSides() override {}
    bool openCheckedUrl(const WebAddress& address) override;

  private:
    static int onTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static int onMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static int onWheel(int type, const EmscriptenWheelEvent* event, void* self);
    static int onKey(int type, const EmscriptenKeyboardEvent* event, void* self);
    static int onBlur(int type, const EmscriptenFocusEvent* event, void* self);
    // The canvas's pixel size follows its CSS size and the pixel ratio; true when it changed.
    bool refreshSize();
    glm::vec2 toPixels(long cssX, long cssY) const;
    int fingerFor(long id, bool allocate);
    void cancelAll();
    void push(PointerEvent::Kind kind, int finger, glm::vec2 position, bool fromMouse);

    static constexpr int kMaxFingers = 10;
    std::string canvas_;
    // An EMSCRIPTEN_WEBGL_CONTEXT_HANDLE.
    std::intptr_t context_ = 0;
    bool virtualClock_;
    std::uint64_t virtualTicksMs_ = 0;
    double startMs_ = 0.0;
    std::string localeOverride_;
    glm::ivec2 sizePixels_{1, 1};
    double pixelRatio_ = 1.0;
    bool screenKeyboard_ = false;
    bool textInput_ = false;
    bool mouseDown_ = false;
    glm::vec2 mousePosition_{0.0f};
    std::array<std::optional<long>, kMaxFingers> fingers_{};
    std::array<glm::vec2, kMaxFingers> fingerPositions_{};
    std::vector<PlatformEvent> pending_;
    std::vector<std::string> opened_;
};

}  // namespace engine
