/*
 * Checks what happens to waiting flows when the object that owns them, or the whole engine, goes
 * away. A member coroutine of a behaviour belongs to that behaviour, and the owner is checked when
 * the flow is about to resume, not when the owner is destroyed. A flow whose owner is gone is
 * dropped: its code doesn't continue and its awaiters are canceled. Sentinels in the coroutine
 * frames mark when the frames are destroyed, which is later for a flow whose Task is still held.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/async/Awaitables.h"
#include "platform/async/Routine.h"
#include "platform/async/Task.h"
#include "platform/async/TaskObservable.h"
#include "platform/rx/Subject.h"
#include "tests/platform/async/AsyncTestSupport.h"

using namespace platform;
using namespace platform::testing;

namespace {

struct Owner : Behaviour {
    Probe* probe = nullptr;

    Task<> WaitFrames(int frames) {
        Sentinel sentinel{probe, "frame"};
        co_await DelayFrame(frames);
        probe->Mark("owner resumed");
    }
    Task<int> Value() {
        co_await NextFrame();
        co_return 1;
    }
    // Awaiting OutliveOwner first releases the flow from its owner, so the later wait resumes even
    // after the destruction.
    Task<> Outliving() {
        co_await OutliveOwner{};
        co_await NextFrame();
        probe->Mark("outlived its owner");
    }
    Task<> FirstOf(rx::Observable<int> source) {
        Sentinel sentinel{probe, "frame"};
        co_await FirstValue(source);
        probe->Mark("owner got a value");
    }
    Task<> DestroySelfThenWait() {
        Object::DestroyImmediate(this);
        probe->Mark("still running after the destruction");
        co_await NextFrame();
        probe->Mark("owner resumed");
    }
};

// The unnamed first parameter is there only to make the scene object the owner of a free function.
Task<> OwnedByFirstArgument(SceneObject&, Probe& p) {
    co_await NextFrame();
    p.Mark("free function resumed");
}

Task<> AwaitValue(Probe& p, Task<int> inner) {
    try {
        co_await inner;
        p.Mark("got the value");
    } catch (const OperationCanceled&) {
        p.Mark("canceled");
    }
}

// The base constructor sets up the engine first, and `object` is declared before `owner`, which is
// initialized from it.
struct OwnerTest : AsyncTest {
    Ref<SceneObject> object = SceneObject::Create("owner");
    Owner* owner = object->AddComponent<Owner>();
    OwnerTest() { owner->probe = &probe; }
};

// Both waits come due in frame 4, and the owner is gone at the end of frame 3. Nothing is marked
// until frame 4, when the detached flow's frame is destroyed.
TEST_F(OwnerTest, ATaskWhoseOwnerIsDestroyedIsDroppedInsteadOfResumed) {
    owner->WaitFrames(3);
    Task<> held = owner->WaitFrames(3);
    host.Step();
    Object::Destroy(object.get());
    host.Step();  // destroyed at the end of this frame
    EXPECT_EQ(probe.Take(), Journal{});
    host.Step();
    EXPECT_EQ(probe.Take(), (Journal{"4 resumptions: frame destroyed"}));  // the detached one
    EXPECT_TRUE(held.IsCanceled());
    // A held Task keeps the frame of a dropped flow alive until the handle is released.
    held = {};
    EXPECT_EQ(probe.Take(), (Journal{"4 outside: frame destroyed"}));
    host.StepFrames(2);
    EXPECT_EQ(probe.Take(), Journal{});
    EXPECT_EQ(Exceptions(), std::vector<std::string>{});
}

// AwaitValue takes a Probe first and so isn't owned by the object. It survives to catch the
// cancellation when Value() is dropped in frame 2.
TEST_F(OwnerTest, AwaitersOfADroppedTaskAreCanceled) {
    AwaitValue(probe, owner->Value());
    Object::DestroyImmediate(object.get());
    host.Step();
    EXPECT_EQ(probe.Take(), (Journal{"2 resumptions: canceled"}));
}

TEST_F(OwnerTest, OwnershipChoices) {
    owner->Outliving();
    OwnedByFirstArgument(*object, probe);
    Object::DestroyImmediate(object.get());
    host.Step();
    EXPECT_EQ(probe.Take(), (Journal{"2 resumptions: outlived its owner"}));
}

// The flow runs on to its wait after destroying its owner, and is then dropped in frame 2 without
// its second mark.
TEST_F(OwnerTest, TheChecksComeAtResumptionOnly) {
    owner->DestroySelfThenWait();
    host.Step();
    EXPECT_EQ(probe.Take(), (Journal{"1 outside: still running after the destruction"}));
}

// The value tries to resume the flow inside OnNext(), so the frame and its subscription are gone
// when that call returns.
TEST_F(OwnerTest, AResumptionFromAnEmissionIsDroppedToo) {
    rx::Subject<int> subject;
    owner->FirstOf(subject);
    Object::DestroyImmediate(object.get());
    subject.OnNext(1);
    EXPECT_EQ(probe.Take(), (Journal{"1 outside: frame destroyed"}));
    EXPECT_FALSE(subject.HasObservers());
}

struct Looper : Behaviour {
    Probe* probe = nullptr;
    Routine Loop() {
        Sentinel sentinel{probe, "routine frame"};
        while (true) co_yield nullptr;
    }
};

Task<> Pending(Probe& p, rx::Observable<int> source, Task<> other) {
    Sentinel sentinel{&p, "task frame"};
    co_await FirstValue(source);
    co_await other;
}

// The engine must end in the middle of the test, so there is no fixture. The probe, stream,
// handles and log capture are declared outside the block to outlive the host.
TEST(AsyncShutdown, FlowsStillWaitingAreDroppedSilently) {
    AsyncRegistered registered;
    Probe probe;
    rx::Subject<int> subject;
    Task<> held;
    rx::Subscription viaStream;
    LogCapture log;
    {
        TestHost host;
        auto* looper = SceneObject::Create("looper")->AddComponent<Looper>();
        looper->probe = &probe;
        StartRoutine(*looper, looper->Loop());
        held = Pending(probe, subject, Task<>());
        viaStream = ToObservable(held).Subscribe();
        // The lambda has no captures and gets the probe as a parameter, so the coroutine doesn't
        // depend on the temporary lambda object.
        [](Probe& p) -> Task<> {
            Sentinel sentinel{&p, "delay frame"};
            co_await Delay(100);
        }(probe);
        host.Step();
    }
    // The routine and the detached delay lose their frames with the host; the held task is
    // canceled but keeps its frame.
    EXPECT_EQ(probe.Take(), (Journal{"1 outside: routine frame destroyed", "1 outside: delay frame destroyed"}));
    EXPECT_TRUE(held.IsCanceled());
    EXPECT_TRUE(viaStream.isDisposed());
    subject.OnNext(1);  // what it waited for can no longer bring it back
    held = {};
    EXPECT_EQ(probe.Take(), (Journal{"1 outside: task frame destroyed"}));
    EXPECT_FALSE(subject.HasObservers());
    EXPECT_EQ(log.Texts(LogType::Exception), std::vector<std::string>{});
}

}  // namespace
