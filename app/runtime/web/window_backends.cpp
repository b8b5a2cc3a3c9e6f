/*
 * Gives a windowed run its browser backends: Runtime's constructor takes the platform, shader
 * dialect, decode thread count and any real network transport from these functions.
 */
#include "app/runtime/window_backends.hpp"

#include "app/runtime/runtime.hpp"
#include "engine/net/web/fetch_transport.hpp"
#include "engine/platform/web/web_platform.hpp"

namespace app {

std::unique_ptr<engine::Platform> makeWindowPlatform(const RuntimeOptions& options) {
    engine::WebPlatform::Options web;
    web.virtualClock = options.virtualClock;
    auto page = std::make_unique<engine::WebPlatform>(web);
    if (options.locale) page->setSystemLocaleOverride(*options.locale);
    return page;
}

engine::glsl::Dialect windowShaderDialect() { return engine::glsl::Dialect::Es300; }

// The page has one thread: pictures decode as they are first drawn.
unsigned windowDecodeThreads() { return 1; }

std::unique_ptr<engine::HttpTransport> makeNetworkTransport(bool allowLoopbackHttp) {
    engine::FetchTransport::Options net;
    // Runtime passes true only when options.wikidataBase is set.
    net.allowLoopbackHttp = allowLoopbackHttp;
    return std::make_unique<engine::FetchTransport>(net);
}

void fitWindowToDisplay(engine::Platform&, int) {}

// Zero fails the constructor's display.x > 0 test, so a first start takes its orientation from
// windowSizePixels() instead.
glm::ivec2 usableDisplaySize(const engine::Platform&) { return glm::ivec2(0); }

void resizeWindow(engine::Platform& platform, glm::ivec2 size) {
    // For a platform of another type the cast gives null and the call changes nothing.
    if (auto* page = dynamic_cast<engine::WebPlatform*>(&platform)) page->setCanvasCssSize(size);
}

}  // namespace app
