/*
 * Checks routines: where they resume after each kind of yield, how they nest, what stops them, and
 * how they work together with tasks and streams. Creating a Routine doesn't run it; StartRoutine()
 * runs it up to its first wait and returns a handle, and later frames carry it on. The handle and
 * the owner passed to StartRoutine() are what the stop calls go by. FromRoutine() runs one without
 * an owner, under the control of a subscription.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "platform/async/Routine.h"
#include "platform/async/Task.h"
#include "platform/async/TaskObservable.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Subject.h"
#include "tests/platform/async/AsyncTestSupport.h"

using namespace platform;
using namespace platform::testing;

namespace {

struct Host : Behaviour {
    Probe* probe = nullptr;
    // Set by the test from StartRoutine(), for StopsItself() to read once it resumes.
    RoutineHandle self;

    template <class Y>
    Routine YieldOnce(Y yielded) {
        probe->Mark("start");
        co_yield std::move(yielded);
        probe->Mark("resumed");
    }
    Routine Child(int frames) {
        Sentinel sentinel{probe, "child frame"};
        probe->Mark("child start");
        co_yield WaitFrames(frames);
        probe->Mark("child end");
    }
    // Waits for one child by co_yield and for the other by co_await; both run the child to its end
    // before going on.
    Routine Parent() {
        probe->Mark("parent start");
        co_yield Child(2);
        probe->Mark("parent after child");
        co_await Child(1);
        probe->Mark("parent end");
    }
    Routine Looping() {
        Sentinel sentinel{probe, "loop frame"};
        for (int i = 0;; ++i) {
            probe->Mark("step " + std::to_string(i));
            co_yield nullptr;
        }
    }
    // The first yield is needed: StartRoutine() runs up to it before returning the handle, so
    // `self` isn't assigned until then. The stop doesn't cut the running step short; it takes
    // effect at the second yield.
    Routine StopsItself() {
        Sentinel sentinel{probe, "frame"};
        co_yield nullptr;
        StopRoutine(*this, self);
        probe->Mark("the step goes on after the stop");
        co_yield nullptr;
        probe->Mark("never");
    }
    // Yields first, so that the exception comes up while a frame is stepped and not inside
    // StartRoutine().
    Routine Failing(bool cancel) {
        co_yield nullptr;
        if (cancel) throw OperationCanceled();
        throw std::runtime_error("routine broke");
    }
    Routine FailingChild() {
        co_yield nullptr;
        throw std::runtime_error("child broke");
    }
    // Takes its results through both forms: co_await gives the task's value and co_yield gives the
    // stream's.
    Routine AwaitsTaskAndStream(Task<int> task, rx::Observable<int> stream) {
        int fromTask = co_await task;
        probe->Mark("task gave " + std::to_string(fromTask));
        int fromStream = co_yield FirstValue(stream);
        probe->Mark("stream gave " + std::to_string(fromStream));
    }
    Routine CatchesChild() {
        try {
            co_yield FailingChild();
        } catch (const std::exception& e) {
            probe->Mark(std::string("caught: ") + e.what());
        }
    }
};

struct RoutineTest : AsyncTest {
    Ref<SceneObject> object = SceneObject::Create("host");
    Host* routines = object->AddComponent<Host>();
    RoutineTest() { routines->probe = &probe; }
};

// Frames are counted from the last completed one. With steps of 0.1, a wait of 0.3 seconds ends in
// the third frame, and a wait of zero seconds still takes one.
TEST_F(RoutineTest, RunsSynchronouslyToItsFirstYieldAndResumesInItsStep) {
    struct Case {
        const char* name;
        std::function<Routine(Host&)> make;
        int frames;  // after the frame that was last completed when it started
        std::string step;
        double delta = 0.0;
    };
    std::vector<Case> cases = {
        {"null waits for the next frame", [](Host& h) { return h.YieldOnce(nullptr); }, 1, "resumptions"},
        {"zero seconds still waits a frame", [](Host& h) { return h.YieldOnce(WaitForSeconds(0)); }, 1, "resumptions",
         0.1},
        {"seconds of scaled time", [](Host& h) { return h.YieldOnce(WaitForSeconds(0.3)); }, 3, "resumptions", 0.1},
        {"real seconds", [](Host& h) { return h.YieldOnce(WaitForSecondsRealtime(0.3)); }, 3, "resumptions", 0.1},
        {"end of frame", [](Host& h) { return h.YieldOnce(WaitForEndOfFrame()); }, 1, "end of frame"},
        {"physics step", [](Host& h) { return h.YieldOnce(WaitForPhysicsStep()); }, 1, "after physics", 0.02},
        {"frames", [](Host& h) { return h.YieldOnce(WaitFrames(2)); }, 2, "resumptions"},
        {"until",
         [](Host& h) {
             // `f` is the frame in which the routine is made. The condition needs a count above f
             // + 1, so it first holds in f + 2, the second frame.
             return h.YieldOnce(WaitUntil([f = Time::frameCount()] { return Time::frameCount() > f + 1; }));
         },
         2, "resumptions"},
        {"while",
         [](Host& h) {
             return h.YieldOnce(WaitWhile([f = Time::frameCount()] { return Time::frameCount() <= f + 1; }));
         },
         2, "resumptions"},
    };
    for (auto& c : cases) {
        const int last = Time::frameCount();
        RoutineHandle handle = StartRoutine(*routines, c.make(*routines));
        // The routine has run up to its yield by the time StartRoutine() returns.
        EXPECT_EQ(probe.Take(), (Journal{std::to_string(last) + " outside: start"})) << c.name;
        EXPECT_TRUE(IsRoutineRunning(handle)) << c.name;
        // Steps until the first mark, at most 10 frames, so a routine that never resumes fails the
        // comparison instead of hanging.
        for (int i = 0; i < 10 && probe.journal.empty(); ++i) host.Step(c.delta);
        EXPECT_EQ(probe.Take(), (Journal{std::to_string(last + c.frames) + " " + c.step + ": resumed"})) << c.name;
        EXPECT_FALSE(IsRoutineRunning(handle)) << c.name;
        host.Step(0.0);
        probe.step = "outside";
    }
}

// The first child starts in frame 1 and waits 2 frames, so it ends in frame 3. Its frame is
// destroyed before the parent continues, and the parent starts the second child in that same step;
// one frame later that child ends in frame 4.
TEST_F(RoutineTest, ANestedRoutineRunsToCompletionFirst) {
    StartRoutine(*routines, routines->Parent());
    host.StepFrames(3);
    EXPECT_EQ(probe.Take(), (Journal{"1 outside: parent start", "1 outside: child start", "3 resumptions: child end",
                                     "3 resumptions: child frame destroyed", "3 resumptions: parent after child",
                                     "3 resumptions: child start", "4 resumptions: child end",
                                     "4 resumptions: child frame destroyed", "4 resumptions: parent end"}));
}

// Stopping a waiting routine destroys its frame at once. The freed slot is then used again, so a
// slot alone doesn't identify a routine: the old handle shares the slot with the new one but isn't
// equal to it, and stopping by it must leave the new routine running.
TEST_F(RoutineTest, StopRulesAndHandles) {
    RoutineHandle first = StartRoutine(*routines, routines->Looping());
    host.Step();
    StopRoutine(*routines, first);
    EXPECT_FALSE(IsRoutineRunning(first));
    EXPECT_EQ(probe.Take(), (Journal{"1 outside: step 0", "2 resumptions: step 1", "2 outside: loop frame destroyed"}));

    RoutineHandle second = StartRoutine(*routines, routines->Looping());  // takes the freed slot
    EXPECT_EQ(second.slot, first.slot);
    EXPECT_NE(second, first);
    StopRoutine(*routines, first);  // stale: does nothing
    auto* other = SceneObject::Create("other")->AddComponent<Host>();
    StopRoutine(*other, second);  // another owner's handle: does nothing
    StopRoutine(*routines, RoutineHandle{});
    host.Step();
    EXPECT_TRUE(IsRoutineRunning(second));
    StopAllRoutines(*routines);
    EXPECT_EQ(probe.Take(), (Journal{"2 outside: step 0", "3 resumptions: step 1", "3 outside: loop frame destroyed"}));
    host.Step();
    EXPECT_EQ(probe.Take(), Journal{});
}

// Each way of making the owner inactive must stop the routine and destroy its frame during the
// call, including when only a parent of the object is deactivated.
TEST_F(RoutineTest, RoutinesStopWhenTheirOwnerIsDisabledOrDestroyed) {
    struct Case {
        const char* name;
        // Gets the fixture rather than an object, so that it acts on the owner created for the
        // current case.
        std::function<void(RoutineTest&)> act;
    };
    std::vector<Case> cases = {
        {"behaviour disabled", [](RoutineTest& t) { t.routines->SetEnabled(false); }},
        {"object deactivated", [](RoutineTest& t) { t.object->SetActive(false); }},
        {"parent deactivated",
         [](RoutineTest& t) {
             auto parent = SceneObject::Create("parent");
             t.object->transform().SetParent(&parent->transform(), false);
             parent->SetActive(false);
         }},
        {"destroyed", [](RoutineTest& t) { Object::DestroyImmediate(t.routines); }},
    };
    for (auto& c : cases) {
        // The previous case left its owner disabled, inactive or destroyed, so each case needs a
        // new one.
        object = SceneObject::Create("host");
        routines = object->AddComponent<Host>();
        routines->probe = &probe;
        RoutineHandle handle = StartRoutine(*routines, routines->Looping());
        // Drops the "step 0" mark made at the start, leaving only what the action causes.
        probe.Take();
        c.act(*this);
        EXPECT_FALSE(IsRoutineRunning(handle)) << c.name;
        EXPECT_EQ(probe.Take().back(), std::to_string(Time::frameCount()) + " outside: loop frame destroyed") << c.name;
        host.Step();
        EXPECT_EQ(probe.Take(), Journal{}) << c.name;
    }
}

// The stop, the mark after it and the end of the coroutine frame all happen in frame 2. The second
// step shows that nothing follows.
TEST_F(RoutineTest, StoppingTheExecutingRoutineEndsItAtItsNextWait) {
    routines->self = StartRoutine(*routines, routines->StopsItself());
    host.Step();
    host.Step();
    EXPECT_EQ(probe.Take(),
              (Journal{"2 resumptions: the step goes on after the stop", "2 resumptions: frame destroyed"}));
}

// The routine object is made, but "start" is never marked, since its body would run only from
// StartRoutine(). The caller gets an empty handle and the log gets an error that names the object.
TEST_F(RoutineTest, StartingOnAnInactiveOwnerStartsNothing) {
    routines->SetEnabled(false);
    RoutineHandle handle = StartRoutine(*routines, routines->YieldOnce(nullptr));
    EXPECT_FALSE(handle);
    EXPECT_EQ(probe.Take(), Journal{});
    EXPECT_EQ(host.log().Texts(LogType::Error),
              (std::vector<std::string>{"Routine couldn't be started because the behaviour on 'host' is disabled or "
                                        "its scene object is inactive."}));
}

// Of the three, only the uncaught runtime_error is logged. OperationCanceled ends its routine
// quietly, and the child's error is thrown at the parent's yield, where it is caught.
TEST_F(RoutineTest, ErrorsEndTheRoutineAndAreLogged) {
    StartRoutine(*routines, routines->Failing(false));
    StartRoutine(*routines, routines->Failing(true));
    StartRoutine(*routines, routines->CatchesChild());
    host.Step();
    EXPECT_EQ(Exceptions(), (std::vector<std::string>{"routine broke"}));
    EXPECT_EQ(probe.Take(), (Journal{"2 resumptions: caught: child broke"}));
}

Task<int> FramesLater(int frames, int value) {
    co_await DelayFrame(frames);
    co_return value;
}

TEST_F(RoutineTest, RoutinesMayAwaitTasksAndStreams) {
    rx::Subject<int> stream;
    StartRoutine(*routines, routines->AwaitsTaskAndStream(FramesLater(1, 4), stream));
    host.Step();
    // The routine is waiting on the stream by now and resumes inside this emission, between
    // frames, hence "2 outside".
    stream.OnNext(5);
    EXPECT_EQ(probe.Take(), (Journal{"2 resumptions: task gave 4", "2 outside: stream gave 5"}));

    // Stopping a routine doesn't cancel the task it awaits: the task still completes in the next
    // frame, but the stopped routine gets no result.
    Task<int> pending = FramesLater(1, 6);
    RoutineHandle stopped = StartRoutine(*routines, routines->AwaitsTaskAndStream(pending, stream));
    StopRoutine(*routines, stopped);
    host.Step();
    EXPECT_TRUE(pending.IsCompletedSuccessfully());
    EXPECT_EQ(probe.Take(), Journal{});
}

// Waits one frame per step: with 2 steps and a start in frame 1 it is done in frame 3. With 0 it
// would finish without waiting.
Routine Counter(Probe& p, int steps) {
    for (int i = 0; i < steps; ++i) co_yield nullptr;
    p.Mark("counter done");
}

// Subscribing starts the routine, and its end gives one value and then completion. The first
// routine isn't tied to the object, so it finishes although the object is destroyed. The other two
// are ended after frame 2, one by its subscription and one by the object it was added to.
TEST_F(RoutineTest, FromRoutineIsAStreamOverAnOwnerlessRoutine) {
    Journal stream;
    FromRoutine([this] {
        return Counter(probe, 2);
    }).Subscribe([&](rx::Unit) { stream.push_back("value"); }, [&] { stream.push_back("completed"); });
    rx::Subscription stopped = FromRoutine([this] { return Counter(probe, 5); }).Subscribe();
    rx::Subscription tied = FromRoutine([this] { return Counter(probe, 5); }).Subscribe().AddTo(*object);
    host.Step();
    stopped.Dispose();
    Object::DestroyImmediate(object.get());
    // Goes up to frame 7. A routine of 5 steps would be done in frame 6, so the lack of its mark
    // shows that it was really stopped.
    host.StepFrames(5);
    EXPECT_EQ(probe.Take(), (Journal{"3 resumptions: counter done"}));
    EXPECT_EQ(stream, (Journal{"value", "completed"}));
    EXPECT_TRUE(tied.isDisposed());
}

}  // namespace
