#pragma once
// Input: the touch, mouse, key and text state that game code reads during a frame, and the SDL
// event loop that fills it. In the frame's Input step the module polls every pending SDL event,
// updates the state, and hands each event to the event listeners; the state then holds still for
// the rest of the frame. Positions are pixels with the origin at the bottom left. Tests push SDL
// events (tests/support/InputInjector.h) and step.
//
// Decision: the app going to the background (SDL_APP_WILLENTERBACKGROUND, window minimised)
// cancels every touch and pauses the engine (Engine::SetPaused(true)); coming back
// (SDL_APP_DIDENTERFOREGROUND, window restored) resumes it. SDL_QUIT asks the app to quit.
// Decision: the module holds a reference on SDL's events subsystem while an engine runs
// (initialising it when nobody did), so headless runs and tests work without video; pending
// events are dropped at shutdown.
#include <functional>
#include <string>

#include "platform/core/EnumNames.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Math.h"

union SDL_Event;

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
inline constexpr EnumName<TouchPhase> kTouchPhaseNames[] = {{TouchPhase::Began, "Began"},
                                                            {TouchPhase::Moved, "Moved"},
                                                            {TouchPhase::Stationary, "Stationary"},
                                                            {TouchPhase::Ended, "Ended"},
                                                            {TouchPhase::Canceled, "Canceled"}};

struct Touch {
    int fingerId = 0;
    Vector2 position;       // pixels, origin bottom left
    Vector2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // Decision: touches are listed in the order they began; fingerId is the smallest number not
    // held by another listed touch. Phases follow the frames: Began in the frame the finger went
    // down, Moved or Stationary (position changed since the previous frame or not), Ended or
    // Canceled in the frame it went up, after which the touch is gone. A touch that begins and
    // ends within one frame reads Began in that frame and Ended in the next, so no tap is lost.
    // deltaPosition is zero while Began. Finger coordinates (normalised by SDL) are scaled by the
    // Screen size.
    // Decision: the left mouse button stands in for a touch (desktop play): pressed, it adds a
    // touch that moves with the mouse and ends on release.
    // Decision: with Application::multiTouchEnabled() false only the first touch is reported, and a
    // finger that goes down while another touch is held is ignored until it lifts.
    static int touchCount();
    // The index-th touch of this frame; raises std::out_of_range outside 0..touchCount()-1.
    static Touch GetTouch(int index);

    // Pixels, origin bottom left, z = 0: mouse coordinates scaled by the ratio of the Screen size
    // to the window size (1 when there is no window).
    // Decision: the mouse follows the first finger: a finger that goes down while no other finger
    // is down and the left button is up presses mouse button 0 and moves mousePosition until it
    // lifts, as on phones. SDL's own synthetic events (mouse from touch, touch from mouse) are
    // ignored, so nothing counts twice whatever SDL's hints say.
    static Vector3 mousePosition();
    // Buttons 0 left, 1 right, 2 middle, 3 and 4 the side buttons; others raise std::out_of_range.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // KeyCode::None reads false; a value outside the enum raises std::out_of_range.
    // Decision: GetKeyDown/GetKeyUp are true in the frame of the press/release (both, when both
    // came in one frame), GetKey while held; key repeats are ignored.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // Text typed this frame, UTF-8. SDL delivers text only while text input is started.
    static const std::string& inputString();
    static void StartTextInput();
    static void StopTextInput();

    // Returns an id for RemoveEventListener. Listeners are called on the main thread, after the
    // state has taken the event in, each behind a guard (the window module follows window events
    // through them); they stay registered until removed or until the engine shuts down.
    static int AddEventListener(std::function<void(const SDL_Event&)> listener);
    static void RemoveEventListener(int id);
};

const char* ToString(TouchPhase phase);

}  // namespace platform
