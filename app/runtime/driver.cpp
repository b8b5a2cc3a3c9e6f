/*
 * Plays parsed commands into the running game and reports what they caused. A line goes from
 * runLine to the parser, then through run to execute, which hands pointer, key and text events to
 * the runtime and steps it by kFrame. Callbacks set in the constructor collect events in events_
 * meanwhile, and flushEvents prints them before the ok or error line. dumpNode writes the node
 * tree as JSON, which serves both as the answer to a dump and, in start, as the test of whether
 * the layout has settled.
 */
#include "app/runtime/driver.hpp"

#include <cmath>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/runtime/runtime.hpp"
#include "engine/core/animation_player.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/node_3d.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/io/png_writer.hpp"
#include "engine/net/http_client.hpp"
#include "engine/platform/headless/headless_platform.hpp"
#include "engine/platform/sdl/sdl_platform.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_instance_3d.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/texture_rect.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/explore/button_list.hpp"
#include "game/explore/flag_detail_banner.hpp"
#include "game/explore/flag_node_2d.hpp"
#include "game/map/continent_base.hpp"
#include "game/map/map_country_inst.hpp"
#include "game/quiz/button_small.hpp"
#include "game/quiz/key_cursor.hpp"
#include "game/quiz/type_ahead.hpp"
#include "game/state/global.hpp"

namespace app {

using Json = nlohmann::ordered_json;

// The screenChanged connection gets only a weak pointer to this token. The token expires with the
// Driver, whose this pointer the callback captures.
struct Driver::Hooks {
    std::shared_ptr<int> lifetime = std::make_shared<int>(0);
};

namespace {

// Colours as "rrggbbaa", the way a test compares them.
std::string hexColor(glm::vec4 c) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 4; ++i) {
        // The clamp keeps v within 0 to 255 and so both digit indexes within 0 to 15; a channel
        // above 1 reads as ff. For example 0.5 gives 127.5, rounded to 128, which is "80".
        const int v = static_cast<int>(std::lround(std::clamp(c[i], 0.0f, 1.0f) * 255.0f));
        out += digits[v >> 4];
        out += digits[v & 15];
    }
    return out;
}

