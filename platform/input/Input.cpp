/*
 * Turns SDL events into the touch, mouse, key and text state that the Input queries read. Once per
 * frame PollFrame ages the previous state in BeginFrame, applies each queued event with TakeIn,
 * passes it on to the listeners, and settles the touch phases in EndFrame. The left mouse button
 * also makes a touch, and a first finger also holds button 0; SDL's own synthetic events for
 * either are dropped so that nothing counts twice. All of this shares one file-level state,
 * replaced when input starts and stops.
 */
#include "platform/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/input/InputTypes.h"

namespace platform {

namespace {

constexpr int kMouseButtons = 5;
constexpr size_t kKeyCount = static_cast<size_t>(KeyCode::Count);
// Who holds a mouse button down: the mouse itself, or the first finger standing in for it.
constexpr uint8_t kByMouse = 1;
constexpr uint8_t kByFinger = 2;

// One contact, from its press until its end has been reported for a frame. `device` and `finger`
// identify it to SDL, while `fingerId` is the small number callers see. A lifted touch stays
// listed with `down` false until BeginFrame erases it.
struct TrackedTouch {
    int fingerId = 0;
    bool fromMouse = false;
    SDL_TouchID device = 0;
    SDL_FingerID finger = 0;
    Vector2 position;
    Vector2 framePosition;  // at the start of this frame
    TouchPhase phase = TouchPhase::Began;
    bool down = true;                      // the finger or button has not been lifted
    std::optional<TouchPhase> pendingEnd;  // lifted in the frame it began: reported next frame
    Vector2 endPosition;
    bool drivesMouse = false;
};

// Positions are in screen pixels with y growing upwards. Holders and keyHeld last across frames;
// the down and up bits and the text last for one.
struct State {
    std::vector<TrackedTouch> touches;  // in the order they began
    Vector2 mouse;
    std::array<uint8_t, kMouseButtons> buttonHolders{};
    std::bitset<kMouseButtons> buttonDown, buttonUp;
    std::bitset<kKeyCount> keyHeld, keyDown, keyUp;
    std::string text;
};

// Shared ownership and the `removed` flag let a listener be removed while Dispatch is still
// walking its snapshot.
struct Listener {
    int id;
    std::function<void(const SDL_Event&)> fn;
    bool removed = false;
};

State g_state;
std::vector<std::shared_ptr<Listener>> g_listeners;
int g_nextListenerId = 1;
bool g_eventsHeld = false;  // this module holds a reference on SDL's events subsystem

// The bitsets do not check their index in operator[], so the check is made here. KeyCode::Count
// itself is rejected.
size_t KeyIndex(KeyCode key) {
    auto index = static_cast<size_t>(key);
    if (static_cast<int>(key) < 0 || index >= kKeyCount)
        throw std::out_of_range("Input: invalid key code " + std::to_string(static_cast<int>(key)));
    return index;
}

size_t ButtonIndex(int button) {
    if (button < 0 || button >= kMouseButtons)
        throw std::out_of_range("Input: invalid mouse button " + std::to_string(button) + " (0 to " +
                                std::to_string(kMouseButtons - 1) + ")");
    return static_cast<size_t>(button);
}

// SDL numbers left 1, middle 2, right 3, x1 4, x2 5; ours are left 0, right 1, middle 2, 3, 4.
int ButtonFromSdl(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        case SDL_BUTTON_X1:
            return 3;
        case SDL_BUTTON_X2:
            return 4;
        default:
            return -1;
    }
}

// A button is down while any holder bit is set, and buttonDown marks only the change from none. If
// the mouse (1) holds it and a finger (2) joins, holders becomes 3 with no second down.
void Hold(int button, uint8_t holder) {
    auto& holders = g_state.buttonHolders[static_cast<size_t>(button)];
    if (holders == 0) g_state.buttonDown.set(static_cast<size_t>(button));
    holders |= holder;
}

void Release(int button, uint8_t holder) {
    auto& holders = g_state.buttonHolders[static_cast<size_t>(button)];
    // A release by someone who holds nothing must not produce an up.
    if (!(holders & holder)) return;
    holders &= static_cast<uint8_t>(~holder);
    // Only the last holder to let go raises the up: from 3, releasing the finger leaves 1 and the
    // button stays held.
    if (holders == 0) g_state.buttonUp.set(static_cast<size_t>(button));
}

// SDL gives finger positions as fractions of the window with y downwards. On an 800 by 600 screen,
// (0.25, 0.25) becomes (200, 450).
Vector2 FingerPixels(float x, float y) {
    return {x * static_cast<float>(Screen::width()), (1.0f - y) * static_cast<float>(Screen::height())};
}

// Window units can differ from screen pixels. With a 400 by 300 window and an 800 by 600 screen,
// (100, 50) becomes (200, 500). An unknown window or one of zero size leaves the scale at 1, which
// also avoids dividing by zero.
Vector2 MousePixels(Uint32 windowId, int x, int y) {
    float scaleX = 1, scaleY = 1;
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
            int w = 0, h = 0;
            SDL_GetWindowSize(window, &w, &h);
            if (w > 0 && h > 0) {
                scaleX = static_cast<float>(Screen::width()) / static_cast<float>(w);
                scaleY = static_cast<float>(Screen::height()) / static_cast<float>(h);
            }
        }
    }
    return {static_cast<float>(x) * scaleX, static_cast<float>(Screen::height()) - static_cast<float>(y) * scaleY};
}

