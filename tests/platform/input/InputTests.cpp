/*
 * Feeds SDL events to the engine and checks the input state that a game would read in the
 * following frame. Events are pushed through an InputInjector and wait in the queue until
 * host.Step() takes them in, so the number of steps between pushes decides what counts as the same
 * frame. The tests cover touches, mouse, keys, text, background changes, listeners and shutdown.
 * Touch and mouse also imitate each other, so several tests read both after pushing only one kind.
 */
#include "platform/input/Input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/input/InputTypes.h"
#include "tests/support/InputInjector.h"
#include "tests/support/MathPrinters.h"
#include "tests/support/TestHost.h"

using namespace platform;
using namespace platform::testing;

namespace {

// Points on quarters and eighths of the 540x960 screen survive the normalised round trip exactly.
const Vector2 kA(135, 240);
// The three points lie at a quarter, a half and three quarters of the screen in both directions.
const Vector2 kB(270, 480);
const Vector2 kC(405, 720);

// Holds the touch fields these tests compare, so that a whole frame can be checked as one list.
struct Seen {
    int fingerId;
    TouchPhase phase;
    Vector2 position;
    Vector2 delta;
};

// Compares positions exactly, without a tolerance, which works only with points that survive the
// conversion unrounded.
bool operator==(const Seen& a, const Seen& b) {
    return a.fingerId == b.fingerId && a.phase == b.phase && a.position == b.position && a.delta == b.delta;
}

void PrintTo(const Seen& s, std::ostream* os) {
    *os << "{finger " << s.fingerId << ", " << ToString(s.phase) << ", ";
    PrintTo(s.position, os);
    *os << ", delta ";
    PrintTo(s.delta, os);
    *os << "}";
}

// Reads the touches by list index. The index is not the finger id: after a finger is lifted and
// another lands, the two can differ.
std::vector<Seen> Touches() {
    std::vector<Seen> out;
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        out.push_back({t.fingerId, t.phase, t.position, t.deltaPosition});
    }
    return out;
}

class InputTest : public ::testing::Test {
protected:
    // Runs the registration before the host is built, because members are initialised in order of
    // declaration.
    bool registered_ = (RegisterInputTypes(), true);
    TestHost host;
    InputInjector inject;
};

TEST_F(InputTest, TouchPhasesFollowTheFrames) {
    using P = TouchPhase;
    const Vector2 zero;
    // SDL's finger number 7 is not passed on; the first touch is reported as finger 0.
    inject.TouchDown(7, kA);
    host.Step();
    EXPECT_EQ(Touches(), (std::vector<Seen>{{0, P::Began, kA, zero}}));
    host.Step();
    EXPECT_EQ(Touches(), (std::vector<Seen>{{0, P::Stationary, kA, zero}}));

    // Two moves in one frame add up; a move back to the same place in a later frame is stationary.
    inject.TouchMove(7, kB);
    inject.TouchMove(7, kC);
    host.Step();
    // The delta spans the whole frame, from kA to kC, and the stop at kB leaves no trace.
    EXPECT_EQ(Touches(), (std::vector<Seen>{{0, P::Moved, kC, kC - kA}}));
    inject.TouchMove(7, kB);
    inject.TouchMove(7, kC);
    host.Step();
    EXPECT_EQ(Touches(), (std::vector<Seen>{{0, P::Stationary, kC, zero}}));

    // The lift carries a position of its own, so the ending touch still reports a last movement.
    inject.TouchUp(7, kB);
    host.Step();
    EXPECT_EQ(Touches(), (std::vector<Seen>{{0, P::Ended, kB, kB - kC}}));
    // An ended touch is listed for one frame and then dropped.
    host.Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, ATapWithinOneFrameIsSeenBeganThenEnded) {
    inject.TouchDown(1, kA);
    inject.TouchUp(1, kB);
    // Both events arrive in this frame, but the lift is held back to the next one. Otherwise code
    // that waits for Began would miss a quick tap.
    host.Step();
    // The touch is reported where it began, and the move to kB shows up with the end.
    EXPECT_EQ(Touches(), (std::vector<Seen>{{0, TouchPhase::Began, kA, {}}}));
    host.Step();
    EXPECT_EQ(Touches(), (std::vector<Seen>{{0, TouchPhase::Ended, kB, kB - kA}}));
    host.Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TouchesKeepStartOrderAndReuseTheSmallestFreeFingerId) {
    using P = TouchPhase;
    inject.TouchDown(10, kA);
    inject.TouchDown(20, kB);
    host.Step();
    EXPECT_EQ(Touches(), (std::vector<Seen>{{0, P::Began, kA, {}}, {1, P::Began, kB, {}}}));

    // The lifted touch is still listed in this frame, so its id is not free for a new finger yet ...
    inject.TouchUp(10, kA);
    inject.TouchDown(30, kC);
    host.Step();
    EXPECT_EQ(Touches(), (std::vector<Seen>{{0, P::Ended, kA, {}}, {1, P::Stationary, kB, {}}, {2, P::Began, kC, {}}}));
    // ... and once it is gone the next finger takes it, listed last.
    inject.TouchDown(40, kA);
    host.Step();
    EXPECT_EQ(Touches(),
              (std::vector<Seen>{{1, P::Stationary, kB, {}}, {2, P::Stationary, kC, {}}, {0, P::Began, kA, {}}}));
}

