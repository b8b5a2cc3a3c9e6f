#include <gtest/gtest.h>

#include "engine/platform/sdl/sdl_event_translator.hpp"

namespace engine {
namespace {

SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

const PointerEvent& onlyPointer(const std::vector<PlatformEvent>& events) {
    EXPECT_EQ(events.size(), 1u);
    static const PointerEvent none{};
    if (events.size() != 1 || !std::holds_alternative<PointerEvent>(events[0]))
        return none;
    return std::get<PointerEvent>(events[0]);
}

TEST(SdlEventTranslator, LeftMouseButtonIsFingerZeroInPixels) {
    SdlEventTranslator t;
    t.setWindowMetrics({2560, 1440}, {2.0f, 2.0f});  // a high-density screen
    EXPECT_TRUE(t.translate(mouseMotion(5, 5)).empty()) << "hovering is not a touch";
    EXPECT_TRUE(t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1)).empty());

    const PointerEvent down =
        onlyPointer(t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50)));
    EXPECT_EQ(down.kind, PointerEvent::Kind::Down);
    EXPECT_EQ(down.finger, 0);
    EXPECT_TRUE(down.fromMouse);
    EXPECT_EQ(down.position, glm::vec2(200, 100));

    const PointerEvent move = onlyPointer(t.translate(mouseMotion(110, 60)));
    EXPECT_EQ(move.kind, PointerEvent::Kind::Move);
    EXPECT_EQ(move.position, glm::vec2(220, 120));

    EXPECT_EQ(
        onlyPointer(t.translate(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 110, 60))).kind,
        PointerEvent::Kind::Up);
    EXPECT_TRUE(t.translate(mouseMotion(120, 70)).empty());
}

TEST(SdlEventTranslator, TouchFingersGetWindowPixelsAndTheirOwnNumbers) {
    SdlEventTranslator t;
    t.setWindowMetrics({1080, 2340}, {1.0f, 1.0f});
    const PointerEvent first = onlyPointer(t.translate(finger(SDL_FINGERDOWN, 901, 0.5f, 0.25f)));
    EXPECT_EQ(first.kind, PointerEvent::Kind::Down);
    EXPECT_EQ(first.finger, 0);
    EXPECT_FALSE(first.fromMouse);
    EXPECT_EQ(first.position, glm::vec2(540, 585));

    const PointerEvent second = onlyPointer(t.translate(finger(SDL_FINGERDOWN, 77, 0.0f, 1.0f)));
    EXPECT_EQ(second.finger, 1);
    EXPECT_EQ(onlyPointer(t.translate(finger(SDL_FINGERMOTION, 901, 0.6f, 0.25f))).finger, 0);
    EXPECT_EQ(onlyPointer(t.translate(finger(SDL_FINGERUP, 901, 0.6f, 0.25f))).kind,
              PointerEvent::Kind::Up);
    // The freed number goes to the next finger down; an unknown finger's motion is dropped.
    EXPECT_EQ(onlyPointer(t.translate(finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f))).finger, 0);
    EXPECT_TRUE(t.translate(finger(SDL_FINGERMOTION, 999, 0.1f, 0.1f)).empty());
}

TEST(SdlEventTranslator, EventsSdlMadeUpFromTheOtherDeviceAreDropped) {
    SdlEventTranslator t;
    t.setWindowMetrics({800, 600}, {1.0f, 1.0f});
    EXPECT_TRUE(
        t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1, SDL_TOUCH_MOUSEID))
            .empty());
    EXPECT_TRUE(t.translate(finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)).empty());
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.which = SDL_TOUCH_MOUSEID;
    wheel.wheel.preciseY = 1.0f;
    EXPECT_TRUE(t.translate(wheel).empty());
}