bool AnyHeld(bool fingersOnly) {
    return std::any_of(g_state.touches.begin(), g_state.touches.end(),
                       [&](const TrackedTouch& t) { return t.down && !(fingersOnly && t.fromMouse); });
}

// Only touches still down match, so one that waits for its end to be reported cannot be moved or
// ended again. The mouse has at most one held touch, so its device and finger are ignored. The
// pointer is good only until the touch list changes.
TrackedTouch* FindHeld(bool fromMouse, SDL_TouchID device = 0, SDL_FingerID finger = 0) {
    for (auto& t : g_state.touches)
        if (t.down && t.fromMouse == fromMouse && (fromMouse || (t.device == device && t.finger == finger))) return &t;
    return nullptr;
}

// Takes the lowest number not in the list, so ids 0 and 2 leave 1. Ended touches keep theirs until
// they are erased, so one frame never shows an id twice.
int FreeFingerId() {
    for (int id = 0;; ++id)
        if (std::none_of(g_state.touches.begin(), g_state.touches.end(),
                         [id](const TrackedTouch& t) { return t.fingerId == id; }))
            return id;
}

void BeginTouch(bool fromMouse, SDL_TouchID device, SDL_FingerID finger, Vector2 position) {
    if (FindHeld(fromMouse, device, finger)) return;  // a repeated down for a held finger
    // Without multi-touch a second finger is never tracked, so its later events find no touch.
    if (!Application::multiTouchEnabled() && AnyHeld(false)) return;
    TrackedTouch t;
    t.fingerId = FreeFingerId();
    t.fromMouse = fromMouse;
    t.device = device;
    t.finger = finger;
    t.position = t.framePosition = position;
    // Must run before push_back, or the new finger would count itself as already held. The choice
    // is made only here, so a second finger does not take over the mouse when the first lifts.
    if (!fromMouse && !AnyHeld(true) && !(g_state.buttonHolders[0] & kByMouse)) {
        t.drivesMouse = true;
        g_state.mouse = position;
        Hold(0, kByFinger);
    }
    g_state.touches.push_back(t);
}

void MoveTouch(TrackedTouch& t, Vector2 position) {
    t.position = position;
    if (t.drivesMouse) g_state.mouse = position;
}

void EndTouch(TrackedTouch& t, Vector2 position, TouchPhase phase) {
    t.down = false;
    // A touch that begins and ends within one frame keeps Began for that frame. Its end and end
    // position wait for the next BeginFrame, so callers see both phases.
    if (t.phase == TouchPhase::Began) {
        t.pendingEnd = phase;
        t.endPosition = position;
    } else {
        t.position = position;
        t.phase = phase;
    }
    // The button is released at once even if the touch's end waits, so a quick tap can set button
    // 0 down and up in the same frame.
    if (t.drivesMouse) {
        g_state.mouse = position;
        Release(0, kByFinger);
        t.drivesMouse = false;
    }
}

// Each touch ends where it last was. A finger-up that arrives later finds no held touch and does
// nothing.
void CancelAllTouches() {
    for (auto& t : g_state.touches)
        if (t.down) EndTouch(t, t.position, TouchPhase::Canceled);
}

void SetPaused(bool paused) {
    if (paused) CancelAllTouches();
    if (Engine* engine = Engine::TryInstance()) engine->SetPaused(paused);
}

