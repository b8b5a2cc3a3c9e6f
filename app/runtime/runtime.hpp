#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/signal.hpp"
#include "engine/input/gesture_event.hpp"
#include "engine/input/gesture_recogniser.hpp"
#include "engine/platform/platform_event.hpp"

namespace engine {
class Audio;
class GestureRecogniser;
class Hyphenation;
class HeadlessPlatform;
class HttpClient;
class FakeHttpTransport;
class MaterialLibrary;
class PhysicsWorld;
class RendererTextureHost;
class Platform;
class Renderer;
class ResourceCache;
class SceneTree;
class TextureCache;
class TranslationCatalogue;
class UiRoot;
class DrawList2D;
class FakeAdsProvider;
}  // namespace engine

namespace game {
class Global;
namespace map {
class CollisionShapeCache;
struct MapContext;
}  // namespace map
namespace menus {
class AdsGlobal;
class FontShelf;
struct MenuContext;
}  // namespace menus
}  // namespace game

namespace app {

// How the game is run: the game itself takes none of these; the driver sets them.
struct RuntimeOptions {
    bool window = true;            // an SDL window with OpenGL, else headless with no renderer
    bool virtualClock = false;     // time advances only by step(); always so when headless
    glm::ivec2 windowSize{540, 960};
    std::optional<std::filesystem::path> dataDir;  // replaces the user-data directory
    std::optional<std::string> locale;             // replaces the system locale
    std::optional<std::uint64_t> seed;             // fixes the random source
    bool fakeNetwork = false;                      // answer web requests from a fake
    bool fakeAds = false;                          // a scriptable ads provider, else none
    // The game's own window: shaped by the stored orientation and fitted to the display. The
    // driver keeps the exact size it is given.
    bool fitWindowToDisplay = false;
    // The encyclopedia lookup's API origin instead of the build's; set, real requests go out
    // even headless, and plain http is allowed to 127.0.0.1 (a test's own server) only.
    std::optional<std::string> wikidataBase;

    // What wikidataBase may be: any https origin, or plain http to 127.0.0.1 only, and nothing
    // but an origin (the lookup adds its own path and query).
    static bool acceptableWikidataBase(std::string_view text);
};

// Every subsystem of one run of the game and the frame loop that joins them. Each frame:
// platform events (pointer input to the controls first; what they do not take goes to the
// gesture recogniser and from there to whoever listens to `gestures`, the map), the network,
// the scene tree, then drawing and the calls waiting for a drawn frame or an idle point.
class Runtime {
public:
    explicit Runtime(const RuntimeOptions& options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // One frame of dt seconds.
    void step(double dt);
    // Draws one frame without advancing time and returns it as RGBA8, top row first.
    std::vector<std::uint8_t> captureFrame();
    // The game's own loop: frames at the display's pace until the window is closed.
    int runUntilQuit();
    bool quitRequested() const { return quit_; }

    engine::Platform& platform() { return *platform_; }
    // Null unless headless.
    engine::HeadlessPlatform* headless() { return headless_; }
    engine::ResourceCache& resources() { return *resources_; }
    engine::Renderer& renderer() { return *renderer_; }
    engine::TextureCache& textures() { return *textures_; }
    engine::MaterialLibrary& materials() { return *materials_; }
    engine::PhysicsWorld& physics() { return *physics_; }
    engine::SceneTree& tree() { return *tree_; }
    engine::UiRoot& ui() { return *ui_; }
    engine::Audio& audio() { return *audio_; }
    engine::HttpClient& http() { return *http_; }
    // Null unless the network is faked.
    engine::FakeHttpTransport* fakeHttp() { return fakeHttp_; }
    engine::TranslationCatalogue& catalogue() { return *catalogue_; }
    game::Global& global() { return *global_; }
    // The ads coordinator and its network (the scripted one when faked, else the desktop's).
    game::menus::AdsGlobal& adsGlobal() { return *adsGlobal_; }
    // Null unless ads are faked.
    engine::FakeAdsProvider* fakeAds() { return fakeAds_; }
    game::menus::FontShelf& fonts() { return *fonts_; }
    // What the menu screens and widgets take.
    game::menus::MenuContext menuContext();
    // What a screen's world map takes from the run.
    game::map::MapContext mapContext();
    // The encyclopedia lookup's API origin.
    const std::string& wikidataBase() const { return wikidataBase_; }
    bool hasWindow() const { return window_; }

    // Gestures that no control took, in window pixels.
    engine::Signal<const engine::GestureEvent&> gestures;
    // Keys and typed text that no control took, for the current screen.
    engine::Signal<const engine::KeyEvent&> keys;
    engine::Signal<const engine::TextInputEvent&> texts;
    // The distances by which the gesture recogniser tells a tap from a drag.
    const engine::GestureRecogniser::Thresholds& gestureThresholds() const {
        return recogniser_->thresholds();
    }

    // Feeds one event as if the platform had sent it (the driver's input).
    void handleEvent(const engine::PlatformEvent& event);

private:
    void resize(glm::ivec2 pixels);

    bool window_ = true;
    bool quit_ = false;
    std::string wikidataBase_;
    bool captureNext_ = false;
    std::vector<std::uint8_t> captured_;
    std::unique_ptr<engine::Platform> platform_;
    engine::HeadlessPlatform* headless_ = nullptr;
    std::unique_ptr<engine::ResourceCache> resources_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<engine::TextureCache> textures_;
    std::unique_ptr<engine::MaterialLibrary> materials_;
    std::unique_ptr<engine::PhysicsWorld> physics_;
    // Collision shapes by mesh, built once per run and shared by every map screen.
    std::unique_ptr<game::map::CollisionShapeCache> collisionShapes_;
    std::unique_ptr<engine::SceneTree> tree_;
    // The UI's textures live on the renderer through this host, which must outlive the UI.
    std::unique_ptr<engine::RendererTextureHost> textureHost_;
    std::unique_ptr<engine::UiRoot> ui_;
    std::unique_ptr<engine::GestureRecogniser> recogniser_;
    std::unique_ptr<engine::Audio> audio_;
    engine::FakeHttpTransport* fakeHttp_ = nullptr;
    std::unique_ptr<engine::HttpClient> http_;
    std::unique_ptr<engine::TranslationCatalogue> catalogue_;
    std::unique_ptr<engine::Hyphenation> hyphenation_;
    std::unique_ptr<game::Global> global_;
    engine::FakeAdsProvider* fakeAds_ = nullptr;
    std::unique_ptr<game::menus::AdsGlobal> adsGlobal_;
    std::unique_ptr<game::menus::FontShelf> fonts_;
    std::unique_ptr<engine::DrawList2D> canvas_;
};

}  // namespace app