TEST(SdlEventTranslator, KeysOfKeyboardPlay) {
    using Key = KeyEvent::Key;
    struct Case {
        SDL_Keycode code;
        Uint16 mod;
        Key key;
        char character;
    };
    const Case cases[] = {
        {SDLK_TAB, KMOD_LSHIFT, Key::Tab, 0},
        {SDLK_UP, KMOD_NONE, Key::Up, 0},
        {SDLK_DOWN, KMOD_NONE, Key::Down, 0},
        {SDLK_SPACE, KMOD_NONE, Key::Space, 0},
        {SDLK_EQUALS, KMOD_LSHIFT, Key::Plus, 0},  // "+" on the "=" key
        {SDLK_KP_PLUS, KMOD_NONE, Key::Plus, 0},
        {SDLK_KP_MINUS, KMOD_NONE, Key::Minus, 0},
        {SDLK_0, KMOD_NONE, Key::Digit, '0'},
        {SDLK_6, KMOD_NONE, Key::Digit, '6'},
        {SDLK_KP_3, KMOD_NUM, Key::Digit, '3'},
        {SDLK_KP_0, KMOD_NUM, Key::Digit, '0'},
        {SDLK_z, KMOD_LCTRL, Key::Letter, 'z'},
    };
    SdlEventTranslator t;
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.code));
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.repeat = 1;
        e.key.keysym.sym = c.code;
        e.key.keysym.mod = c.mod;
        const auto out = t.translate(e);
        ASSERT_EQ(out.size(), 1u);
        const auto& k = std::get<KeyEvent>(out[0]);
        EXPECT_EQ(k.key, c.key);
        EXPECT_EQ(k.character, c.character);
        EXPECT_TRUE(k.repeat);
        EXPECT_EQ(k.shift, (c.mod & KMOD_SHIFT) != 0);
        EXPECT_EQ(k.ctrl, (c.mod & KMOD_CTRL) != 0);
    }
    // Without Num Lock the keypad's digits are its arrows, which SDL reports as such.
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.keysym.sym = SDLK_KP_3;
    EXPECT_TRUE(t.translate(e).empty());
}

TEST(SdlEventTranslator, WheelKeysTextAndFocusLoss) {
    SdlEventTranslator t;
    t.setWindowMetrics({800, 600}, {1.0f, 1.0f});
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 2.0f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    wheel.wheel.mouseX = 30;
    wheel.wheel.mouseY = 40;
    const PointerEvent w = onlyPointer(t.translate(wheel));
    EXPECT_EQ(w.kind, PointerEvent::Kind::Wheel);
    EXPECT_EQ(w.wheelSteps, -2.0f);
    EXPECT_EQ(w.position, glm::vec2(30, 40));

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_BACKSPACE;
    key.key.keysym.mod = KMOD_LSHIFT;
    auto keys = t.translate(key);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(std::get<KeyEvent>(keys[0]).key, KeyEvent::Key::Backspace);
    EXPECT_TRUE(std::get<KeyEvent>(keys[0]).shift);
    key.key.keysym.sym = SDLK_F1;
    EXPECT_TRUE(t.translate(key).empty()) << "a key the game has no use for";

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "ü");
    auto typed = t.translate(text);
    ASSERT_EQ(typed.size(), 1u);
    EXPECT_EQ(std::get<TextInputEvent>(typed[0]).text, "ü");

    // Presses held when the window loses focus are cancelled, once.
    t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5));
    t.translate(finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    const auto cancelled = t.translate(focus);
    ASSERT_EQ(cancelled.size(), 2u);
    EXPECT_EQ(std::get<PointerEvent>(cancelled[0]).kind, PointerEvent::Kind::Cancel);
    EXPECT_TRUE(std::get<PointerEvent>(cancelled[0]).fromMouse);
    EXPECT_EQ(std::get<PointerEvent>(cancelled[1]).position, glm::vec2(400, 300));
    EXPECT_TRUE(t.translate(focus).empty());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    auto q = t.translate(quit);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<QuitEvent>(q[0]));
}

}  // namespace
}  // namespace engine