// Walks the tree depth first and adds each node to one flat array, a parent before its children.
// The type tests after the first chain are independent of it, so one node can collect fields from
// several of them, and a later test overwrites a key that an earlier one set.
void dumpNode(const engine::Node& node, const engine::Node& screen, const engine::UiRoot& ui,
              Json& out) {
    Json entry;
    entry["name"] = node.name();
    // Paths are relative to the screen even when the dump starts further down. The screen itself
    // has the empty path, the same one that asks dump for the whole screen.
    entry["path"] = &node == &screen ? std::string{} : node.pathFrom(&screen);
    entry["type"] = node.typeName();
    entry["visible"] = node.isVisibleInTree();
    entry["tags"] = node.tags();
    if (const auto* label = dynamic_cast<const engine::Label*>(&node)) {
        entry["text"] = label->text();
        entry["shown"] = label->shownText();
    } else if (const auto* button = dynamic_cast<const engine::Button*>(&node)) {
        entry["text"] = button->text();
        entry["shown"] = ui.translate(button->text());
        entry["disabled"] = button->disabled();
    } else if (const auto* picture = dynamic_cast<const engine::TextureRect*>(&node)) {
        // Which picture a card shows (a flag to find, an icon).
        if (!picture->texturePath().empty()) entry["texture"] = picture->texturePath();
    }
    if (const auto* control = dynamic_cast<const engine::Control*>(&node)) {
        const engine::Rect2 r = control->globalRect();
        const float s = ui.layoutScale().scale();
        // Layout units are turned into window pixels, the unit of the tap command: at scale 2 a
        // control at (10, 20) of size 30 by 40 is written as [20, 40, 60, 80].
        entry["rect"] = {r.position.x * s, r.position.y * s, r.size.x * s, r.size.y * s};
        entry["opacity"] = control->inheritedModulate().a;
        // The control the keyboard is on, while its ring shows.
        if (ui.focusVisible() && ui.focused() == control) entry["focused"] = true;
    }
    if (const auto* field = dynamic_cast<const engine::LineEdit*>(&node)) {
        entry["text"] = field->text();
    } else if (const auto* row = dynamic_cast<const game::explore::ButtonList*>(&node)) {
        entry["country"] = row->buttonID;
        entry["picked"] = row->hasTag(game::explore::ButtonList::kPickTag);
    } else if (const auto* banner = dynamic_cast<const game::explore::FlagDetailBanner*>(&node)) {
        entry["country"] = banner->countryName;
    }
    if (const auto* flag = dynamic_cast<const game::explore::FlagNode2d*>(&node)) {
        // A floating flag is found by its country and tapped inside its picture.
        entry["country"] = flag->country;
        const engine::Rect2 r = flag->windowRect();
        // Unlike a control's rectangle, this one is written without the layout scale.
        entry["rect"] = {r.position.x, r.position.y, r.size.x, r.size.y};
        Json corners = Json::array();
        for (const glm::vec2 p : flag->windowCorners()) corners.push_back({p.x, p.y});
        entry["corners"] = std::move(corners);
    }
    if (const auto* player = dynamic_cast<const engine::AnimationPlayer*>(&node)) {
        // What blinks or flashes: a highlighted country, a hint pointer.
        entry["animation"] = player->currentAnimation();
        entry["playing"] = player->isPlaying();
    }
    if (const auto* typed = dynamic_cast<const game::quiz::TypeAhead*>(&node)) {
        // The typed answer: the letters, the countries they match and the one Enter answers.
        entry["typed"] = typed->typed();
        entry["matches"] = typed->matchKeys();
        entry["picked"] = typed->pickedKey();
    }
    if (const auto* cursor = dynamic_cast<const game::quiz::KeyCursor*>(&node)) {
        // The keyboard's cursor on the map and the country under it.
        entry["country"] = cursor->country;
    }
    if (const auto* answer = dynamic_cast<const game::quiz::ButtonSmall*>(&node)) {
        // An answer button is found by its country and read as the player reads it.
        entry["country"] = answer->country;
        entry["shown"] = answer->lab().shownText();
        // Where its last press ripple started, in window pixels.
        const glm::vec2 r = ui.layoutScale().toWindow(answer->rippleCentre());
        entry["ripple"] = {r.x, r.y};
    }
    if (const auto* mesh = dynamic_cast<const engine::MeshInstance3D*>(&node)) {
        // Only a mesh with a material override gets these two keys; for the others they are
        // absent, not empty.
        if (const auto& material = mesh->materialOverride()) {
            entry["material"] = material->name();
            Json params = Json::object();
            for (const auto& [name, color] : material->colorParams()) params[name] = hexColor(color);
            entry["params"] = std::move(params);
        }
    }
    if (const auto* map = dynamic_cast<const game::map::ContinentBase*>(&node)) {
        const game::map::CameraRig& rig = map->rig();
        entry["camera"] = {{"x", rig.camMove.x},
                           {"height", rig.camMove.y},
                           {"z", rig.camMove.z},
                           {"tilt", rig.cameraTiltSliderValue},
                           {"rotation", rig.camRot}};
    }
    if (const auto* country = dynamic_cast<const game::map::MapCountryInst*>(&node)) {
        // Where the player sees the country's centre, in window pixels.
        const engine::Node* holder = country->parent() ? country->parent()->parent() : nullptr;
        // The map is looked for exactly two levels above the country. A country that hangs
        // anywhere else gets no "screen" key, while one behind the camera gets null, since it has
        // no place in the window.
        if (const auto* map = dynamic_cast<const game::map::ContinentBase*>(holder)) {
            const game::map::ScreenProjection& view = map->viewProjection();
            if (view.isBehind(country->cntr)) {
                entry["screen"] = nullptr;
            } else {
                const glm::vec2 p = view.project(country->cntr);
                entry["screen"] = {p.x, p.y};
            }
        }
    }
    out.push_back(std::move(entry));
    for (const auto& child : node.children()) dumpNode(*child, screen, ui, out);
}

}  // namespace

// The callbacks only append to events_, so whatever a command causes is held back until
// flushEvents prints it ahead of the verdict. They capture this, so they must not outlive the
// driver. Assigning onSaved replaces any callback that was there before.
Driver::Driver(Runtime& runtime, std::ostream& out)
    : runtime_(runtime), out_(out), hooks_(std::make_unique<Hooks>()) {
    runtime_.tree().screenChanged.connect(
        std::weak_ptr<const void>(hooks_->lifetime),
        [this](const std::string& name) { events_.push_back("screen " + name); });
    runtime_.http().setOnStart([this](const std::string& url) { events_.push_back("http-get " + url); });
    runtime_.global().onSaved = [this] { events_.push_back("settings-saved"); };
}