void BeginFrame() {
    auto& s = g_state;
    // Erasing comes before the loop below. The other way round, an end that had waited would
    // become a phase and be erased before any caller saw it.
    std::erase_if(s.touches, [](const TrackedTouch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : s.touches) {
        // Taken before endPosition is applied, so the delta of a delayed end covers the last
        // stretch of movement.
        t.framePosition = t.position;
        if (t.pendingEnd) {
            t.phase = *t.pendingEnd;
            t.position = t.endPosition;
            t.pendingEnd.reset();
        } else {
            // Provisional: EndTouch may replace it during the frame, and EndFrame may turn it into
            // Moved.
            t.phase = TouchPhase::Stationary;
        }
    }
    s.buttonDown.reset();
    s.buttonUp.reset();
    s.keyDown.reset();
    s.keyUp.reset();
    s.text.clear();
}

// Only Stationary touches change, so Began, Ended and Canceled survive. The comparison is with the
// start of the frame, so a finger that moves and comes back within it stays Stationary.
void EndFrame() {
    for (auto& t : g_state.touches)
        if (t.phase == TouchPhase::Stationary &&
            (t.position.x != t.framePosition.x || t.position.y != t.framePosition.y))
            t.phase = TouchPhase::Moved;
}

void TakeIn(const SDL_Event& e) {
    auto& s = g_state;
    switch (e.type) {
        case SDL_FINGERDOWN:
            // This id marks touches SDL makes from the mouse; the button case below begins its
            // own.
            if (e.tfinger.touchId != SDL_MOUSE_TOUCHID)
                BeginTouch(false, e.tfinger.touchId, e.tfinger.fingerId, FingerPixels(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            if (auto* t = FindHeld(false, e.tfinger.touchId, e.tfinger.fingerId))
                MoveTouch(*t, FingerPixels(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (auto* t = FindHeld(false, e.tfinger.touchId, e.tfinger.fingerId))
                EndTouch(*t, FingerPixels(e.tfinger.x, e.tfinger.y), TouchPhase::Ended);
            break;
        case SDL_MOUSEMOTION:
            // This id marks mouse events SDL makes from a finger, which BeginTouch and MoveTouch
            // already cover.
            if (e.motion.which != SDL_TOUCH_MOUSEID) {
                s.mouse = MousePixels(e.motion.windowID, e.motion.x, e.motion.y);
                if (auto* t = FindHeld(true)) MoveTouch(*t, s.mouse);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int button = ButtonFromSdl(e.button.button);
            if (e.button.which == SDL_TOUCH_MOUSEID || button < 0) break;
            s.mouse = MousePixels(e.button.windowID, e.button.x, e.button.y);
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                Hold(button, kByMouse);
                if (button == 0) BeginTouch(true, 0, 0, s.mouse);
            } else {
                Release(button, kByMouse);
                // The mouse may have no touch, as when multi-touch was off and a finger was
                // already held.
                if (auto* t = button == 0 ? FindHeld(true) : nullptr) EndTouch(*t, s.mouse, TouchPhase::Ended);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            KeyCode key = KeyCodeFromSdl(e.key.keysym.sym);
            // Auto-repeat is dropped, and the keyHeld tests below let only real changes through. A
            // key pressed and released in one frame sets both keyDown and keyUp.
            if (key == KeyCode::None || e.key.repeat) break;
            size_t i = static_cast<size_t>(key);
            if (e.type == SDL_KEYDOWN && !s.keyHeld[i]) {
                s.keyHeld.set(i);
                s.keyDown.set(i);
            } else if (e.type == SDL_KEYUP && s.keyHeld[i]) {
                s.keyHeld.reset(i);
                s.keyUp.set(i);
            }
            break;
        }
        case SDL_TEXTINPUT:
            // Appended, because one frame can bring several text events.
            s.text += e.text.text;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) SetPaused(true);
            if (e.window.event == SDL_WINDOWEVENT_RESTORED) SetPaused(false);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            break;
        case SDL_QUIT:
            Application::Quit();
            break;
        default:
            break;
    }
}

void Dispatch(const SDL_Event& e) {
    if (g_listeners.empty()) return;
    // The copy lets a listener add or remove listeners during the call. One removed meanwhile is
    // skipped, and one added first hears the next event.
    auto snapshot = g_listeners;
    for (auto& listener : snapshot)
        if (!listener->removed) CallGuarded([&] { listener->fn(e); });
}

void PollFrame() {
    BeginFrame();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // State is updated first, so a listener that queries Input sees this event already
        // applied.
        TakeIn(e);
        Dispatch(e);
    }
    EndFrame();
}

void StartInput(Engine& engine) {
    g_state = State{};
    if (!g_eventsHeld) {
        // If this fails, no frame hook is added and the state stays empty.
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
            Log::Error(std::string("[Input] SDL events could not start: ") + SDL_GetError());
            return;
        }
        g_eventsHeld = true;
    }
    engine.AddFrameHook(FrameSlot::Input, [] { PollFrame(); });
}

void StopInput() {
    // Flushed while events are still running, so queued input does not carry over into a later
    // start.
    if (SDL_WasInit(SDL_INIT_EVENTS)) SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    if (g_eventsHeld) {
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        g_eventsHeld = false;
    }
    g_state = State{};
    // Flagged as well as cleared, because a Dispatch in progress may still hold them in its
    // snapshot.
    for (auto& listener : g_listeners) listener->removed = true;
    g_listeners.clear();
}

}  // namespace

int Input::touchCount() {
    int count = static_cast<int>(g_state.touches.size());
    // The list can hold more than one touch with multi-touch off, such as an ended one beside a
    // new one; then only the oldest is shown.
    return Application::multiTouchEnabled() ? count : std::min(count, 1);
}

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount())
        throw std::out_of_range("Input::GetTouch: index " + std::to_string(index) + " is outside the " +
                                std::to_string(touchCount()) + " touches of this frame");
    const TrackedTouch& t = g_state.touches[static_cast<size_t>(index)];
    Touch touch;
    touch.fingerId = t.fingerId;
    touch.position = t.position;
    touch.phase = t.phase;
    // Movement within the frame a touch began is left out of the delta; the next frame measures
    // from the last position.
    if (t.phase != TouchPhase::Began)
        touch.deltaPosition = Vector2(t.position.x - t.framePosition.x, t.position.y - t.framePosition.y);
    return touch;
}