TEST_F(InputTest, WithoutMultiTouchOnlyTheFirstTouchCounts) {
    Application::SetMultiTouchEnabled(false);
    // The order of the two events decides which finger counts, even though both arrive in one
    // frame.
    inject.TouchDown(1, kA);
    inject.TouchDown(2, kB);
    host.Step();
    EXPECT_EQ(Touches(), (std::vector<Seen>{{0, TouchPhase::Began, kA, {}}}));

    // The second finger stays ignored after the first lifts, even while it moves.
    inject.TouchUp(1, kA);
    inject.TouchMove(2, kC);
    host.Step();
    EXPECT_EQ(Touches(), (std::vector<Seen>{{0, TouchPhase::Ended, kA, {}}}));
    inject.TouchMove(2, kA);
    host.Step();
    EXPECT_EQ(Input::touchCount(), 0);
    inject.TouchUp(2, kA);
    // With the ignored finger lifted no finger is down, so the next one counts as the first again.
    inject.TouchDown(3, kC);
    host.Step();
    EXPECT_EQ(Touches(), (std::vector<Seen>{{0, TouchPhase::Began, kC, {}}}));

    // Switching multi-touch on and off again only changes what is reported.
    Application::SetMultiTouchEnabled(true);
    inject.TouchDown(4, kA);
    host.Step();
    EXPECT_EQ(Input::touchCount(), 2);
    Application::SetMultiTouchEnabled(false);
    // There is no step between the switch and this check, so the filter acts when touches are
    // read. The second finger is still tracked but hidden.
    EXPECT_EQ(Touches(), (std::vector<Seen>{{0, TouchPhase::Stationary, kC, {}}}));
    // The valid indices follow the filtered count of one.
    EXPECT_THROW(Input::GetTouch(1), std::out_of_range);
}

TEST_F(InputTest, TheLeftMouseButtonStandsInForATouch) {
    inject.MouseMove(kA);
    host.Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::mousePosition(), Vector3(kA.x, kA.y, 0));

    inject.MouseDown(0, kA);
    // Only the left button makes a touch. The right one is pressed at the same time to show that
    // it adds no second finger.
    inject.MouseDown(1, kA);
    host.Step();
    EXPECT_EQ(Touches(), (std::vector<Seen>{{0, TouchPhase::Began, kA, {}}}));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(0));

    inject.MouseMove(kB);
    inject.MouseUp(1, kB);
    // Down and up are true just for the frame of the change, while GetMouseButton follows the held
    // state.
    host.Step();
    EXPECT_EQ(Touches(), (std::vector<Seen>{{0, TouchPhase::Moved, kB, kB - kA}}));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetMouseButton(1));

    // The release comes at a new position without a separate move event, and both the touch and
    // the mouse take that position.
    inject.MouseUp(0, kC);
    host.Step();
    EXPECT_EQ(Touches(), (std::vector<Seen>{{0, TouchPhase::Ended, kC, kC - kB}}));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(kC.x, kC.y, 0));
}

