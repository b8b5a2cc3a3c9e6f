/*
 * Turns browser callbacks into the game's platform events. The static handlers get the object back
 * through `self`, convert positions from CSS to canvas pixels and append to pending_; pollEvents
 * adds a size change and the text typed into the page's field, then hands the whole queue over.
 * Held presses are tracked in mouseDown_ and the fingers_ slots, which lets cancelAll end them
 * when the page loses focus. The EM_JS functions are the JavaScript side, used for the language,
 * the safe area, the keyboard field and new tabs; the strings they return are malloc'd and pass
 * through takeString.
 */
#include "engine/platform/web/web_platform.hpp"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "engine/core/log.hpp"
#include "engine/platform/locale_name.hpp"

namespace engine {

namespace {

// A string the page made with malloc, taken over and freed.
std::string takeString(char* text) {
    // Null is an ordinary answer here: atlastap_take_typed_text returns 0 when the field is
    // missing or empty.
    if (text == nullptr)
        return {};
    std::string out(text);
    std::free(text);
    return out;
}

// The caller owns the returned copy and must free it. The extra byte in its size holds the
// terminating zero, and a browser that names no language yields an empty string rather than null.
EM_JS(char*, atlastap_navigator_language, (), {
    const name = (navigator.languages && navigator.languages[0]) || navigator.language || "";
    const size = lengthBytesUTF8(name) + 1;
    const out = _malloc(size);
    stringToUTF8(name, out, size);
    return out;
});

// The safe area's insets in CSS pixels (top, right, bottom, left), as the page's CSS sees them
// through env(safe-area-inset-*) on a probe element.
EM_JS(void, atlastap_safe_area_insets, (double* out), {
    let probe = document.getElementById("atlastap-safe-area");
    if (!probe) {
        // Made on the first call and found by its id afterwards, so repeated calls add no further
        // elements to the page.
        probe = document.createElement("div");
        probe.id = "atlastap-safe-area";
        // The insets become the probe's padding, which the computed style reports as lengths such
        // as "47px"; parseFloat then takes the number, and anything that is not a number counts as
        // 0.
        probe.style.cssText = "position:fixed;visibility:hidden;pointer-events:none;" +
            "padding:env(safe-area-inset-top) env(safe-area-inset-right) " +
            "env(safe-area-inset-bottom) env(safe-area-inset-left)";
        document.body.appendChild(probe);
    }
    const style = getComputedStyle(probe);
    const sides = ["paddingTop", "paddingRight", "paddingBottom", "paddingLeft"];
    for (let i = 0; i < 4; ++i) HEAPF64[(out >> 3) + i] = parseFloat(style[sides[i]]) || 0;
});

// The pointer query describes the primary pointing device, so a laptop whose main pointer is a
// trackpad gives 0 even when its screen takes touches.
EM_JS(int, atlastap_has_screen_keyboard, (), {
    return (matchMedia("(pointer: coarse)").matches && !matchMedia("(pointer: fine)").matches)
        ? 1 : 0;
});

// With noopener the new page gets no window.opener to reach back through, and noreferrer keeps
// this page's address out of the request.
EM_JS(void, atlastap_open_url, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
});

// The page's hidden text field brings up the screen keyboard while it has the focus; what is
// typed into it arrives through atlastap_take_typed_text.
EM_JS(void, atlastap_text_field_focus, (int on), {
    const field = document.getElementById("atlastap-text");
    if (!field) return;
    if (on) field.focus({preventScroll: true}); else field.blur();
});

// onKey asks this for each key, to leave the typing to the browser while the field has the focus.
EM_JS(int, atlastap_text_field_focused, (), {
    const field = document.getElementById("atlastap-text");
    return field && document.activeElement === field ? 1 : 0;
});

// Reading empties the field, so the same text is not delivered twice. The caller owns the returned
// copy, as with the language name.
EM_JS(char*, atlastap_take_typed_text, (), {
    const field = document.getElementById("atlastap-text");
    if (!field || field.value === "") return 0;
    const text = field.value;
    field.value = "";
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

// The keys the game uses, by the character or name the keyboard layout gives them; any other
// is dropped.
bool keyFor(const char* key, KeyEvent& e) {
    using K = KeyEvent::Key;
    // The length is in bytes: a key such as "é" takes two in UTF-8, skips this branch, matches no
    // name below and is dropped as a key, though it can still arrive as text.
    if (std::strlen(key) == 1) {
        const char c = key[0];
        if (c >= '0' && c <= '9') {
            e.key = K::Digit;
            e.character = c;
            return true;
        }
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            e.key = K::Letter;
            // Setting bit 0x20 makes an ASCII capital small: 'A' (0x41) becomes 'a' (0x61). Shift
            // is reported separately in the event.
            e.character = static_cast<char>(c | 0x20);
            return true;
        }
        switch (c) {
            case ' ': e.key = K::Space; return true;
            // "+" sits on the "=" key of many layouts (shifted there): both zoom in.
            case '+':
            case '=': e.key = K::Plus; return true;
            case '-': e.key = K::Minus; return true;
            default: return false;
        }
    }
    // Compared exactly, case included. "GoBack", a device's back key, acts as Escape.
    static constexpr struct {
        const char* name;
        KeyEvent::Key key;
    } kNamed[] = {
        {"Backspace", K::Backspace}, {"Delete", K::Delete},   {"Enter", K::Enter},
        {"Escape", K::Escape},       {"GoBack", K::Escape},   {"Tab", K::Tab},
        {"ArrowLeft", K::Left},      {"ArrowRight", K::Right}, {"ArrowUp", K::Up},
        {"ArrowDown", K::Down},      {"Home", K::Home},       {"End", K::End},
    };
    for (const auto& named : kNamed) {
        if (std::strcmp(key, named.name) == 0) {
            e.key = named.key;
            return true;
        }
    }
    return false;
}

// One character of text: a key whose name is a single code point.
bool isTypedCharacter(const char* key) {
    const auto* p = reinterpret_cast<const unsigned char*>(key);
    if (p[0] < 0x20 || p[0] == 0x7f)
        return false;
    // The lead byte tells how many bytes its code point takes, and the name must be exactly that
    // long. "é" (C3 A9) expects 2 and has 2; "Enter" starts with an ASCII letter, expects 1 and
    // has 5, so it is no text.
    const std::size_t length = p[0] < 0x80 ? 1 : p[0] < 0xe0 ? 2 : p[0] < 0xf0 ? 3 : 4;
    return std::strlen(key) == length;
}

}  // namespace

// The order matters. The canvas gets its pixel size before the context is made on it, and the
// handlers, which hold a raw `this`, are registered after the last throw here: the destructor does
// not run for a constructor that throws, so nothing would remove them.
WebPlatform::WebPlatform(const Options& options)
    : canvas_(options.canvas), virtualClock_(options.virtualClock) {
    startMs_ = emscripten_get_now();
    // The settings folder is kept in IndexedDB by the page (atlastap_web.js mounts it there).
    setDefaultUserDataDir("/userdata");
    screenKeyboard_ = atlastap_has_screen_keyboard() != 0;
    refreshSize();

    // WebGL 2 as the desktop's context is made: depth and stencil, no multisampling, and the
    // frame read back (screenshots) before it is shown.
    EmscriptenWebGLContextAttributes attributes;
    // Fills in the defaults, so it has to come before the assignments below or it would overwrite
    // them.
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;
    attributes.depth = true;
    attributes.stencil = true;
    attributes.antialias = false;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    context_ = emscripten_webgl_create_context(canvas_.c_str(), &attributes);
    // A handle of zero or less means that creation failed; it is tested first so that such a
    // handle is never made current.
    if (context_ <= 0 || emscripten_webgl_make_context_current(context_) != EMSCRIPTEN_RESULT_SUCCESS)
        throw std::runtime_error("this browser gives the page no WebGL 2");

    const char* canvas = canvas_.c_str();
    emscripten_set_touchstart_callback(canvas, this, true, &WebPlatform::onTouch);
    emscripten_set_touchmove_callback(canvas, this, true, &WebPlatform::onTouch);
    emscripten_set_touchend_callback(canvas, this, true, &WebPlatform::onTouch);
    emscripten_set_touchcancel_callback(canvas, this, true, &WebPlatform::onTouch);
    emscripten_set_mousedown_callback(canvas, this, true, &WebPlatform::onMouse);
    // A drag that leaves the canvas goes on until the button comes up, wherever that is.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true,
                                      &WebPlatform::onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true,
                                    &WebPlatform::onMouse);
    emscripten_set_wheel_callback(canvas, this, true, &WebPlatform::onWheel);
    // Keys are heard on the window, so they arrive whether or not the canvas has the focus.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true,
                                    &WebPlatform::onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true,
                                  &WebPlatform::onKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true,
                                 &WebPlatform::onBlur);
}

