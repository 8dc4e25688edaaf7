/*
 * Turns simple test calls into SDL events and puts them on SDL's queue. Static builders fill in an
 * event starting from a zeroed one, and the sending methods pass the result to Push, where a
 * refusal by SDL goes on to the failure handler. The object holds no state besides that handler:
 * it does not track which fingers or buttons are down, so matching presses and releases is up to
 * the caller. Positions are converted with the screen size at the moment of the call, so the
 * engine's screen must already have its size.
 */
#include "tests/support/EventInjector.h"

#include <cstring>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"

namespace platform::testing {

namespace {

// The numbers differ from SDL's, where middle is 2 and right is 3, so they cannot be passed
// through. Anything outside 0 to 3 becomes the second extra button.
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

EventInjector::EventInjector(FailureHandler onFailure) : _onFailure(std::move(onFailure)) {}

// Calling an empty std::function throws, hence the test before the handler is used.
void EventInjector::Fail(const std::string& message) const {
    if (_onFailure)
        _onFailure(message);
    else
        Log::Error(message);
}

SDL_Event EventInjector::Simple(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// Scales to SDL's 0 to 1 range and turns y over. On a 270 by 480 screen (135, 120) becomes (0.5,
// 0.75). Both screen dimensions must be nonzero.
SDL_Event EventInjector::Finger(Uint32 type, SDL_TouchID device, int finger, Vector2 position) {
    SDL_Event e = Simple(type);
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = position.x / static_cast<float>(Screen::width());
    e.tfinger.y = 1.0f - position.y / static_cast<float>(Screen::height());
    e.tfinger.pressure = 1.0f;
    return e;
}

// Drops the fraction and measures y from the top: at height 480, y = 100.7 gives 380. Motion and
// button events use different members of SDL's union, so only the one that fits the type is
// filled; for motion the button argument is ignored.
SDL_Event EventInjector::Mouse(Uint32 type, int button, Vector2 position) {
    SDL_Event e = Simple(type);
    int x = static_cast<int>(position.x);
    int y = Screen::height() - static_cast<int>(position.y);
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

// SDL returns 1 for a queued event, 0 for one that a filter dropped and a negative number for an
// error. A dropped event therefore gives false without counting as a failure.
bool EventInjector::Push(SDL_Event event) {
    int result = SDL_PushEvent(&event);
    if (result < 0) Fail(std::string("SDL_PushEvent failed: ") + SDL_GetError());
    return result > 0;
}

void EventInjector::TouchDown(int finger, Vector2 position) {
    Push(Finger(SDL_FINGERDOWN, kTouchDevice, finger, position));
}

void EventInjector::TouchMove(int finger, Vector2 position) {
    Push(Finger(SDL_FINGERMOTION, kTouchDevice, finger, position));
}

void EventInjector::TouchUp(int finger, Vector2 position) {
    Push(Finger(SDL_FINGERUP, kTouchDevice, finger, position));
}

void EventInjector::MouseMove(Vector2 position) {
    Push(Mouse(SDL_MOUSEMOTION, 0, position));
}

void EventInjector::MouseDown(int button, Vector2 position) {
    Push(Mouse(SDL_MOUSEBUTTONDOWN, button, position));
}

void EventInjector::MouseUp(int button, Vector2 position) {
    Push(Mouse(SDL_MOUSEBUTTONUP, button, position));
}

void EventInjector::SdlKeyDown(SDL_Keycode key, bool repeat) {
    SDL_Event e = Simple(SDL_KEYDOWN);
    e.key.state = SDL_PRESSED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = key;
    // The scancode is looked up from the keycode under the current layout, so that both fields
    // describe the same key.
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    Push(e);
}

void EventInjector::SdlKeyUp(SDL_Keycode key) {
    SDL_Event e = Simple(SDL_KEYUP);
    e.key.state = SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    Push(e);
}

void EventInjector::Text(const std::string& utf8) {
    SDL_Event e = Simple(SDL_TEXTINPUT);
    // The limit counts bytes, including the terminating zero. SDL2's field has 32, so 15 two-byte
    // Cyrillic letters fit and 16 are refused. A longer text is reported and not sent at all.
    if (utf8.size() >= sizeof(e.text.text)) {
        Fail("text longer than one SDL text event: " + utf8);
        return;
    }
    std::memcpy(e.text.text, utf8.c_str(), utf8.size() + 1);
    Push(e);
}

// The window id stays 0, from the zeroed event, so the event names no particular window.
void EventInjector::Window(SDL_WindowEventID id) {
    SDL_Event e = Simple(SDL_WINDOWEVENT);
    e.window.event = static_cast<Uint8>(id);
    Push(e);
}

}  // namespace platform::testing
