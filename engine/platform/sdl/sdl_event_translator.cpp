/*
 * Maps one SDL event at a time to no, one or several platform events. The mouse and each touch
 * keep a little state between calls: whether they are down, and where they were last seen. That
 * state filters out moves and releases that belong to no open press, and lets a loss of focus
 * cancel the presses still open. Positions are scaled with the metrics from setWindowMetrics, so
 * these must be current before an event is translated.
 */
#include "engine/platform/sdl/sdl_event_translator.hpp"

namespace engine {

namespace {

// The keys the game uses; any other is dropped. Keypad digits count only with Num Lock on,
// when they type digits; without it they are the keypad's arrows and SDL reports those.
bool keyFor(const SDL_Keysym& sym, KeyEvent& e) {
    using K = KeyEvent::Key;
    const SDL_Keycode code = sym.sym;
    // SDL's codes for the digits are consecutive, so the distance from SDLK_0 gives the character.
    if (code >= SDLK_0 && code <= SDLK_9) {
        e.key = K::Digit;
        e.character = static_cast<char>('0' + (code - SDLK_0));
        return true;
    }
    if (code >= SDLK_KP_1 && code <= SDLK_KP_0 && (sym.mod & KMOD_NUM) != 0) {
        e.key = K::Digit;
        // The keypad codes run from 1 to 9 and then 0, so 0 needs its own case. SDLK_KP_3 lies 2
        // after SDLK_KP_1 and gives '1' + 2, which is '3'.
        e.character = code == SDLK_KP_0 ? '0' : static_cast<char>('1' + (code - SDLK_KP_1));
        return true;
    }
    if (code >= SDLK_a && code <= SDLK_z) {
        e.key = K::Letter;
        // The character is lower case even with Shift held; translate reports Shift separately in
        // the event.
        e.character = static_cast<char>('a' + (code - SDLK_a));
        return true;
    }
    switch (code) {
        case SDLK_BACKSPACE: e.key = K::Backspace; return true;
        case SDLK_DELETE: e.key = K::Delete; return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: e.key = K::Enter; return true;
        case SDLK_ESCAPE:
        // The back button of an Android device acts as Escape.
        case SDLK_AC_BACK: e.key = K::Escape; return true;
        case SDLK_TAB: e.key = K::Tab; return true;
        case SDLK_SPACE: e.key = K::Space; return true;
        case SDLK_LEFT: e.key = K::Left; return true;
        case SDLK_RIGHT: e.key = K::Right; return true;
        case SDLK_UP: e.key = K::Up; return true;
        case SDLK_DOWN: e.key = K::Down; return true;
        case SDLK_HOME: e.key = K::Home; return true;
        case SDLK_END: e.key = K::End; return true;
        // "+" sits on the "=" key of many layouts (shifted there): both zoom in.
        case SDLK_PLUS:
        case SDLK_EQUALS:
        case SDLK_KP_PLUS: e.key = K::Plus; return true;
        case SDLK_MINUS:
        case SDLK_KP_MINUS: e.key = K::Minus; return true;
        default: return false;
    }
}

PointerEvent pointer(PointerEvent::Kind kind, int finger, glm::vec2 position, bool fromMouse) {
    PointerEvent e;
    e.kind = kind;
    e.finger = finger;
    e.position = position;
    e.fromMouse = fromMouse;
    return e;
}

}  // namespace

void SdlEventTranslator::setWindowMetrics(glm::ivec2 sizePixels, glm::vec2 pixelsPerPoint) {
    sizePixels_ = sizePixels;
    pixelsPerPoint_ = pixelsPerPoint;
}

// Gives the number of a touch that is already down, or, when allocate is set, claims the lowest
// free one. With fingers 0 and 1 down, lifting 0 frees it for the next new touch while the other
// keeps 1. Returns -1 for an unknown touch without allocate, and when all kMaxFingers numbers are
// taken.
int SdlEventTranslator::fingerFor(SDL_FingerID id, bool allocate) {
    for (int i = 0; i < kMaxFingers; ++i)
        if (fingerUsed_[i] && fingerIds_[i] == id)
            return i;
    if (!allocate)
        return -1;
    for (int i = 0; i < kMaxFingers; ++i) {
        if (!fingerUsed_[i]) {
            fingerUsed_[i] = true;
            fingerIds_[i] = id;
            return i;
        }
    }
    return -1;
}

void SdlEventTranslator::releaseFinger(int finger) {
    // The old id stays in fingerIds_, which does no harm because fingerFor compares ids only where
    // the used flag is set.
    fingerUsed_[finger] = false;
}

std::vector<PlatformEvent> SdlEventTranslator::translate(const SDL_Event& event) {
    std::vector<PlatformEvent> out;
    // SDL gives mouse positions in window points; on a screen with 2 pixels per point, (100, 50)
    // becomes (200, 100).
    const auto mousePoint = [&](int x, int y) {
        return glm::vec2(static_cast<float>(x), static_cast<float>(y)) * pixelsPerPoint_;
    };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                break;
            // The comparison with mouseDown_ also drops an up without an open press, such as one
            // that arrives after a loss of focus has cancelled the press.
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            // A second down without an up (focus games of the window manager) is not a new press.
            if (down == mouseDown_)
                break;
            mouseDown_ = down;
            mousePosition_ = mousePoint(event.button.x, event.button.y);
            out.emplace_back(pointer(down ? PointerEvent::Kind::Down : PointerEvent::Kind::Up, 0,
                                     mousePosition_, true));
            break;
        }
        case SDL_MOUSEMOTION:
            // Only drags: a hovering mouse is not a finger on the glass.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_)
                break;
            mousePosition_ = mousePoint(event.motion.x, event.motion.y);
            out.emplace_back(pointer(PointerEvent::Kind::Move, 0, mousePosition_, true));
            break;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID || event.wheel.preciseY == 0.0f)
                break;
            // A horizontal scroll alone has a preciseY of 0 and was dropped above. When the system
            // flips the scroll direction, the sign is turned back, so wheelSteps has the same
            // meaning under both settings.
            float steps = event.wheel.preciseY;
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
                steps = -steps;
            PointerEvent e = pointer(PointerEvent::Kind::Wheel, 0,
                                     mousePoint(event.wheel.mouseX, event.wheel.mouseY), true);
            e.wheelSteps = steps;
            out.emplace_back(e);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID)
                break;
            // Only a down may claim a number. The moves and the up of a touch that found no free
            // number, or that was cancelled, get -1 and are dropped.
            const int finger = fingerFor(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (finger < 0)
                break;
            // SDL gives touch positions as fractions of the window, so they are multiplied by the
            // pixel size and not by pixelsPerPoint_: x = 0.5 in a window 1920 pixels wide is 960.
            const glm::vec2 position(event.tfinger.x * static_cast<float>(sizePixels_.x),
                                     event.tfinger.y * static_cast<float>(sizePixels_.y));
            // Kept for the Cancel event, because a loss of focus carries no position of its own.
            fingerPositions_[finger] = position;
            const auto kind = event.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down
                              : event.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                                           : PointerEvent::Kind::Move;
            out.emplace_back(pointer(kind, finger, position, false));
            // Released only after the Up event has been built with this number; from here the next
            // new touch may take it.
            if (event.type == SDL_FINGERUP)
                releaseFinger(finger);
            break;
        }
        case SDL_TEXTINPUT:
            out.emplace_back(TextInputEvent{event.text.text});
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            KeyEvent e;
            // A key outside the game's set leaves the list empty.
            if (!keyFor(event.key.keysym, e))
                break;
            e.pressed = event.type == SDL_KEYDOWN;
            e.repeat = event.key.repeat != 0;
            e.shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
            e.ctrl = (event.key.keysym.mod & KMOD_CTRL) != 0;
            out.emplace_back(e);
            break;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // The size comes from the last setWindowMetrics call and not from the SDL event,
                // which holds it in points. The caller therefore has to refresh the metrics before
                // it passes this event in.
                out.emplace_back(WindowResizedEvent{sizePixels_});
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // The up of a press held while the window loses focus may never come: end it here
                // so that no gesture waits for it.
                if (mouseDown_) {
                    mouseDown_ = false;
                    out.emplace_back(pointer(PointerEvent::Kind::Cancel, 0, mousePosition_, true));
                }
                for (int i = 0; i < kMaxFingers; ++i) {
                    if (!fingerUsed_[i])
                        continue;
                    out.emplace_back(
                        pointer(PointerEvent::Kind::Cancel, i, fingerPositions_[i], false));
                    // Once released, later moves and the up of this touch find no number and are
                    // ignored until it goes down again.
                    releaseFinger(i);
                }
            }
            break;
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            out.emplace_back(QuitEvent{});
            break;
        default:
            break;
    }
    return out;
}

}  // namespace engine