TEST_F(InputTest, TheFirstFingerMovesTheMouse) {
    inject.TouchDown(1, kA);
    host.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(kA.x, kA.y, 0));

    // A second finger leaves the mouse to the first; the button goes up with the first finger.
    inject.TouchDown(2, kC);
    inject.TouchMove(1, kB);
    host.Step();
    EXPECT_EQ(Input::mousePosition(), Vector3(kB.x, kB.y, 0));
    inject.TouchUp(1, kB);
    // The remaining finger moves in the very frame in which the first lifts, yet the mouse stays
    // where the first finger left it.
    inject.TouchMove(2, kA);
    host.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(kB.x, kB.y, 0));

    // While the other finger is still down, a new finger does not take the mouse over.
    inject.TouchDown(3, kC);
    host.Step();
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, SdlSyntheticEventsAreNotCountedTwice) {
    SDL_Event fromTouch = InputInjector::Mouse(SDL_MOUSEBUTTONDOWN, 0, kA);
    // SDL marks mouse events it made from touches with this id, and touches it made from the mouse
    // with SDL_MOUSE_TOUCHID. Input does that imitation itself, so taking these in as well would
    // report one press twice.
    fromTouch.button.which = SDL_TOUCH_MOUSEID;
    inject.Push(fromTouch);
    inject.Push(InputInjector::Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, kB));
    host.Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, KeysAsSdlReportsThem) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode key;
    };
    // Escape appears twice because the Android back key is mapped to it too.
    const Case cases[] = {{SDLK_ESCAPE, KeyCode::Escape}, {SDLK_AC_BACK, KeyCode::Escape},
                          {SDLK_SPACE, KeyCode::Space},   {SDLK_RETURN, KeyCode::Return},
                          {SDLK_q, KeyCode::Q},           {SDLK_7, KeyCode::Alpha7},
                          {SDLK_F11, KeyCode::F11},       {SDLK_LEFT, KeyCode::LeftArrow}};
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.key));
        inject.SdlKeyDown(c.sdl);
        host.Step();
        EXPECT_TRUE(Input::GetKeyDown(c.key));
        EXPECT_TRUE(Input::GetKey(c.key));
        EXPECT_FALSE(Input::GetKeyUp(c.key));

        inject.SdlKeyDown(c.sdl, true);  // a repeat is no new press
        host.Step();
        EXPECT_FALSE(Input::GetKeyDown(c.key));
        EXPECT_TRUE(Input::GetKey(c.key));

        inject.SdlKeyUp(c.sdl);
        host.Step();
        EXPECT_TRUE(Input::GetKeyUp(c.key));
        EXPECT_FALSE(Input::GetKey(c.key));
        // One more frame clears the key-up state, which the next case needs when it shares the
        // same key.
        host.Step();
        EXPECT_FALSE(Input::GetKeyUp(c.key));
    }
}

TEST_F(InputTest, APressAndReleaseInOneFrameReadsAsBoth) {
    inject.KeyDown(KeyCode::Escape);
    inject.KeyUp(KeyCode::Escape);
    inject.SdlKeyDown(SDLK_PRINTSCREEN);  // no KeyCode: ignored
    // Presses and releases are remembered for the frame apart from the held state, so both read
    // true although the key is already up.
    host.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::None));
}