// The handlers carry a pointer to this object, so they go first. The call clears each handler
// registered through the HTML5 API, including those of other code in the module.
WebPlatform::~WebPlatform() {
    emscripten_html5_remove_all_event_listeners();
    emscripten_webgl_destroy_context(context_);
}

// Milliseconds since construction, or just the sum given to advanceClockMs under the virtual
// clock. The clamp keeps a negative difference from being cast to an unsigned type, which would be
// undefined.
std::uint64_t WebPlatform::ticksMs() const {
    if (virtualClock_)
        return virtualTicksMs_;
    return static_cast<std::uint64_t>(std::max(0.0, emscripten_get_now() - startMs_));
}

// Has no effect while the real clock runs.
void WebPlatform::advanceClockMs(std::uint64_t ms) {
    if (virtualClock_)
        virtualTicksMs_ += ms;
}

// The override wins, then the browser's first language, then "en_US" when normalizeLocale makes
// nothing of the browser's name.
std::string WebPlatform::systemLocale() const {
    if (!localeOverride_.empty())
        return localeOverride_;
    const std::string name = normalizeLocale(takeString(atlastap_navigator_language()));
    return name.empty() ? "en_US" : name;
}

// An empty result from normalizeLocale leaves no override, and systemLocale asks the browser
// again.
void WebPlatform::setSystemLocaleOverride(std::string_view name) {
    localeOverride_ = normalizeLocale(name);
}