// These two callbacks hold a bare this pointer with no lifetime token, so they have to be cleared
// by hand while the runtime still exists. The screenChanged connection needs no line here, as its
// token goes with hooks_.
Driver::~Driver() {
    runtime_.global().onSaved = nullptr;
    runtime_.http().setOnStart(nullptr);
}

void Driver::start(std::string_view firstScreen) {
    runtime_.tree().changeScreenNow(firstScreen);
    frames(1);
    // A stored orientation turns the window during the first frame, and the layout follows the
    // new size a frame later: the first command must meet the screen as the player sees it.
    // Frames of no time change nothing else.
    for (int i = 0; i < 8; ++i) {
        // The whole screen is compared as text, so a change in any dumped field asks for another
        // round. The loop ends at the first step that changes nothing, and after eight at the
        // latest, so a screen that never settles cannot hold up the script.
        const std::string before = dump({});
        runtime_.step(0.0);
        if (dump({}) == before) break;
    }
    flushEvents();
    out_ << std::flush;
}

// A line that cannot be parsed is reported and the script goes on. A result with neither an error
// nor a command is a blank line or a comment, which gets no answer at all.
bool Driver::runLine(const std::string& line) {
    const DriverParseResult parsed = parseDriverLine(line);
    if (!parsed.error.empty()) {
        out_ << "error: " << parsed.error << '\n' << std::flush;
        return true;
    }
    if (!parsed.command) return true;
    return run(*parsed.command);
}

// An exception becomes the error of this one command, and the events that came before it are still
// printed first. The script ends after a quit command, which is answered like any other, or once
// the game itself has asked to quit.
bool Driver::run(const DriverCommand& command) {
    std::string error;
    try {
        error = execute(command);
    } catch (const std::exception& e) {
        error = e.what();
    }
    flushEvents();
    if (error.empty()) {
        out_ << "ok\n";
    } else {
        out_ << "error: " << error << '\n';
    }
    out_ << std::flush;
    return command.kind != DriverCommand::Kind::Quit && !runtime_.quitRequested();
}

void Driver::flushEvents() {
    if (auto* headless = runtime_.headless()) {
        // Opened addresses are polled from a growing list, not called back. urlsSeen_ remembers
        // how many were reported: with 3 seen and 5 in the list, entries 3 and 4 are added. They
        // therefore come after the other events of the same command, whatever the real order was.
        const auto& urls = headless->openedUrls();
        for (; urlsSeen_ < urls.size(); ++urlsSeen_) events_.push_back("open-url " + urls[urlsSeen_]);
    }
    for (const std::string& line : events_) out_ << line << '\n';
    events_.clear();
}

// Stops early once the game has asked to quit, so the remaining frames are never stepped.
void Driver::frames(int count) {
    for (int i = 0; i < count && !runtime_.quitRequested(); ++i) runtime_.step(kFrame);
}

// Rounds up to whole frames: 0.5 s is 30 frames and 0.51 s, or 30.6 frames, is 31. The small
// subtraction keeps a quotient that rounding left a hair above a whole number from costing an
// extra frame.
void Driver::wait(double seconds) {
    frames(static_cast<int>(std::ceil(seconds / kFrame - 1e-9)));
}

// kind holds the value of an engine::PointerEvent::Kind. Each event is followed by one frame, so
// the game never gets two pointer events of a script within the same frame. All of them are marked
// as not coming from a mouse, the wheel included.
void Driver::pointer(int kind, int finger, glm::vec2 position, float wheel) {
    engine::PointerEvent event;
    event.kind = static_cast<engine::PointerEvent::Kind>(kind);
    event.finger = finger;
    event.position = position;
    event.wheelSteps = wheel;
    event.fromMouse = false;
    runtime_.handleEvent(event);
    frames(1);
}

void Driver::tap(glm::vec2 position) {
    using Kind = engine::PointerEvent::Kind;
    pointer(static_cast<int>(Kind::Down), 0, position);
    pointer(static_cast<int>(Kind::Up), 0, position);
}

