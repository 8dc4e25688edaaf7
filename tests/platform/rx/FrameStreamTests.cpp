/*
 * Checks streams driven by the engine's frame loop: per-step streams, timers, intervals and value
 * polling. Each test advances the host by hand with a chosen frame length and compares a journal
 * of entries, often stamped with the frame number, so both the order within a frame and the exact
 * frame of delivery are fixed. Behaviour callbacks write to the same journal, which shows where
 * the streams run relative to them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/rx/FrameStreams.h"
#include "tests/platform/rx/RxTestSupport.h"

using namespace platform;
using namespace platform::rx;
using namespace platform::rx::testing;

namespace {

struct Steps : Behaviour {
    Journal* journal = nullptr;
    std::function<void()> onUpdate;
    void OnPhysicsStep() override { journal->push_back("b.physics"); }
    void OnUpdate() override {
        journal->push_back("b.update");
        // The hook is emptied before it is called, so it runs in one update only.
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
    void OnAfterUpdate() override { journal->push_back("b.after"); }
};

struct FrameStreamTest : RxTest {
    Steps* AddSteps() {
        auto* steps = SceneObject::Create("steps")->AddComponent<Steps>();
        // Must be set before the first step, since the callbacks write through this pointer
        // unchecked.
        steps->journal = &journal;
        // This uses up frame 1, so tests that call AddSteps see their own steps from frame 2 on.
        // They call Take first to drop whatever this step wrote.
        host.Step(0.0);  // OnStart
        return steps;
    }
    // Records "<frame>:<value>" for each value and "<frame>:completed".
    template <class T>
    Subscription RecordFrames(const Observable<T>& stream, std::string prefix = "") {
        // The frame number is read on delivery, not on subscription. There is no error handler, so
        // an error would go to the log instead of the journal.
        return stream.Subscribe(
            [this, prefix](const T& v) { journal.push_back(prefix + Text(Time::frameCount()) + ":" + Text(v)); },
            [this, prefix] { journal.push_back(prefix + Text(Time::frameCount()) + ":completed"); });
    }
};

TEST_F(FrameStreamTest, StepStreamsRunAfterTheirBehaviourCallbacks) {
    AddSteps();
    EveryPhysicsStep().Subscribe([this](int64_t n) { journal.push_back("physics " + Text(n)); });
    EveryUpdate().Subscribe([this](int64_t n) { journal.push_back("update " + Text(n)); });
    EveryAfterUpdate().Subscribe([this](int64_t n) { journal.push_back("after " + Text(n)); });
    Take();
    host.Step(0.04);  // two fixed steps
    host.Step(0.0);
    // The zero-length second frame holds no fixed step, hence no physics entries, but update and
    // after-update still run. Each stream numbers its own emissions from 0.
    EXPECT_EQ(Take(), (Journal{"b.physics", "physics 0", "b.physics", "physics 1", "b.update", "update 0", "b.after",
                               "after 0", "b.update", "update 1", "b.after", "after 1"}));
}

TEST_F(FrameStreamTest, ASubscriptionTakesPartFromTheNextRunOfItsStep) {
    Steps* steps = AddSteps();
    steps->onUpdate = [this] { RecordFrames(EveryUpdate(), "from update "); };  // before the stream step: same frame
    // This subscribes while the update streams are already running, so the new subscription misses
    // frame 2 and gets its first value, 0, in frame 3. The one made from the behaviour callback
    // comes before that step and starts in frame 2.
    EveryUpdate().First().Subscribe([this](int64_t) { RecordFrames(EveryUpdate(), "from stream "); });
    Take();
    host.Step(0.0);
    host.Step(0.0);
    EXPECT_EQ(Take(), (Journal{"b.update", "from update 2:0", "b.after", "b.update", "from update 3:1",
                               "from stream 3:0", "b.after"}));
}

TEST_F(FrameStreamTest, OwnerBoundStreamsCompleteWhenTheOwnerIsDestroyed) {
    auto owner = SceneObject::Create("owner");
    Subscription s = RecordFrames(EveryUpdate(*owner));
    RecordFrames(EveryAfterUpdate(*owner), "after ");
    host.Step();
    Object::Destroy(owner.get());
    host.Step();  // destruction comes after the after-update step
    host.Step();
    // The owner is destroyed at the end of frame 2, after both streams have emitted, so the
    // completion carries frame 2 as well. Frame 3 adds nothing.
    EXPECT_EQ(Take(), (Journal{"1:0", "after 1:0", "2:1", "after 2:1", "2:completed", "after 2:completed"}));
    EXPECT_TRUE(s.isDisposed());
    // Binding to an owner that is already destroyed completes at subscription, without a value or
    // a step.
    RecordFrames(EveryPhysicsStep(*owner));
    EXPECT_EQ(Take(), (Journal{"3:completed"}));
}

TEST_F(FrameStreamTest, TimersFireOnTheirClockNeverInTheFrameOfSubscription) {
    struct Case {
        const char* name;
        double seconds;
        TimerClock clock;
        float timeScale;
        double delta;
        int expectedFrame;  // frames after the subscription; 0 for never within 30 frames
    };
    // The expected frame is the timer length over the time its clock gains per frame: 0.5 / 0.1 =
    // 5 frames, or 10 when a scale of 0.5 halves the gain to 0.05. The 0.7 case needs a tolerance
    // because 0.7 as a float is slightly below the double, and a strict comparison would fire one
    // frame late.
    std::vector<Case> cases = {
        {"one tick waits for the next frame", 1e-7, TimerClock::Scaled, 1, 0.1, 1},
        {"zero waits for the next frame", 0, TimerClock::Scaled, 1, 0.1, 1},
        {"negative counts as zero", -1, TimerClock::Scaled, 1, 0.1, 1},
        {"scaled", 0.5, TimerClock::Scaled, 1, 0.1, 5},
        {"scaled with slow time", 0.5, TimerClock::Scaled, 0.5f, 0.1, 10},
        {"unscaled ignores the scale", 0.5, TimerClock::Unscaled, 0.5f, 0.1, 5},
        {"scaled with stopped time never fires", 0.5, TimerClock::Scaled, 0, 0.1, 0},
        {"float frame deltas within tolerance", 0.7, TimerClock::Scaled, 1, 0.7, 1},
        {"sixtieths of a second", 0.5, TimerClock::Scaled, 1, 1.0 / 60, 30},
    };
    for (auto& c : cases) {
        Time::SetTimeScale(c.timeScale);
        // All cases share one engine and its frame count keeps rising, so frames are measured from
        // here.
        int start = Time::frameCount();
        int firedAt = 0;
        bool completed = false;
        Timer(c.seconds, c.clock)
            .Subscribe([&](int64_t) { firedAt = Time::frameCount() - start; }, [&] { completed = true; });
        for (int i = 0; i < 30 && !completed; ++i) host.Step(c.delta);
        EXPECT_EQ(firedAt, c.expectedFrame) << c.name;
        EXPECT_EQ(completed, c.expectedFrame != 0) << c.name;
    }
    Time::SetTimeScale(1);
    // The bad length is rejected when the timer is created, before anyone subscribes.
    EXPECT_THROW(Timer(std::nan("")), std::invalid_argument);
}

TEST_F(FrameStreamTest, TimeSpanTimers) {
    // One tick is 100 nanoseconds, far shorter than a frame, so it fires in the first one. 200 ms
    // needs two frames of 0.1 s.
    RecordFrames(Timer(TimeSpan::FromTicks(1)));
    RecordFrames(Timer(TimeSpan::FromMilliseconds(200)), "200ms ");
    host.StepFrames(3, 0.1);
    EXPECT_EQ(Take(), (Journal{"1:0", "1:completed", "200ms 2:0", "200ms 2:completed"}));
}

TEST_F(FrameStreamTest, IntervalKeepsItsPeriodAndDropsMissedOnes) {
    Subscription s = RecordFrames(Interval(0.3));
    host.StepFrames(9, 0.1);
    EXPECT_EQ(Take(), (Journal{"3:0", "6:1", "9:2"}));
    host.Step(1.0);  // three periods in one frame: one emission, then a fresh period
    host.StepFrames(3, 0.1);
    // The long frame 10 emits once and the next period starts from there: three frames of 0.1 s
    // lead to 13. Carrying over the unused 0.1 s would have given 12.
    EXPECT_EQ(Take(), (Journal{"10:3", "13:4"}));
    s.Dispose();
    // A period of zero means one emission in each frame.
    RecordFrames(Interval(0), "every frame ");
    host.StepFrames(2, 0.1);
    EXPECT_EQ(Take(), (Journal{"every frame 14:0", "every frame 15:1"}));
}

TEST_F(FrameStreamTest, ObserveEveryValueChangedPollsEachFrame) {
    int value = 1;
    auto owner = SceneObject::Create("owner");
    RecordFrames(ObserveEveryValueChanged(*owner, [&] { return value; }));
    host.Step();
    value = 2;
    host.Step();
    host.Step();
    // Both writes fall between two polls, so 3 is never seen; frame 4 compares 1 with the last
    // reported 2.
    value = 3;
    value = 1;
    host.Step();
    Object::DestroyImmediate(owner.get());
    host.Step();
    // The first value is delivered at subscription, in frame 0. Frames 1 and 3 find no change and
    // stay silent.
    EXPECT_EQ(Take(), (Journal{"0:1", "2:2", "4:1", "4:completed"}));
}

TEST_F(FrameStreamTest, AThrowingGetterEndsTheStream) {
    bool fail = false;
    Subscription s = ObserveEveryValueChanged([&] {
                         if (fail) throw std::runtime_error("getter broke");
                         return 1;
                     }).Subscribe([](int) {});
    // The getter already succeeded once at subscription, so it is the poll in the next frame that
    // throws.
    fail = true;
    host.Step();
    EXPECT_TRUE(s.isDisposed());
    EXPECT_EQ(Errors(), (std::vector<std::string>{"getter broke"}));
}

TEST_F(FrameStreamTest, AnExceptionInAFrameStreamHandlerEndsOnlyThatCall) {
    int calls = 0;
    EveryUpdate().Subscribe([&](int64_t) {
        ++calls;
        throw std::runtime_error("per-frame handler broke");
    });
    RecordFrames(EveryUpdate());
    host.StepFrames(2);
    // Unlike a throwing getter, a throwing handler keeps its subscription: it is called again in
    // the second frame, and its neighbour gets both values.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Take(), (Journal{"1:0", "2:1"}));
    EXPECT_EQ(Errors(), (std::vector<std::string>{"per-frame handler broke", "per-frame handler broke"}));
}

TEST(FrameStreamEngine, StreamsNeedAnEngineAndEndWithIt) {
    Registered registered;
    // The types are registered but no engine is running, so subscribing throws.
    EXPECT_THROW(EveryUpdate().Subscribe([](int64_t) {}), std::logic_error);
    bool completed = false;
    Subscription s;
    {
        platform::testing::TestHost host;
        s = EveryUpdate().Subscribe([](int64_t) {}, [&] { completed = true; });
        host.Step();
    }
    EXPECT_TRUE(s.isDisposed());
    // The engine's end disposes the subscription without sending a completion, unlike the end of
    // an owner.
    EXPECT_FALSE(completed);
    platform::testing::TestHost next;  // a later engine starts with fresh lists
    int frames = 0;
    EveryUpdate().Subscribe([&](int64_t) { ++frames; });
    next.StepFrames(2);
    EXPECT_EQ(frames, 2);
}

}  // namespace
