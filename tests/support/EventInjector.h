#pragma once
// Feeds SDL events to the engine the way a device would, for input tests and the scripted player:
// each call pushes one event onto SDL's queue, and the next frame's Input step takes it in. Positions
// are pixels with the origin at the bottom left (converted to SDL's normalised finger and top-left
// window coordinates against the current Screen size). Test finger numbers become SDL finger ids of one
// touch device. A push that SDL refuses (its events subsystem not started) is a failure, reported to
// the handler given at construction (by default an error line in the engine log); InputInjector.h
// makes it fail the GoogleTest test.
#include <SDL.h>

#include <functional>
#include <string>

#include "platform/input/KeyCode.h"
#include "platform/math/Math.h"

namespace platform::testing {

class EventInjector {
public:
    using FailureHandler = std::function<void(const std::string&)>;

    explicit EventInjector(FailureHandler onFailure = {});

    static constexpr SDL_TouchID kTouchDevice = 1;

    void TouchDown(int finger, Vector2 position);
    void TouchMove(int finger, Vector2 position);
    void TouchUp(int finger, Vector2 position);

    // Buttons as Input numbers them: 0 left, 1 right, 2 middle.
    void MouseMove(Vector2 position);
    void MouseDown(int button, Vector2 position);
    void MouseUp(int button, Vector2 position);

    void KeyDown(KeyCode key, bool repeat = false) { SdlKeyDown(SdlKeyFromKeyCode(key), repeat); }
    void KeyUp(KeyCode key) { SdlKeyUp(SdlKeyFromKeyCode(key)); }
    void SdlKeyDown(SDL_Keycode key, bool repeat = false);
    void SdlKeyUp(SDL_Keycode key);
    void Text(const std::string& utf8);

    void AppBackground() { Push(Simple(SDL_APP_WILLENTERBACKGROUND)); }
    void AppForeground() { Push(Simple(SDL_APP_DIDENTERFOREGROUND)); }
    void Window(SDL_WindowEventID id);
    void Quit() { Push(Simple(SDL_QUIT)); }

    bool Push(SDL_Event event);
    static SDL_Event Simple(Uint32 type);
    static SDL_Event Finger(Uint32 type, SDL_TouchID device, int finger, Vector2 position);
    static SDL_Event Mouse(Uint32 type, int button, Vector2 position);

private:
    void Fail(const std::string& message) const;

    FailureHandler _onFailure;
};

}  // namespace platform::testing