std::string Driver::execute(const DriverCommand& c) {
    using K = DriverCommand::Kind;
    using P = engine::PointerEvent::Kind;
    // The numbers are indexed without a check, because the parser has already supplied as many as
    // the command's syntax demands and kept them in range. A command built in any other way must
    // do the same.
    const auto& n = c.numbers;
    switch (c.kind) {
        case K::Frames: frames(static_cast<int>(n[0])); return {};
        case K::Wait: wait(n[0]); return {};
        case K::Tap: tap({n[0], n[1]}); return {};
        case K::Down: pointer(static_cast<int>(P::Down), 0, {n[0], n[1]}); return {};
        case K::Move: pointer(static_cast<int>(P::Move), 0, {n[0], n[1]}); return {};
        case K::Up: pointer(static_cast<int>(P::Up), 0, {n[0], n[1]}); return {};
        case K::Drag: {
            const glm::vec2 from{n[0], n[1]}, to{n[2], n[3]};
            // The parser allows 0 steps; raising it to 1 avoids a division by zero and still makes
            // one move, straight to the end point.
            const int steps = std::max(1, static_cast<int>(n[4]));
            pointer(static_cast<int>(P::Down), 0, from);
            for (int i = 1; i <= steps; ++i) {
                // From x = 0 to 100 in 4 steps the moves land on 25, 50, 75 and 100. With the
                // press and the release that makes six frames.
                const float t = static_cast<float>(i) / static_cast<float>(steps);
                pointer(static_cast<int>(P::Move), 0, from + (to - from) * t);
            }
            pointer(static_cast<int>(P::Up), 0, to);
            return {};
        }
        case K::Pinch: {
            // Two fingers 100 px apart about the centre spread (or close) by R in five moves.
            const glm::vec2 centre{n[0], n[1]};
            const float change = static_cast<float>(n[2]);
            // Each finger takes half of the change: with 60 the half distance goes from 50 to 80,
            // through 56, 62, 68 and 74, and the fingers end 160 px apart. With -200 it would
            // reach -50, so it is held at 1 to keep the fingers from crossing.
            const float start = 50.0f, end = std::max(1.0f, 50.0f + change / 2.0f);
            pointer(static_cast<int>(P::Down), 0, centre - glm::vec2(start, 0));
            pointer(static_cast<int>(P::Down), 1, centre + glm::vec2(start, 0));
            for (int i = 1; i <= 5; ++i) {
                const float half = start + (end - start) * static_cast<float>(i) / 5.0f;
                // The fingers move one after the other, each with its own frame, so for one frame
                // in every pair the two are not centred on the point.
                pointer(static_cast<int>(P::Move), 0, centre - glm::vec2(half, 0));
                pointer(static_cast<int>(P::Move), 1, centre + glm::vec2(half, 0));
            }
            pointer(static_cast<int>(P::Up), 1, centre + glm::vec2(end, 0));
            pointer(static_cast<int>(P::Up), 0, centre - glm::vec2(end, 0));
            return {};
        }
        case K::Wheel: {
            // The amount is rounded to whole notches, each its own event and frame: -2.5 gives
            // three events of -1, and 0.4 gives none.
            const int count = static_cast<int>(std::lround(std::abs(n[2])));
            const float step = n[2] < 0 ? -1.0f : 1.0f;
            for (int i = 0; i < count; ++i) pointer(static_cast<int>(P::Wheel), 0, {n[0], n[1]}, step);
            return {};
        }
        case K::Text:
            runtime_.handleEvent(engine::TextInputEvent{c.text});
            frames(1);
            return {};
        case K::Key: {
            // A copy, because the command is const and the same key is sent twice, pressed and
            // then released, with a frame after each.
            engine::KeyEvent key = c.key;
            key.pressed = true;
            runtime_.handleEvent(key);
            frames(1);
            key.pressed = false;
            runtime_.handleEvent(key);
            frames(1);
            return {};
        }
        case K::Resize: {
            const glm::ivec2 size{static_cast<int>(n[0]), static_cast<int>(n[1])};
            if (auto* headless = runtime_.headless()) {
                headless->setWindowSize(size);
            } else if (auto* sdl = dynamic_cast<engine::SdlPlatform*>(&runtime_.platform())) {
                sdl->window().setSizePoints(size);
            }
            frames(1);
            return {};
        }
        case K::Open:
            if (!runtime_.tree().hasScreen(c.text)) return "open: no screen named " + c.text;
            // A screen that cannot be built (a damaged resource) leaves the one before it
            // whole, so the script can go on.
            if (std::string why = runtime_.tree().changeScreenNowOrKeep(c.text); !why.empty())
                return "open: " + why;
            // Unlike the input commands, this one steps no frame; a script that needs the new
            // screen to have run a little must ask for it with frames or wait.
            return {};
        case K::TapNode: return tapNode(c.text);
        case K::TapCountry: return tapCountry(c.text);
        case K::Dump: {
            engine::Node* screen = runtime_.tree().currentScreen();
            // Checked before dump is called, so that a wrong path is answered with an error line
            // in place of JSON that carries an "error" key.
            if (!c.text.empty() && !(screen && screen->getNode(c.text))) {
                return "dump: no node at " + c.text;
            }
            out_ << dump(c.text) << '\n';
            return {};
        }
        case K::Screenshot: return screenshot(c.text);
        // Nothing to do here: run ends the script by looking at the kind.
        case K::Quit: return {};
    }
    return "unknown command";
}