// 1 when the canvas is taller than wide, otherwise 0; a square canvas gives 0.
int WebPlatform::orientation() const {
    return sizePixels_.y > sizePixels_.x ? 1 : 0;
}

PixelRect WebPlatform::safeArea() const {
    double insets[4] = {0, 0, 0, 0};
    atlastap_safe_area_insets(insets);
    const auto px = [&](double css) { return static_cast<int>(std::lround(css * pixelRatio_)); };
    // The insets come as top, right, bottom, left, so the corner takes entries 3 and 0. At a pixel
    // ratio of 3, a top inset of 47 CSS pixels puts the area's upper edge at 141.
    const glm::ivec2 topLeft(px(insets[3]), px(insets[0]));
    const glm::ivec2 size = sizePixels_ - topLeft - glm::ivec2(px(insets[1]), px(insets[2]));
    // Insets larger than a tiny canvas would give a zero or negative size; each side is kept at 1
    // or more.
    return {topLeft, glm::max(size, glm::ivec2(1))};
}

bool WebPlatform::refreshSize() {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size(canvas_.c_str(), &cssWidth, &cssHeight);
    // Stored even when the size turns out unchanged, since toPixels and safeArea scale by it. A
    // canvas of 390 by 844 CSS pixels at ratio 3 becomes 1170 by 2532.
    pixelRatio_ = std::max(emscripten_get_device_pixel_ratio(), 0.1);
    const glm::ivec2 pixels(std::max(1L, std::lround(cssWidth * pixelRatio_)),
                            std::max(1L, std::lround(cssHeight * pixelRatio_)));
    // Setting a canvas's size clears it even when the numbers are the same, so an unchanged size
    // must return before that call.
    if (pixels == sizePixels_)
        return false;
    sizePixels_ = pixels;
    emscripten_set_canvas_element_size(canvas_.c_str(), pixels.x, pixels.y);
    return true;
}

glm::vec2 WebPlatform::toPixels(long cssX, long cssY) const {
    return glm::vec2(static_cast<float>(cssX), static_cast<float>(cssY)) *
           static_cast<float>(pixelRatio_);
}

void WebPlatform::push(PointerEvent::Kind kind, int finger, glm::vec2 position, bool fromMouse) {
    PointerEvent e;
    e.kind = kind;
    e.finger = finger;
    e.position = position;
    e.fromMouse = fromMouse;
    pending_.emplace_back(e);
}