TEST_F(InputTest, InvalidKeysAndButtonsRaise) {
    // -1 and Count lie just outside the valid keys. None is inside them and simply reads as not
    // pressed.
    EXPECT_THROW(Input::GetKey(static_cast<KeyCode>(-1)), std::out_of_range);
    EXPECT_THROW(Input::GetKeyDown(KeyCode::Count), std::out_of_range);
    EXPECT_THROW(Input::GetMouseButton(5), std::out_of_range);
    EXPECT_THROW(Input::GetMouseButtonUp(-1), std::out_of_range);
    // With no touch on the screen even index 0 is out of range, so callers have to check
    // touchCount first.
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST_F(InputTest, TextTypedThisFrame) {
    Input::StartTextInput();
    // The second character takes two bytes in UTF-8 and has to come through unsplit. Texts of one
    // frame are joined in order of arrival, and the next frame starts empty.
    inject.Text("h\xC3\xA9");
    inject.Text("llo");
    host.Step();
    EXPECT_EQ(Input::inputString(), "h\xC3\xA9llo");
    host.Step();
    EXPECT_EQ(Input::inputString(), "");

    Input::StopTextInput();
}

TEST_F(InputTest, GoingToTheBackgroundCancelsTouchesAndPausesTheEngine) {
    std::vector<bool> pauses;
    host.engine().AddPauseListener([&](bool paused) { pauses.push_back(paused); });
    struct Case {
        const char* name;
        std::function<void()> leave, back;
    };
    // Going to the background and minimising the window are two separate SDL events that must have
    // the same effect.
    const Case cases[] = {
        {"app", [&] { inject.AppBackground(); }, [&] { inject.AppForeground(); }},
        {"window", [&] { inject.Window(SDL_WINDOWEVENT_MINIMIZED); }, [&] { inject.Window(SDL_WINDOWEVENT_RESTORED); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The listener stays registered for both cases, so the list is emptied between them.
        pauses.clear();
        inject.TouchDown(1, kA);
        inject.TouchDown(2, kB);
        host.Step();
        // One finger moves, one lifts and one lands before the app leaves, which covers a touch in
        // each state at that moment.
        inject.TouchMove(1, kC);
        inject.TouchUp(2, kB);
        inject.TouchDown(3, kC);
        c.leave();
        host.Step();
        // The lifted finger ended before the app left; the one that began this frame is Began now
        // and Canceled next frame.
        EXPECT_EQ(Touches(), (std::vector<Seen>{{0, TouchPhase::Canceled, kC, kC - kA},
                                                {1, TouchPhase::Ended, kB, {}},
                                                {2, TouchPhase::Began, kC, {}}}));
        EXPECT_EQ(pauses, std::vector<bool>{true});
        EXPECT_FALSE(Application::isFocused());
        // Input goes on while the engine is paused: this frame delivers the cancel that was held
        // back for the newest finger.
        host.Step();
        EXPECT_EQ(Touches(), (std::vector<Seen>{{2, TouchPhase::Canceled, kC, {}}}));
        // Events of the fingers that were down then are ignored.
        inject.TouchUp(1, kC);
        // The late lift pushed before this belongs to a finger already canceled, so it must not
        // produce a second end.
        c.back();
        host.Step();
        EXPECT_EQ(Input::touchCount(), 0);
        EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    }
}

TEST_F(InputTest, ListenersSeeEveryEventInOrder) {
    std::vector<std::string> seen;
    int first = 0;
    // The variable is declared beforehand because the listener captures it by reference and uses
    // its own id to remove itself.
    first = Input::AddEventListener([&](const SDL_Event& e) {
        seen.push_back("first " + std::to_string(e.type));
        // Removes the listener while the event is still being handed round. The second one must
        // receive this event all the same.
        if (e.type == SDL_KEYUP) Input::RemoveEventListener(first);
    });
    Input::AddEventListener([&](const SDL_Event& e) {
        // Throws on the first event, so that one has no second entry. The error is logged and
        // later events still arrive.
        if (e.type == SDL_WINDOWEVENT) throw std::runtime_error("listener failed");
        // The state has already taken the listener's event in.
        seen.push_back("second " + std::to_string(e.type) + (Input::GetKey(KeyCode::Space) ? " held" : " up"));
    });
    inject.Window(SDL_WINDOWEVENT_RESIZED);
    inject.KeyDown(KeyCode::Space);
    host.Step();
    inject.KeyUp(KeyCode::Space);
    host.Step();
    inject.KeyDown(KeyCode::Space);
    host.Step();

    auto w = std::to_string(SDL_WINDOWEVENT), down = std::to_string(SDL_KEYDOWN), up = std::to_string(SDL_KEYUP);
    // The window event and the first key press reach the first listener, and so does the release,
    // on which it removes itself. The last press is therefore seen by the second listener alone.
    EXPECT_EQ(seen, (std::vector<std::string>{"first " + w, "first " + down, "second " + down + " held", "first " + up,
                                              "second " + up + " up", "second " + down + " held"}));
    EXPECT_EQ(host.log().Texts(LogType::Exception), std::vector<std::string>{"listener failed"});
}

TEST_F(InputTest, QuitEventAsksTheAppToQuit) {
    inject.Quit();
    host.Step();
    // The event only sets the request, and the frame that received it still finishes normally.
    EXPECT_TRUE(Application::quitRequested());
}

TEST(InputEngineTest, StateAndQueueDoNotOutliveTheEngine) {
    RegisterInputTypes();
    {
        TestHost host;
        InputInjector inject;
        inject.TouchDown(1, kA);
        inject.KeyDown(KeyCode::A);
        host.Step();
        // SDL's event queue belongs to the process and not to the engine, so this touch would
        // appear in the next engine if shutdown left it there.
        inject.TouchDown(2, kB);  // still queued at shutdown
        EXPECT_EQ(Input::touchCount(), 1);
    }
    // Input can be read with no engine running and then reports nothing held or touched.
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    TestHost host;
    // A step is needed to prove it, since leftover events would only become visible once the queue
    // is read.
    host.Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
