#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "engine/render/gl/glsl.hpp"

namespace engine {
class HttpTransport;
class Platform;
}  // namespace engine

namespace app {

struct RuntimeOptions;

// The backends of a run with a window, chosen by the build: an SDL window, OpenGL 3.3 and curl
// on the desktop; the page's canvas, WebGL 2 and the browser's fetch in the browser build.
std::unique_ptr<engine::Platform> makeWindowPlatform(const RuntimeOptions& options);
engine::glsl::Dialect windowShaderDialect();
// How many pictures decode at once: a few threads on the desktop, the page's one in a browser.
unsigned windowDecodeThreads();
// Real web requests; plain http is allowed to the loopback address only when asked (a test's
// own server).
std::unique_ptr<engine::HttpTransport> makeNetworkTransport(bool allowLoopbackHttp);
// The game's own window takes the shape of the stored orientation (0 landscape, 1 portrait),
// fitted to the display; a page in a browser keeps the shape the browser gives it.
void fitWindowToDisplay(engine::Platform& platform, int orientation);
// The display's usable size in pixels, where the window can tell; (0, 0) where it cannot.
glm::ivec2 usableDisplaySize(const engine::Platform& platform);
// The driver's resize: the window's size in points, or the canvas's in CSS pixels.
void resizeWindow(engine::Platform& platform, glm::ivec2 size);

}  // namespace app
