/*
 * Checks how cancellation tokens end waits and how sources pass a cancellation on. Flows wait with
 * a token, the test cancels its source, and the probe shows whether the flow went on normally or
 * got OperationCanceled. A direct Cancel() resumes the waiting flows before it returns, so their
 * marks appear without a frame being stepped. CancelAfter() instead needs frames to pass, and its
 * flows are canceled in the resumptions step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "platform/async/Awaitables.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/async/TaskObservable.h"
#include "platform/core/Scene.h"
#include "platform/rx/Subject.h"
#include "tests/platform/async/AsyncTestSupport.h"

using namespace platform;
using namespace platform::testing;

namespace {

using CancellationTest = AsyncTest;

// Handles the cancellation itself, so the task completes successfully even when the wait was
// canceled.
template <class A>
Task<> Wait(Probe& p, A awaitable) {
    try {
        co_await std::move(awaitable);
        p.Mark("resumed");
    } catch (const OperationCanceled&) {
        p.Mark("canceled");
    }
}

// Has no token and a condition that never holds, so it is still waiting when other flows are
// canceled.
Task<> Forever() {
    co_await WaitUntil([] { return false; });
}

// Every kind of wait, given a token.
std::vector<std::pair<const char*, std::function<Task<>(Probe&, CancellationToken)>>> Waits(rx::Subject<int>& subject) {
    // The first-value entry keeps a reference to the subject, which must outlive the list. The
    // scene entry starts a new load on each call, so "Extra" has to be registered first.
    return {
        {"delay", [](Probe& p, CancellationToken t) { return Wait(p, Delay(10, t)); }},
        {"real-time delay", [](Probe& p, CancellationToken t) { return Wait(p, DelayRealtime(10, t)); }},
        {"next frame", [](Probe& p, CancellationToken t) { return Wait(p, NextFrame(t)); }},
        {"frames", [](Probe& p, CancellationToken t) { return Wait(p, DelayFrame(10, t)); }},
        {"yield", [](Probe& p, CancellationToken t) { return Wait(p, Yield(t)); }},
        {"wait until", [](Probe& p, CancellationToken t) { return Wait(p, WaitUntil([] { return false; }, t)); }},
        {"wait while", [](Probe& p, CancellationToken t) { return Wait(p, WaitWhile([] { return true; }, t)); }},
        {"after physics", [](Probe& p, CancellationToken t) { return Wait(p, WaitForAfterPhysics(t)); }},
        {"end of frame", [](Probe& p, CancellationToken t) { return Wait(p, WaitForEndOfFrame(t)); }},
        {"first value", [&subject](Probe& p, CancellationToken t) { return Wait(p, FirstValue<int>(subject, t)); }},
        {"scene load",
         [](Probe& p, CancellationToken t) {
             return Wait(p, WaitForCompletion(SceneManager::LoadSceneAsync("Extra", LoadSceneMode::Additive), t));
         }},
    };
}

// No frame is stepped inside the loop, so every mark reads "1 outside". A token that is already
// canceled ends the wait as it begins; one canceled later resumes the flow from within Cancel().
TEST_F(CancellationTest, EveryWaitAtEveryStage) {
    SceneManager::RegisterScene("Extra", [] {});
    rx::Subject<int> subject;
    for (auto& [name, wait] : Waits(subject)) {
        CancellationTokenSource before;
        before.Cancel();
        Task<> a = wait(probe, before.Token());
        EXPECT_EQ(probe.Take(), (Journal{"1 outside: canceled"})) << name << ": canceled before the wait";

        CancellationTokenSource during;
        Task<> b = wait(probe, during.Token());
        EXPECT_EQ(probe.Take(), Journal{}) << name;
        during.Cancel();
        EXPECT_EQ(probe.Take(), (Journal{"1 outside: canceled"})) << name << ": canceled while waiting";
        EXPECT_TRUE(b.IsCompletedSuccessfully()) << name;
        // Matters for the first-value wait, which must drop its subscription when canceled.
        EXPECT_FALSE(subject.HasObservers()) << name;
    }
    // The step of 0.02 lets the physics waits come due as well. These steps end with frame 4, so
    // the next wait resumes in frame 5.
    host.StepFrames(3, 0.02);  // nothing canceled resumes later
    EXPECT_EQ(probe.Take(), Journal{});

    CancellationTokenSource after;
    Task<> done = Wait(probe, NextFrame(after.Token()));
    host.Step();
    // The wait is over, so canceling now adds no second mark.
    after.Cancel();
    EXPECT_EQ(probe.Take(), (Journal{"5 resumptions: resumed"}));
}

// Two flows are forgotten and one is kept, all on the same token. Only the one forgotten with
// ReportCancellation::Yes logs an exception, hence a single text.
TEST_F(CancellationTest, AnUncaughtCancellationEndsTheTaskQuietly) {
    CancellationTokenSource source;
    Task<> held = Forever();
    auto flow = [](CancellationToken t) -> Task<> { co_await Delay(5, t); };
    flow(source.Token()).Forget();
    flow(source.Token()).Forget(ReportCancellation::Yes);
    Task<> awaited = flow(source.Token());
    source.Cancel();
    EXPECT_TRUE(awaited.IsCanceled());
    EXPECT_EQ(Exceptions(), (std::vector<std::string>{"The operation was canceled."}));
    held.Forget();
}

TEST_F(CancellationTest, CancelAfterCountsUnscaledTime) {
    // Scaled time stands still, so the one-second delay can't elapse and only the cancellation can
    // end it.
    Time::SetTimeScale(0);
    CancellationTokenSource source;
    source.CancelAfter(0.3);
    Wait(probe, Delay(1, source.Token()));
    Wait(probe, DelayFrame(3, source.Token()));  // due in the same step: the cancellation comes first
    host.StepFrames(3, 0.1);
    EXPECT_EQ(probe.Take(), (Journal{"4 resumptions: canceled", "4 resumptions: canceled"}));

    CancellationTokenSource later;
    later.CancelAfter(0.3);
    Wait(probe, WaitUntil([] { return false; }, later.Token()));
    host.Step(0.1);
    // 0.1 seconds have passed. Had the first count gone on, it would reach 0.3 in frame 7, where
    // the next check still expects no cancellation; counted again from frame 5, it ends in frame
    // 8.
    later.CancelAfter(0.3);  // starts the count again
    host.StepFrames(2, 0.1);
    EXPECT_FALSE(later.IsCancellationRequested());
    host.Step(0.1);
    EXPECT_EQ(probe.Take(), (Journal{"8 resumptions: canceled"}));
    EXPECT_THROW(later.CancelAfter(-1), std::invalid_argument);
    Time::SetTimeScale(1);
}

// A zero span doesn't cancel inside the call; the source stays usable until the next frame.
TEST_F(CancellationTest, ZeroCancelAfterFiresInTheNextFrame) {
    CancellationTokenSource source;
    source.CancelAfter(0);
    EXPECT_FALSE(source.IsCancellationRequested());
    host.Step();
    EXPECT_TRUE(source.IsCancellationRequested());
}

// Cancellation goes from the given tokens to the linked source and not back: canceling `ownOnly`
// leaves `a` alone, while canceling `b` reaches the flow that waits on `linked`.
TEST_F(CancellationTest, LinkedSources) {
    CancellationTokenSource a, b;
    CancellationTokenSource linked = CancellationTokenSource::CreateLinkedTokenSource(a.Token(), b.Token());
    CancellationTokenSource ownOnly = CancellationTokenSource::CreateLinkedTokenSource({a.Token()});
    ownOnly.Cancel();
    EXPECT_FALSE(a.IsCancellationRequested());
    Wait(probe, NextFrame(linked.Token()));
    b.Cancel();
    EXPECT_TRUE(linked.IsCancellationRequested());
    EXPECT_EQ(probe.Take(), (Journal{"1 outside: canceled"}));

    // A link to a token that is already canceled starts out canceled.
    CancellationTokenSource fromCanceled = CancellationTokenSource::CreateLinkedTokenSource({b.Token()});
    EXPECT_TRUE(fromCanceled.IsCancellationRequested());

    // Disposing a linked source cuts the link, so canceling `a` no longer reaches it.
    CancellationTokenSource disposed = CancellationTokenSource::CreateLinkedTokenSource({a.Token()});
    disposed.Dispose();
    a.Cancel();
    EXPECT_FALSE(disposed.IsCancellationRequested());
}

// Callbacks run in the order of registration, and once only, although Cancel() is called twice.
// One that throws is logged and doesn't keep the next from running. Discarding the returned
// registration leaves the callback in place; only Dispose() removes it.
TEST_F(CancellationTest, RegisteredCallbacks) {
    CancellationTokenSource source;
    Journal calls;
    CancellationToken token = source.Token();
    token.Register([&] { calls.push_back("first"); });
    CancellationRegistration removed = token.Register([&] { calls.push_back("removed"); });
    token.Register([&] { throw std::runtime_error("callback broke"); });
    token.Register([&] { calls.push_back("third"); });
    removed.Dispose();
    source.Cancel();
    source.Cancel();
    // Registered after the cancellation, so it runs during this call.
    token.Register([&] { calls.push_back("late, at once"); });
    CancellationToken::None().Register([&] { calls.push_back("never"); });
    EXPECT_EQ(calls, (Journal{"first", "third", "late, at once"}));
    EXPECT_EQ(Exceptions(), (std::vector<std::string>{"callback broke"}));
    EXPECT_THROW(token.ThrowIfCancellationRequested(), OperationCanceled);
    EXPECT_FALSE(CancellationToken().CanBeCanceled());
}

// Disposing twice is allowed, but later cancel calls throw. The token stays usable as one that
// isn't canceled, so a wait given it runs its normal course.
TEST_F(CancellationTest, ADisposedSourceRefusesToCancel) {
    CancellationTokenSource source;
    CancellationToken token = source.Token();
    source.Dispose();
    source.Dispose();
    EXPECT_THROW(source.Cancel(), std::logic_error);
    EXPECT_THROW(source.CancelAfter(1), std::logic_error);
    EXPECT_FALSE(token.IsCancellationRequested());
    Wait(probe, NextFrame(token));
    host.Step();
    EXPECT_EQ(probe.Take(), (Journal{"2 resumptions: resumed"}));
}

}  // namespace
