/*
 * Checks in which frame, and in which step of it, a flow continues after each kind of wait, and
 * how a failing wait reports its error. A test starts small coroutines, steps the host, and
 * compares what they marked in the shared probe with the expected frame and step. A flow starts
 * running when it is called and goes on after its Task is discarded, so several can wait at once.
 * The fixture has completed frame 1 before a test begins, so the first step a test makes is frame
 * 2.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "platform/async/Awaitables.h"
#include "platform/async/Task.h"
#include "platform/async/TaskObservable.h"
#include "platform/core/Scene.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "tests/platform/async/AsyncTestSupport.h"

using namespace platform;
using namespace platform::testing;

namespace {

using AwaitableTest = AsyncTest;

// Takes the awaitable by value, so that it lives in the coroutine frame while the flow is
// suspended. Being a template, it also lets a TimeSpan or an AsyncOperation be awaited directly.
template <class A>
Task<> AwaitThen(Probe& p, A awaitable) {
    co_await std::move(awaitable);
    p.Mark("resumed");
}

int Frame() {
    return Time::frameCount();
}

// Frames are counted from the last completed one. A flow started in an update is already inside
// frame last + 1, so NextFrame() resumes it in last + 2, while Yield() still catches the
// resumptions step of last + 1. With steps of 0.1, half a second takes 5 frames; at half speed a
// frame counts as 0.05 and it takes 10.
TEST_F(AwaitableTest, WhereEachWaitResumes) {
    enum class Start { Outside, Update, Physics };
    struct Case {
        const char* name;
        // Builds the wait when the case runs, not when the table is made, so `f = Frame()` in a
        // condition is the frame in which the flow starts.
        std::function<Task<>(Probe&)> flow;
        Start start;
        int frames;        // frames after the last completed one, when the flow starts
        std::string step;  // where it resumed
        double delta = 0.0;
        float timeScale = 1;
    };
    // "Outside" starts between frames; "update" and "physics" start inside the next frame.
    std::vector<Case> cases = {
        {"next frame", [](Probe& p) { return AwaitThen(p, NextFrame()); }, Start::Outside, 1, "resumptions"},
        {"next frame from an update", [](Probe& p) { return AwaitThen(p, NextFrame()); }, Start::Update, 2,
         "resumptions"},
        {"yield from an update resumes in the same frame", [](Probe& p) { return AwaitThen(p, Yield()); },
         Start::Update, 1, "resumptions"},
        {"yield from outside", [](Probe& p) { return AwaitThen(p, Yield()); }, Start::Outside, 1, "resumptions"},
        {"one tick", [](Probe& p) { return AwaitThen(p, Delay(1e-7)); }, Start::Update, 2, "resumptions", 0.1},
        {"zero seconds", [](Probe& p) { return AwaitThen(p, Delay(0)); }, Start::Update, 2, "resumptions", 0.1},
        {"negative seconds", [](Probe& p) { return AwaitThen(p, Delay(-2)); }, Start::Update, 2, "resumptions", 0.1},
        {"one tick as a time span", [](Probe& p) { return AwaitThen(p, TimeSpan::FromTicks(1)); }, Start::Update, 2,
         "resumptions", 0.1},
        {"half a second", [](Probe& p) { return AwaitThen(p, Delay(0.5)); }, Start::Outside, 5, "resumptions", 0.1},
        {"half a second at half speed", [](Probe& p) { return AwaitThen(p, Delay(TimeSpan::FromSeconds(0.5))); },
         Start::Outside, 10, "resumptions", 0.1, 0.5f},
        {"real time ignores the time scale", [](Probe& p) { return AwaitThen(p, DelayRealtime(0.5)); }, Start::Outside,
         5, "resumptions", 0.1, 0.5f},
        {"frames", [](Probe& p) { return AwaitThen(p, DelayFrame(3)); }, Start::Outside, 3, "resumptions"},
        {"zero frames continue synchronously", [](Probe& p) { return AwaitThen(p, DelayFrame(0)); }, Start::Update, 1,
         "update"},
        {"a condition that holds continues synchronously",
         [](Probe& p) { return AwaitThen(p, WaitUntil([] { return true; })); }, Start::Update, 1, "update"},
        {"wait until", [](Probe& p) { return AwaitThen(p, WaitUntil([f = Frame()] { return Frame() >= f + 3; })); },
         Start::Outside, 3, "resumptions"},
        {"wait while", [](Probe& p) { return AwaitThen(p, WaitWhile([f = Frame()] { return Frame() < f + 3; })); },
         Start::Outside, 3, "resumptions"},
        {"a condition is tested again from the next frame",
         [](Probe& p) { return AwaitThen(p, WaitUntil([f = Frame()] { return Frame() > f; })); }, Start::Update, 2,
         "resumptions"},
        {"after physics", [](Probe& p) { return AwaitThen(p, WaitForAfterPhysics()); }, Start::Outside, 1,
         "after physics", 0.02},
        {"after physics from inside a physics step", [](Probe& p) { return AwaitThen(p, WaitForAfterPhysics()); },
         Start::Physics, 1, "after physics", 0.02},
        {"after physics from an update", [](Probe& p) { return AwaitThen(p, WaitForPhysicsStep()); }, Start::Update, 2,
         "after physics", 0.02},
        {"end of frame", [](Probe& p) { return AwaitThen(p, WaitForEndOfFrame()); }, Start::Update, 1, "end of frame"},
        {"end of frame from outside", [](Probe& p) { return AwaitThen(p, WaitForEndOfFrame()); }, Start::Outside, 1,
         "end of frame"},
    };
    for (auto& c : cases) {
        // Set again for each case, so that a half-speed case doesn't slow the ones after it.
        Time::SetTimeScale(c.timeScale);
        const int last = Frame();
        Task<> task;
        switch (c.start) {
            case Start::Outside:
                task = c.flow(probe);
                break;
            case Start::Update:
                // Refers to this iteration's task and case. The stepping loop below runs the
                // action before either goes out of scope.
                driver->onUpdate.push_back([&] { task = c.flow(probe); });
                break;
            case Start::Physics:
                driver->onPhysics.push_back([&] { task = c.flow(probe); });
                break;
        }
        // Stops at the first mark. The limit of 30 keeps a wait that never ends from hanging the
        // test; it then shows as an empty journal.
        for (int i = 0; i < 30 && probe.journal.empty(); ++i) host.Step(c.delta);
        EXPECT_EQ(probe.Take(), (Journal{std::to_string(last + c.frames) + " " + c.step + ": resumed"})) << c.name;
        // For the queued starts, an invalid task would mean that the flow was never started.
        EXPECT_TRUE(task.valid() && task.IsCompletedSuccessfully()) << c.name;
        host.Step(0.0);  // the case's frame ends before the next case starts
        probe.step = "outside";
    }
}

// Takes a factory rather than a Task, so that an exception thrown while the wait is being built is
// caught here as well as one thrown by the await.
Task<> Guarded(Probe& p, std::function<Task<>()> inner) {
    try {
        co_await inner();
        p.Mark("resumed");
    } catch (const std::exception& e) {
        p.Mark(std::string("caught: ") + e.what());
    }
}

// The first condition throws when it is tested on the spot, and the NaN span is refused at once,
// so both are caught in frame 1. The second condition returns false at first and throws when it is
// tested again in frame 2, so it comes last in the journal although it started before the NaN
// wait.
TEST_F(AwaitableTest, ConditionErrorsAndBadSpansReachTheFlow) {
    bool fail = false;
    Guarded(probe, [&] {
        return AwaitThen(probe, WaitUntil([]() -> bool { throw std::runtime_error("condition broke now"); }));
    });
    Guarded(probe, [&] {
        return AwaitThen(probe, WaitUntil([&]() -> bool {
                             if (fail) throw std::runtime_error("condition broke later");
                             return false;
                         }));
    });
    Guarded(probe, [&] { return AwaitThen(probe, Delay(std::nan(""))); });
    fail = true;
    host.Step();
    EXPECT_EQ(probe.Take(),
              (Journal{"1 outside: caught: condition broke now", "1 outside: caught: A wait's span is not a number",
                       "2 resumptions: caught: condition broke later"}));
}

TEST_F(AwaitableTest, AwaitingASceneLoad) {
    SceneManager::RegisterScene("Extra", [] {});
    Ref<AsyncOperation> load = SceneManager::LoadSceneAsync("Extra", LoadSceneMode::Additive);
    AwaitThen(probe, load);
    AwaitThen(probe, WaitForCompletion(load));
    host.Step();
    EXPECT_EQ(probe.Take(), (Journal{"2 resumptions: resumed", "2 resumptions: resumed"}));
    // The load is complete by now, so this await continues without suspending.
    AwaitThen(probe, load);
    EXPECT_EQ(probe.Take(), (Journal{"2 outside: resumed"}));
}

Task<> AwaitFirst(Probe& p, rx::Observable<int> source) {
    try {
        int v = co_await FirstValue(source);
        p.Mark("first " + std::to_string(v));
    } catch (const std::exception& e) {
        p.Mark(std::string("caught: ") + e.what());
    }
}

// A reactive property hands its current value to a new subscriber, so the first flow gets 3 before
// AwaitFirst returns.
TEST_F(AwaitableTest, FirstValueOfAStream) {
    rx::ReactiveProperty<int> value(3);
    AwaitFirst(probe, value);
    // The current 3 fails the filter, which keeps this flow subscribed until a value above 5
    // arrives.
    AwaitFirst(probe, value.Where([](int v) { return v > 5; }));
    EXPECT_EQ(probe.Take(), (Journal{"1 outside: first 3"}));
    EXPECT_TRUE(value.HasObservers());
    InUpdate([&] { value.SetValue(6); });
    EXPECT_EQ(probe.Take(), (Journal{"2 update: first 6"}));  // resumed inside the emission
    // Taking the first value ends the subscription.
    EXPECT_FALSE(value.HasObservers());

    rx::Subject<int> empty;
    AwaitFirst(probe, empty);
    // With no value to return, completion turns into an exception in the flow. An error from the
    // stream, as below, arrives with its own message.
    empty.OnCompleted();
    rx::Subject<int> failing;
    AwaitFirst(probe, failing);
    failing.OnError(std::make_exception_ptr(std::runtime_error("stream broke")));
    EXPECT_EQ(probe.Take(), (Journal{"2 outside: caught: The sequence completed without a value.",
                                     "2 outside: caught: stream broke"}));
}

// Uses no fixture, so that no engine exists. NextFrame() can still be built; the failure comes at
// the await, inside the coroutine, so it is stored in the task and thrown again by Result().
TEST(AwaitableWithoutEngine, WaitingNeedsAnEngine) {
    AsyncRegistered registered;
    Probe probe;
    Task<> task = AwaitThen(probe, NextFrame());
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), std::logic_error);
}

}  // namespace
