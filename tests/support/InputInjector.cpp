/*
 * Builds SDL events from positions in engine pixels, with y counted up from the bottom, and puts
 * them on SDL's queue, so tests exercise the same path as real input. Each public call fills a
 * zeroed event, converts the position to SDL's y-down convention and pushes it. Queuing has no
 * effect on the engine by itself: a test must step a frame afterwards for the event to be read.
 */
#include "tests/support/InputInjector.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/core/Screen.h"

namespace platform::testing {

namespace {

// The numbering here is left, right, middle, while SDL counts the middle button before the right,
// so the numbers can't be passed straight on. Any number outside 0 to 3 becomes the second extra
// button.
Uint8 SdlButton(int button) {
    switch (button) {
        case 0:
            return SDL_BUTTON_LEFT;
        case 1:
            return SDL_BUTTON_RIGHT;
        case 2:
            return SDL_BUTTON_MIDDLE;
        case 3:
            return SDL_BUTTON_X1;
        default:
            return SDL_BUTTON_X2;
    }
}

}  // namespace

SDL_Event InputInjector::Simple(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

SDL_Event InputInjector::Finger(Uint32 type, SDL_TouchID device, int finger, Vector2 position) {
    SDL_Event e = Simple(type);
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = position.x / static_cast<float>(Screen::width());
    // SDL gives touches as fractions of the window from the top: on a 960-pixel-high screen y =
    // 240 becomes 1 - 0.25 = 0.75. The screen size must not be zero.
    e.tfinger.y = 1.0f - position.y / static_cast<float>(Screen::height());
    e.tfinger.pressure = 1.0f;
    return e;
}

SDL_Event InputInjector::Mouse(Uint32 type, int button, Vector2 position) {
    SDL_Event e = Simple(type);
    int x = static_cast<int>(position.x);
    // Mouse events use whole pixels. The fraction is cut before the flip, so at height 960 a y of
    // 240.7 gives 720.
    int y = Screen::height() - static_cast<int>(position.y);
    // SDL_Event is a union, so only the member that belongs to the type may be filled.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SdlButton(button);
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

bool InputInjector::Push(SDL_Event event) {
    int result = SDL_PushEvent(&event);
    // Only a negative result fails the test. Zero means an event filter dropped the event, which
    // the caller sees as false.
    if (result < 0) ADD_FAILURE() << "SDL_PushEvent failed: " << SDL_GetError();
    return result > 0;
}

void InputInjector::TouchDown(int finger, Vector2 position) {
    // All touches share one device, so the finger number alone tells them apart and must be the
    // same in down, move and up.
    Push(Finger(SDL_FINGERDOWN, kTouchDevice, finger, position));
}

void InputInjector::TouchMove(int finger, Vector2 position) {
    Push(Finger(SDL_FINGERMOTION, kTouchDevice, finger, position));
}

void InputInjector::TouchUp(int finger, Vector2 position) {
    Push(Finger(SDL_FINGERUP, kTouchDevice, finger, position));
}

void InputInjector::MouseMove(Vector2 position) {
    // The button is ignored for motion, so 0 is only a filler.
    Push(Mouse(SDL_MOUSEMOTION, 0, position));
}

void InputInjector::MouseDown(int button, Vector2 position) {
    Push(Mouse(SDL_MOUSEBUTTONDOWN, button, position));
}

void InputInjector::MouseUp(int button, Vector2 position) {
    Push(Mouse(SDL_MOUSEBUTTONUP, button, position));
}

void InputInjector::SdlKeyDown(SDL_Keycode key, bool repeat) {
    SDL_Event e = Simple(SDL_KEYDOWN);
    e.key.state = SDL_PRESSED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = key;
    // The scancode is looked up from the key in the current layout, so both fields describe the
    // same key.
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    Push(e);
}

void InputInjector::SdlKeyUp(SDL_Keycode key) {
    SDL_Event e = Simple(SDL_KEYUP);
    e.key.state = SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    Push(e);
}

void InputInjector::Text(const std::string& utf8) {
    SDL_Event e = Simple(SDL_TEXTINPUT);
    // The event's text array also holds the terminating zero. With SDL's 32 bytes the longest text
    // is 31 bytes, or 15 Cyrillic letters of two bytes each; longer text fails the test and
    // nothing is pushed.
    if (utf8.size() >= sizeof(e.text.text)) {
        ADD_FAILURE() << "text longer than one SDL text event: " << utf8;
        return;
    }
    std::memcpy(e.text.text, utf8.c_str(), utf8.size() + 1);
    Push(e);
}

void InputInjector::Window(SDL_WindowEventID id) {
    // The window id and both data fields stay zero, so a size event sent this way carries no size.
    SDL_Event e = Simple(SDL_WINDOWEVENT);
    e.window.event = static_cast<Uint8>(id);
    Push(e);
}

}  // namespace platform::testing
