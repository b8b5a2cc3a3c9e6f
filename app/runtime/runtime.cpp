#include "app/runtime/runtime.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <variant>

#include "app/runtime/window_backends.hpp"
#include "engine/ads/desktop_ads_provider.hpp"
#include "engine/ads/fake_ads_provider.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/gesture_recogniser.hpp"
#include "engine/io/resource_cache.hpp"
#include "engine/io/resource_root.hpp"
#include "engine/io/translation_catalogue.hpp"
#include "engine/net/fake_http_transport.hpp"
#include "engine/net/http_client.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/platform/headless/headless_platform.hpp"
#include "engine/platform/web_address.hpp"
#include "engine/render/camera_3d.hpp"
#include "engine/render/draw_list_2d.hpp"
#include "engine/render/gl/gl_renderer.hpp"
#include "engine/render/material_library.hpp"
#include "engine/render/null/null_renderer.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/text/font.hpp"
#include "engine/text/font_face.hpp"
#include "engine/text/hyphenation.hpp"
#include "engine/ui/renderer_texture_host.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/explore/wiki_lookup.hpp"
#include "game/map/collision_shape_cache.hpp"
#include "game/map/continent_base.hpp"
#include "game/menus/ads_global.hpp"
#include "game/menus/font_shelf.hpp"
#include "game/menus/main_menu.hpp"
#include "game/menus/menu_context.hpp"
#include "game/state/country_data.hpp"
#include "game/state/global.hpp"
#include "game/state/settings_passphrase.hpp"

