/*
 * Checks delay timers that run as routines on a host component. Each test starts timers with an
 * action that notes the current frame number, steps the host in frames of 0.1 s, and compares the
 * noted frames with the expected ones. The time scale is global state, so tests that change it set
 * it back to 1. One further test covers the lookup of a component's UI rectangle.
 */
#include "utilities/extensions/BehaviourExtensions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "tests/support/TestHost.h"
#include "utilities/UtilitiesTypes.h"

using namespace platform;
using platform::testing::TestHost;

namespace {

class Host : public Behaviour {};

struct DelayTimerTest : ::testing::Test {
    // Declared first so that registration is done before the fields below create the object and
    // its component.
    bool registered = (RegisterUtilitiesTypes(), true);
    TestHost host;
    Ref<SceneObject> object = SceneObject::Create("Timers");
    Ref<Host> timerHost = object->AddComponent<Host>();
    int frame = 0;
    std::vector<int> runs;

    BehaviourExtensions::Action Note() {
        // The action reads the frame counter when it runs, not when it is made, so the recorded
        // number is the frame of the run.
        return [this] { runs.push_back(frame); };
    }
    void Frames(int count, double dt = 0.1) {
        for (int i = 0; i < count; ++i) {
            // Counted before the step, so an action that runs during the first step records frame
            // 1.
            ++frame;
            host.Step(dt);
        }
    }
};

TEST_F(DelayTimerTest, RunsAfterEachFullDelayOnItsClock) {
    struct Case {
        const char* name;
        float delay;
        bool repeatable;
        bool ignoreTimeScale;
        float timeScale;
        std::vector<int> runs;  // frames of 0.1 s in which the action ran
    };
    // Each case runs for seven frames. At half speed a frame adds 0.05 s, so a 0.2 s delay ends on
    // frame 4, and the next run would fall on frame 8, outside the window. At scale 0 scaled
    // timers stand still while real-time ones keep their pace.
    const std::vector<Case> cases = {
        {"one-shot", 0.5f, false, false, 1, {5}},
        {"repeating, each delay from the previous run", 0.2f, true, false, 1, {2, 4, 6}},
        {"scaled time at half speed", 0.2f, true, false, 0.5f, {4}},
        {"scaled time while paused", 0.5f, false, false, 0, {}},
        {"real time while paused", 0.2f, true, true, 0, {2, 4, 6}},
        {"no delay, scaled: once a frame", 0, true, false, 1, {1, 2, 3, 4, 5, 6, 7}},
        {"no delay, real time: once a frame", 0, true, true, 1, {1, 2, 3, 4, 5, 6, 7}},
        {"a negative delay waits one frame", -1, false, true, 1, {1}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        frame = 0;
        runs.clear();
        Time::SetTimeScale(k.timeScale);
        RoutineHandle handle =
            BehaviourExtensions::StartDelayTimer(timerHost.get(), k.delay, k.repeatable, k.ignoreTimeScale, Note());
        EXPECT_TRUE(handle);
        EXPECT_TRUE(runs.empty());  // never inside the call
        Frames(7);
        EXPECT_EQ(runs, k.runs);
        // Repeating timers, and the one held up by the pause, are still alive here and would add
        // their runs to the next case.
        BehaviourExtensions::StopDelayTimer(timerHost.get(), handle);
    }
    Time::SetTimeScale(1);
    EXPECT_TRUE(host.log().Entries().empty());
}

TEST_F(DelayTimerTest, ShortFormsAreOneShotOrRepeatingOnScaledTime) {
    BehaviourExtensions::StartDelayTimer(timerHost.get(), 0.2f, Note());
    // At double speed the timer stands at 0.2 and then 0.4, so it runs on frame 2. It then starts
    // again from zero and runs on frame 4. The extra 0.1 s is not carried over, since that would
    // bring the second run forward.
    RoutineHandle repeating = BehaviourExtensions::StartDelayTimer(timerHost.get(), 0.3f, true, Note());
    Time::SetTimeScale(2);
    Frames(4);
    Time::SetTimeScale(1);
    EXPECT_EQ(runs, (std::vector<int>{1, 2, 4}));  // 0.2 s of scaled time per frame
    EXPECT_TRUE(IsRoutineRunning(repeating));
}

TEST_F(DelayTimerTest, StoppingClearsTheHandle) {
    RoutineHandle handle = BehaviourExtensions::StartDelayTimer(timerHost.get(), 0.1f, true, Note());
    Frames(2);
    // The handle is passed by reference and emptied, so a caller can test it afterwards and a
    // second stop does nothing.
    BehaviourExtensions::StopDelayTimer(timerHost.get(), handle);
    EXPECT_FALSE(handle);
    BehaviourExtensions::StopDelayTimer(timerHost.get(), handle);  // already clear: nothing
    Frames(3);
    EXPECT_EQ(runs, (std::vector<int>{1, 2}));

    RoutineHandle orphan = BehaviourExtensions::StartDelayTimer(timerHost.get(), 1, Note());
    Object::DestroyImmediate(object.get());
    // The host is already destroyed, yet the handle is still cleared. A null host is accepted as
    // well.
    BehaviourExtensions::StopDelayTimer(timerHost.get(), orphan);
    EXPECT_FALSE(orphan);
    BehaviourExtensions::StopDelayTimer(nullptr, orphan);
}

TEST_F(DelayTimerTest, TimersEndWithTheirHost) {
    BehaviourExtensions::StartDelayTimer(timerHost.get(), 0.3f, Note());
    Frames(1);
    // Switching the component off ends its timer, and switching it on again does not bring the
    // timer back. Otherwise it would be due on frame 3, well within the frames stepped below.
    timerHost->SetEnabled(false);
    timerHost->SetEnabled(true);
    auto other = SceneObject::Create("Other");
    Ref<Host> otherHost = other->AddComponent<Host>();
    BehaviourExtensions::StartDelayTimer(otherHost.get(), 0.3f, Note());
    // Deactivating the whole object has the same effect as disabling the component.
    other->SetActive(false);
    Frames(5);
    EXPECT_TRUE(runs.empty());
}

TEST_F(DelayTimerTest, MissingHostsAndBadArguments) {
    // A null or destroyed host gives an empty handle without an exception or a log line, whereas a
    // bad argument throws.
    EXPECT_FALSE(BehaviourExtensions::StartDelayTimer(nullptr, 0.1f, Note()));
    auto gone = SceneObject::Create("Gone");
    Ref<Host> goneHost = gone->AddComponent<Host>();
    Object::DestroyImmediate(gone.get());
    EXPECT_FALSE(BehaviourExtensions::StartDelayTimer(goneHost.get(), 0.1f, Note()));
    EXPECT_TRUE(host.log().Entries().empty());
    // NaN is refused, unlike a negative delay, which waits one frame.
    EXPECT_THROW(BehaviourExtensions::StartDelayTimer(timerHost.get(), std::nanf(""), Note()), std::invalid_argument);
    EXPECT_THROW(BehaviourExtensions::StartDelayTimer(timerHost.get(), 0.1f, nullptr), std::invalid_argument);
    // Steps past the 0.1 s delay to show that none of the refused calls left a timer behind.
    Frames(2);
    EXPECT_TRUE(runs.empty());
}

TEST_F(DelayTimerTest, AComponentsUiRectangle) {
    EXPECT_EQ(BehaviourExtensions::UiRect(*timerHost), nullptr);
    auto* rect = object->AddComponent<ui::RectTransform>();
    EXPECT_EQ(BehaviourExtensions::UiRect(*timerHost), rect);
}

TEST_F(DelayTimerTest, AnActionThatThrowsEndsItsTimerOnly) {
    // This repeating timer would be due on all three frames, but "broken" is logged once, so the
    // exception ended it. The timer beside it keeps running.
    BehaviourExtensions::StartDelayTimer(timerHost.get(), 0.1f, true, [] { throw std::runtime_error("broken"); });
    BehaviourExtensions::StartDelayTimer(timerHost.get(), 0.1f, true, Note());
    Frames(3);
    EXPECT_EQ(runs, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(host.log().Texts(LogType::Exception), std::vector<std::string>{"broken"});
}

}  // namespace