std::string Driver::dump(const std::string& path) const {
    Json nodes = Json::array();
    engine::Node* screen = runtime_.tree().currentScreen();
    Json out;
    out["screen"] = runtime_.tree().currentScreenName();
    out["masterVolumeDb"] = runtime_.audio().busVolumeDb(game::Global::kMasterBus);
    if (screen) {
        engine::Node* start = path.empty() ? screen : screen->getNode(path);
        if (!start) {
            out["error"] = "no node at " + path;
        } else {
            dumpNode(*start, *screen, runtime_.ui(), nodes);
        }
    }
    out["nodes"] = std::move(nodes);
    // A text the player typed may hold bytes that are not UTF-8: they are shown as U+FFFD
    // rather than make the whole answer fail.
    return out.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Taps the centre of the control: one at (10, 20) of size 30 by 40 is tapped at (25, 40) in layout
// units, turned into window pixels. The tap is sent to that point and not to the control, so
// another one lying on top may take it.
std::string Driver::tapNode(const std::string& path) {
    engine::Node* screen = runtime_.tree().currentScreen();
    auto* control = screen ? screen->getNodeAs<engine::Control>(path) : nullptr;
    if (!control) return "tap-node: no control at " + path;
    if (!control->isVisibleInTree()) return "tap-node: " + path + " is hidden";
    const engine::Rect2 r = control->globalRect();
    tap(runtime_.ui().layoutScale().toWindow(r.position + r.size * 0.5f));
    return {};
}

std::string Driver::tapCountry(const std::string& key) {
    engine::Node* screen = runtime_.tree().currentScreen();
    auto* map = screen ? screen->getNodeAs<game::map::ContinentBase>("continentBase") : nullptr;
    if (!map) return "tap-country: this screen has no map";
    game::map::MapCountryInst* country = map->country(key);
    if (!country) return "tap-country: no country " + key;

    engine::UiRoot& ui = runtime_.ui();
    // Gives a point only if the country has one to tap and no control covers it. Controls are
    // looked up in layout units, hence the conversion, while the point returned stays in window
    // pixels for tap.
    auto freePoint = [&]() -> std::optional<glm::vec2> {
        const auto p = map->tapPoint(key);
        if (!p || ui.controlAt(ui.layoutScale().toLayout(*p))) return std::nullopt;
        return p;
    };
    auto point = freePoint();
    if (!point) {
        // Off the window or under a control: glide there as a screen would, then look again.
        map->setCamPositionMove({country->cntr.x, country->cntr.z});
        // At most 120 frames, two seconds of game time, so a glide that does not end cannot hang
        // the script. The camera stays where it went, so later commands meet a moved map.
        for (int i = 0; i < 120 && map->focusGliding(); ++i) frames(1);
        frames(1);
        point = freePoint();
        if (!point) return "tap-country: " + key + " cannot be reached by a tap";
    }
    tap(*point);
    return {};
}

// Without a window this fails before a frame is captured or a file written.
std::string Driver::screenshot(const std::string& file) {
    if (!runtime_.hasWindow()) return "screenshot: only in window mode";
    // The frame drawn for the capture may follow a change of the window's size: its size is
    // known only once it is drawn.
    const std::vector<std::uint8_t> pixels = runtime_.captureFrame();
    const glm::ivec2 size = runtime_.renderer().viewportSize();
    if (!engine::writePng(file, size.x, size.y, pixels)) return "screenshot: cannot write " + file;
    return {};
}

}  // namespace app