// Maps the browser's touch identifiers to the small finger numbers the game sees. A new touch
// takes the lowest free slot: with 0 and 1 down, lifting 0 gives slot 0 to the next touch. When
// all slots are held the result is -1, and that touch's later events find no slot either, so it is
// ignored until it lifts.
int WebPlatform::fingerFor(long id, bool allocate) {
    for (int i = 0; i < kMaxFingers; ++i)
        if (fingers_[i] == id)
            return i;
    if (!allocate)
        return -1;
    for (int i = 0; i < kMaxFingers; ++i) {
        if (!fingers_[i]) {
            fingers_[i] = id;
            return i;
        }
    }
    return -1;
}

int WebPlatform::onTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto& p = *static_cast<WebPlatform*>(self);
    for (int t = 0; t < event->numTouches; ++t) {
        const EmscriptenTouchPoint& touch = event->touches[t];
        // The list also holds fingers that are down but had no part in this event; without the
        // test they would repeat their last position.
        if (!touch.isChanged)
            continue;
        const int finger = p.fingerFor(touch.identifier, type == EMSCRIPTEN_EVENT_TOUCHSTART);
        if (finger < 0)
            continue;
        const glm::vec2 position = p.toPixels(touch.targetX, touch.targetY);
        // Kept for cancelAll, which has no browser event to take a position from.
        p.fingerPositions_[finger] = position;
        const auto kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? PointerEvent::Kind::Down
                          : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? PointerEvent::Kind::Move
                          : type == EMSCRIPTEN_EVENT_TOUCHEND  ? PointerEvent::Kind::Up
                                                               : PointerEvent::Kind::Cancel;
        p.push(kind, finger, position, false);
        // Freed only after the event is queued, so that the closing event still carries the
        // finger's number.
        if (kind == PointerEvent::Kind::Up || kind == PointerEvent::Kind::Cancel)
            p.fingers_[finger].reset();
    }
    // Taken: the browser neither scrolls, zooms nor makes mouse events of the touches.
    return 1;
}

int WebPlatform::onMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    auto& p = *static_cast<WebPlatform*>(self);
    // Presses and releases of other buttons stay with the browser. A movement's button field does
    // not tell what is held, so movements are let through and judged by mouseDown_.
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE)
        return 0;
    const glm::vec2 position = p.toPixels(event->targetX, event->targetY);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            // A press already held gets no second Down.
            if (p.mouseDown_)
                return 1;
            p.mouseDown_ = true;
            p.mousePosition_ = position;
            p.push(PointerEvent::Kind::Down, 0, position, true);
            return 1;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            // Only drags: a hovering mouse is not a finger on the glass.
            if (!p.mouseDown_)
                return 0;
            // Positions outside the canvas come relative to the document's target: the
            // canvas's own coordinates are kept through the movement.
            p.mousePosition_ += glm::vec2(static_cast<float>(event->movementX),
                                          static_cast<float>(event->movementY)) *
                                static_cast<float>(p.pixelRatio_);
            // The position builds up from the press: pressed at x = 100 with ratio 2, a movement
            // of 5 CSS pixels gives 110.
            p.push(PointerEvent::Kind::Move, 0, p.mousePosition_, true);
            return 1;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (!p.mouseDown_)
                return 0;
            p.mouseDown_ = false;
            // Uses the tracked position, because this event's own target coordinates are relative
            // to the document's target, not the canvas.
            p.push(PointerEvent::Kind::Up, 0, p.mousePosition_, true);
            return 1;
        default:
            return 0;
    }
}

int WebPlatform::onWheel(int, const EmscriptenWheelEvent* event, void* self) {
    auto& p = *static_cast<WebPlatform*>(self);
    // A purely sideways scroll is taken from the browser but gives the game nothing.
    if (event->deltaY == 0.0)
        return 1;
    // One notch of a wheel is some 100 pixels, 3 lines or a page; up (negative) zooms in.
    const double perStep = event->deltaMode == DOM_DELTA_PIXEL ? 100.0
                           : event->deltaMode == DOM_DELTA_LINE ? 3.0
                                                                : 1.0;
    PointerEvent e;
    e.kind = PointerEvent::Kind::Wheel;
    e.position = p.toPixels(event->mouse.targetX, event->mouse.targetY);
    // The sign is turned so that positive means zooming in: -150 in pixel mode gives 1.5 steps,
    // and 3 lines downwards give -1.
    e.wheelSteps = static_cast<float>(-event->deltaY / perStep);
    e.fromMouse = true;
    p.pending_.emplace_back(e);
    return 1;
}