namespace app {

namespace {

// The UI's font; it carries the CJK glyphs of the catalogues too. A game without it cannot
// show a word, so its absence stops the start like any missing resource.
std::shared_ptr<engine::Font> loadDefaultFont(engine::ResourceCache& resources) {
    constexpr const char* kPath = "Fonts/resize1.ttf";
    const auto bytes = resources.fontBytes(kPath);
    auto face = engine::FontFace::fromBytes(
        std::vector<std::uint8_t>(bytes->begin(), bytes->end()), kPath);
    if (!face) throw std::runtime_error(std::string(kPath) + ": not a font FreeType can read");
    return std::make_shared<engine::Font>(std::vector{std::move(face)}, 24.0f);
}

}  // namespace

Runtime::Runtime(const RuntimeOptions& options) : window_(options.window) {
    resources_ = std::make_unique<engine::ResourceCache>(engine::ResourceRoot::find());
    const std::filesystem::path root = resources_->root().dir();
    // Without a window nothing is drawn: textures need their sizes, not their pixels.
    textures_ = std::make_unique<engine::TextureCache>(
        engine::TextureCache::fileLoader(root, window_ ? engine::TextureCache::Pixels::Decode
                                                       : engine::TextureCache::Pixels::SizeOnly));
    // A few files decode at once where a frame needs several.
    if (window_) textures_->setLoadThreads(windowDecodeThreads());
    // The first screen's pictures decode while the window, its GL context and the rest of the
    // start are made.
    textures_->preload(game::menus::MainMenu::pictures());

    if (window_) {
        platform_ = makeWindowPlatform(options);
    } else {
        auto headless = std::make_unique<engine::HeadlessPlatform>(options.windowSize);
        headless_ = headless.get();
        if (options.locale) headless->setSystemLocale(*options.locale);
        platform_ = std::move(headless);
    }
    if (options.dataDir) platform_->setUserDataDir(*options.dataDir);
    if (options.seed) platform_->random().seed(*options.seed);

    // The country data is checked whole before any screen reads it: a fault stops the start
    // with one message naming the file and the record (the parse stays cached for the screens).
    game::CountryData{*resources_};

    if (window_) {
        renderer_ = std::make_unique<engine::GlRenderer>(windowShaderDialect());
        // The GL driver keeps its own copy of every uploaded mesh, and this renderer is the only
        // reader of the drawn meshes' vertices: their CPU copies go once uploaded (the map's
        // some 20 MB). Collision reads the pick meshes, which stay.
        renderer_->setMeshUploaded(
            [resources = resources_.get()](const engine::MeshData& mesh) {
                resources->releaseMeshArrays(mesh);
            });
    } else {
        renderer_ = std::make_unique<engine::NullRenderer>();
        // Nothing is drawn: the drawn meshes need their boxes and levels of detail for the
        // renderer's bookkeeping, not their vertices. Collision's pick meshes stay whole.
        resources_->setDrawnMeshes(engine::MeshPack::DrawnMeshes::BoundsOnly);
    }
    textures_->setRenderer(*renderer_);
    renderer_->setTextureCache(textures_.get());
    materials_ = std::make_unique<engine::MaterialLibrary>(
        engine::MaterialLibrary::directoryReader(root));
    physics_ = std::make_unique<engine::PhysicsWorld>();
    collisionShapes_ = std::make_unique<game::map::CollisionShapeCache>();
    tree_ = std::make_unique<engine::SceneTree>();

    textureHost_ = std::make_unique<engine::RendererTextureHost>(*renderer_);
    ui_ = std::make_unique<engine::UiRoot>();
    ui_->setTextureHost(textureHost_.get());
    ui_->attach(*tree_);
    ui_->setDefaultFont(loadDefaultFont(*resources_));
    // The UI's pictures come and go with screens (the menus' flag atlas is some 20 MB in the GL
    // driver): a compact copy brings one back quickly once it has been let go.
    ui_->setTextureLookup([this](const std::string& path) {
        const engine::TextureId id =
            textures_->get(path, engine::TextureCache::Keep::TextureAndCopy);
        return engine::UiTexture{id, glm::vec2(renderer_->textureSize(id))};
    });
    ui_->setTextureRelease([this](const std::string& path) { textures_->release(path); });
    // A keyboard drawn on the screen comes up only for a field that edits text; a desktop's
    // keyboard types at all times (the quizzes answer by typing with no field).
    if (platform_->hasScreenKeyboard()) {
        ui_->textInputWanted.connect([this](bool on) {
            if (on) platform_->startTextInput();
            else platform_->stopTextInput();
        });
    } else {
        platform_->startTextInput();
    }
    recogniser_ = std::make_unique<engine::GestureRecogniser>();

    audio_ = std::make_unique<engine::Audio>(
        *resources_, [silent = !window_] { return engine::Audio::makeBackend(silent); });

    wikidataBase_ = options.wikidataBase.value_or(game::explore::WikiLookup::defaultApiBase());
    if (options.wikidataBase) {
        http_ = std::make_unique<engine::HttpClient>(makeNetworkTransport(true));
    } else if (options.fakeNetwork || !window_) {
        auto fake = std::make_unique<engine::FakeHttpTransport>();
        fakeHttp_ = fake.get();
        http_ = std::make_unique<engine::HttpClient>(std::move(fake));
    } else {
        http_ = std::make_unique<engine::HttpClient>(makeNetworkTransport(false));
    }

    catalogue_ = std::make_unique<engine::TranslationCatalogue>(
        engine::TranslationCatalogue::fromDirectory((root / "translations").string()));
    // The keys are the English texts in lower case; a language without a catalogue reads English.
    catalogue_->setFallbackLocale("en");
    ui_->setTranslator(
        [this](const std::string& text) { return catalogue_->translate(text); });
    // Debian's hyphen-* packages put their patterns there; the game's package depends on them.
    hyphenation_ = std::make_unique<engine::Hyphenation>(
        std::vector<std::string>{std::string(engine::Hyphenation::kSystemFolder)});
    ui_->setHyphenation([this] {
        return hyphenation_->forLanguage(std::string_view(catalogue_->locale()).substr(0, 2));
    });

    global_ = std::make_unique<game::Global>(
        platform_->userDataDir(), std::string(game::settingsPassphrase()),
        [this](int bus, float db) { audio_->setBusVolumeDb(bus, db); });
    std::unique_ptr<engine::AdsProvider> ads;
    if (options.fakeAds) {
        auto fake = std::make_unique<engine::FakeAdsProvider>(
            engine::FakeAdsProvider::Options{.automatic = true});
        fakeAds_ = fake.get();
        ads = std::move(fake);
    } else {
        ads = std::make_unique<engine::DesktopAdsProvider>();
    }
    adsGlobal_ = std::make_unique<game::menus::AdsGlobal>(*global_, std::move(ads));
    // A first start has no orientation of its own yet: it takes the shape the window opens in
    // (the display's for the game's own window, the size it is given for the driver) and keeps
    // it, rather than turning a landscape screen's window to portrait.
    if (!global_->isStored("settings", "orientation")) {
        glm::ivec2 shape = platform_->windowSizePixels();
        if (window_ && options.fitWindowToDisplay) {
            const glm::ivec2 display = usableDisplaySize(*platform_);
            if (display.x > 0 && display.y > 0)
                shape = display;
        }
        global_->set_setting("settings", "orientation", shape.x > shape.y ? 0 : 1);
        global_->save_settings();
    }
    if (window_ && options.fitWindowToDisplay) {
        const auto orientation =
            engine::variantToInt(global_->get_setting("settings", "orientation")).value_or(1);
        fitWindowToDisplay(*platform_, orientation == 0 ? 0 : 1);
    }
    fonts_ = std::make_unique<game::menus::FontShelf>(*resources_);

    canvas_ = std::make_unique<engine::DrawList2D>();
    resize(platform_->windowSizePixels());
}

bool RuntimeOptions::acceptableWikidataBase(std::string_view text) {
    const auto address = engine::parseWebAddress(text);
    if (!address || address->target != "/") return false;
    return address->scheme == "https" || (address->scheme == "http" && address->host == "127.0.0.1");
}

game::menus::MenuContext Runtime::menuContext() {
    return {*global_, *adsGlobal_, *platform_, *ui_, *materials_, *resources_, *catalogue_, *fonts_};
}

game::map::MapContext Runtime::mapContext() {
    return {*global_, *resources_, *materials_, *physics_,
            collisionShapes_.get(), textures_.get()};
}

Runtime::~Runtime() {
    // Screens hold references into every service: they go first.
    tree_.reset();
}

void Runtime::resize(glm::ivec2 pixels) {
    pixels = glm::max(pixels, glm::ivec2(1));
    renderer_->setViewportSize(pixels);
    ui_->setWindowSize(glm::vec2(pixels));
    // A tap before the next frame is drawn must already pick with the new window size.
    if (engine::Camera3D* camera = engine::Camera3D::findCurrent(tree_->currentScreen())) {
        camera->setViewportSize(pixels);
    }
}

std::vector<std::uint8_t> Runtime::captureFrame() {
    captureNext_ = true;
    renderer_->drawNextFrame();
    step(0.0);
    return std::move(captured_);
}

void Runtime::handleEvent(const engine::PlatformEvent& event) {
    if (const auto* pointer = std::get_if<engine::PointerEvent>(&event)) {
        if (ui_->pointer(*pointer)) return;
        for (const engine::GestureEvent& gesture : recogniser_->feed(*pointer, tree_->time())) {
            gestures.emit(gesture);
        }
    } else if (const auto* text = std::get_if<engine::TextInputEvent>(&event)) {
        if (!ui_->textInput(*text)) texts.emit(*text);
    } else if (const auto* key = std::get_if<engine::KeyEvent>(&event)) {
        if (!ui_->key(*key)) keys.emit(*key);
    } else if (const auto* resized = std::get_if<engine::WindowResizedEvent>(&event)) {
        resize(resized->sizePixels);
    } else if (std::holds_alternative<engine::QuitEvent>(event)) {
        quit_ = true;
    }
}

void Runtime::step(double dt) {
    if (platform_->hasVirtualClock()) {
        platform_->advanceClockMs(static_cast<std::uint64_t>(std::llround(dt * 1000.0)));
    }
    for (const engine::PlatformEvent& event : platform_->pollEvents()) handleEvent(event);
    http_->poll();
    adsGlobal_->provider().poll();
    tree_->processFrame(dt);
    physics_->updateAreasForFrame(tree_->frameCount());

    ui_->update(dt);  // lays out too
    canvas_->clear();
    ui_->draw(*canvas_);
    const bool drawn = renderer_->renderFrame(tree_->currentScreen(), canvas_.get());
    // The picture must be read before the buffers swap, after which it is undefined.
    if (captureNext_) {
        captured_ = renderer_->readPixels();
        captureNext_ = false;
    }
    // A frame not drawn leaves the window's picture as it is.
    if (drawn)
        platform_->presentFrame();
    tree_->frameDrawn();
    tree_->idle();
}

int Runtime::runUntilQuit() {
    using Clock = std::chrono::steady_clock;
    // No more frames than the display shows, whether or not its swap waits for it (Xvfb and
    // some drivers give no vertical sync: the loop would spin as fast as the processor goes).
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / std::max(platform_->refreshRate(), 1)));
    // A screen where nothing moves is drawn again only this often.
    constexpr auto kIdleRedraw = std::chrono::milliseconds(500);
    renderer_->setSkipUnchangedFrames(true);
    auto last = Clock::now();
    auto next = last;
    auto lastRedraw = last;
    while (!quit_) {
        const auto now = Clock::now();
        // A stall (a dragged window, a debugger) must not become one huge frame of motion.
        const double dt = std::min(std::chrono::duration<double>(now - last).count(), 0.1);
        last = now;
        if (now - lastRedraw >= kIdleRedraw) {
            renderer_->drawNextFrame();
            lastRedraw = now;
        }
        step(dt);
        // The next frame is due one period after this one began; after a slow frame the
        // schedule starts again rather than catching up with a burst.
        next = std::max(next + period, Clock::now() - period);
        std::this_thread::sleep_until(next);
    }
    return 0;
}

}  // namespace app