Vector3 Input::mousePosition() {
    return {g_state.mouse.x, g_state.mouse.y, 0.0f};
}

// Reads the holders, so a finger standing in for the mouse counts too.
bool Input::GetMouseButton(int button) {
    return g_state.buttonHolders[ButtonIndex(button)] != 0;
}

bool Input::GetMouseButtonDown(int button) {
    return g_state.buttonDown[ButtonIndex(button)];
}

bool Input::GetMouseButtonUp(int button) {
    return g_state.buttonUp[ButtonIndex(button)];
}

bool Input::GetKey(KeyCode key) {
    return g_state.keyHeld[KeyIndex(key)];
}

bool Input::GetKeyDown(KeyCode key) {
    return g_state.keyDown[KeyIndex(key)];
}

bool Input::GetKeyUp(KeyCode key) {
    return g_state.keyUp[KeyIndex(key)];
}

// Refers to the live text, which the next BeginFrame clears; copy it to keep it.
const std::string& Input::inputString() {
    return g_state.text;
}

void Input::StartTextInput() {
    SDL_StartTextInput();
}

void Input::StopTextInput() {
    SDL_StopTextInput();
}

int Input::AddEventListener(std::function<void(const SDL_Event&)> listener) {
    int id = g_nextListenerId++;
    g_listeners.push_back(std::make_shared<Listener>(Listener{id, std::move(listener)}));
    return id;
}

// An unknown id changes nothing. The flag is set before erasing so that a running Dispatch also
// skips the listener.
void Input::RemoveEventListener(int id) {
    for (auto& listener : g_listeners)
        if (listener->id == id) listener->removed = true;
    std::erase_if(g_listeners, [](const std::shared_ptr<Listener>& l) { return l->removed; });
}

const char* ToString(TouchPhase phase) {
    return NameIn(kTouchPhaseNames, phase, "Unknown");
}

void RegisterInputTypes() {
    static const bool done = [] {
        RegisterEnum("Platform.TouchPhase", kTouchPhaseNames);
        EnumInfo keys;
        keys.fullName = "Platform.KeyCode";
        // Values run from 0 to Count - 1, each named by ToString, so the table follows the enum
        // when keys are added.
        for (int k = 0; k < static_cast<int>(KeyCode::Count); ++k)
            keys.values.emplace_back(k, ToString(static_cast<KeyCode>(k)));
        EnumRegistry::Add(typeid(KeyCode), std::move(keys));
        Engine::AddModuleHook(ModuleHook::BeforeFirstScene, [](Engine& engine) { StartInput(engine); });
        Engine::AddModuleHook(ModuleHook::Shutdown, [](Engine&) { StopInput(); });
        return true;
    }();
    (void)done;
}

}  // namespace platform