// One press can queue two events: a KeyEvent for the key and, while text input is on, a
// TextInputEvent for its character. A release queues only the KeyEvent.
int WebPlatform::onKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
    auto& p = *static_cast<WebPlatform*>(self);
    const bool pressed = type == EMSCRIPTEN_EVENT_KEYDOWN;
    // What the page's text field takes (the screen keyboard's, or a key typed into it) arrives
    // as its text; the keys themselves still count.
    const bool fieldTakesText = atlastap_text_field_focused() != 0;
    bool taken = false;
    KeyEvent e;
    if (keyFor(event->key, e)) {
        e.pressed = pressed;
        e.repeat = event->repeat != 0;
        e.shift = event->shiftKey != 0;
        e.ctrl = event->ctrlKey != 0;
        p.pending_.emplace_back(e);
        // A key that types nothing (Backspace, Tab) must not reach the browser's own uses.
        taken = !isTypedCharacter(event->key);
    }
    // Combinations with Ctrl, Meta or Alt are commands, not text. While the field has the focus
    // its text comes through pollEvents, so adding it here would type the character twice.
    if (pressed && p.textInput_ && !fieldTakesText && !event->ctrlKey && !event->metaKey &&
        !event->altKey && isTypedCharacter(event->key)) {
        p.pending_.emplace_back(TextInputEvent{event->key});
        taken = true;
    }
    // Returning 1 suppresses the browser's default action. With the field focused that action is
    // what puts the character into it, so the key has to be let through.
    return taken && !fieldTakesText ? 1 : 0;
}

int WebPlatform::onBlur(int, const EmscriptenFocusEvent*, void* self) {
    // The up of a press held while the page loses focus may never come: end it here so that
    // no gesture waits for it.
    static_cast<WebPlatform*>(self)->cancelAll();
    return 0;
}

// Clearing the state also silences what may follow: a late mouse release finds mouseDown_ false,
// and a late touch end finds no slot, so neither adds an Up after the Cancel.
void WebPlatform::cancelAll() {
    if (mouseDown_) {
        mouseDown_ = false;
        push(PointerEvent::Kind::Cancel, 0, mousePosition_, true);
    }
    for (int i = 0; i < kMaxFingers; ++i) {
        if (!fingers_[i])
            continue;
        push(PointerEvent::Kind::Cancel, i, fingerPositions_[i], false);
        fingers_[i].reset();
    }
}

std::vector<PlatformEvent> WebPlatform::pollEvents() {
    // A size change is noticed here, not by a listener, and is queued behind the input gathered
    // since the last poll. The size taken in the constructor queues no event.
    if (refreshSize())
        pending_.emplace_back(WindowResizedEvent{sizePixels_});
    if (textInput_) {
        std::string typed = takeString(atlastap_take_typed_text());
        if (!typed.empty())
            pending_.emplace_back(TextInputEvent{std::move(typed)});
    }
    std::vector<PlatformEvent> out;
    // The swap leaves pending_ empty, so each event is handed out once.
    out.swap(pending_);
    return out;
}

void WebPlatform::setCanvasCssSize(glm::ivec2 size) {
    emscripten_set_element_css_size(canvas_.c_str(), size.x, size.y);
}

// Without a screen keyboard the field is left alone, and onKey supplies the characters.
void WebPlatform::startTextInput() {
    textInput_ = true;
    if (screenKeyboard_)
        atlastap_text_field_focus(1);
}

void WebPlatform::stopTextInput() {
    textInput_ = false;
    if (screenKeyboard_)
        atlastap_text_field_focus(0);
}

// With noopener, window.open returns null even when it succeeds, so there is no result to test;
// true means the address was handed over.
bool WebPlatform::openCheckedUrl(const WebAddress& address) {
    atlastap_open_url(address.text.c_str());
    opened_.push_back(address.text);
    logInfo("platform", "opened " + address.text + " in a new tab");
    return true;
}

}  // namespace engine
