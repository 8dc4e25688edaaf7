/*
 * Drives coroutine tasks through a frame-stepping host and checks when their bodies run, where
 * their errors end up and how tasks combine. Small coroutines mark a probe, and a test compares
 * the resulting journal, whose entries start with a frame number and a phase, with the exact order
 * it expects. In these tests the code before the first step runs in frame 1, outside the loop, and
 * a step then resumes what is due in the next frame. Errors that nobody observed are read
 * separately through Exceptions().
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <tuple>

#include "platform/async/Awaitables.h"
#include "platform/async/Task.h"
#include "platform/async/TaskObservable.h"
#include "platform/async/WhenAll.h"
#include "platform/rx/Subject.h"
#include "tests/platform/async/AsyncTestSupport.h"

using namespace platform;
using namespace platform::testing;

namespace {

using TaskTest = AsyncTest;

Task<> MarkAroundNextFrame(Probe& p) {
    p.Mark("start");
    co_await NextFrame();
    p.Mark("resumed");
}

// It has no suspension point, so the task has already ended when the caller receives its handle.
Task<int> Immediate(int value) {
    co_return value;
}

// Started in frame 1 with a delay of 2, it marks "inner done" in frame 3.
Task<int> AfterFrames(Probe& p, int frames, int value) {
    co_await DelayFrame(frames);
    p.Mark("inner done");
    co_return value;
}

// The message is taken by value because the coroutine may throw frames after the caller's
// temporary string is gone; the parameter's copy lives in the coroutine's own frame. With a delay
// of 0 the task has failed before the call returns, which the tests for errors raised at once rely
// on.
Task<> Failing(std::string message, int frames = 0) {
    co_await DelayFrame(frames);
    throw std::runtime_error(message);
}

// Throwing OperationCanceled leaves the task canceled instead of faulted, and the error log treats
// the two differently.
Task<> Cancelled(int frames = 0) {
    co_await DelayFrame(frames);
    throw OperationCanceled();
}

TEST_F(TaskTest, RunsSynchronouslyUntilItsFirstSuspension) {
    Task<> task = MarkAroundNextFrame(probe);
    EXPECT_EQ(probe.Take(), (Journal{"1 outside: start"}));
    EXPECT_EQ(task.Status(), TaskStatus::Pending);
    host.Step();
    EXPECT_EQ(probe.Take(), (Journal{"2 resumptions: resumed"}));
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

Task<> AwaitImmediate(Probe& p) {
    int v = co_await Immediate(4);
    Task<int> done = Immediate(5);
    int w = co_await done;
    // A second await on the same handle yields the same result again, as the task keeps its value:
    // 4 + 5 + 5 gives the 14 expected below.
    int again = co_await done;
    p.Mark(std::to_string(v + w + again));
}

TEST_F(TaskTest, AwaitingAFinishedTaskContinuesSynchronously) {
    Task<> task = AwaitImmediate(probe);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(probe.Take(), (Journal{"1 outside: 14"}));
    EXPECT_EQ(Immediate(3).Result(), 3);
}

// The inner handle is a copy that refers to the same task, so several awaiters can wait for one
// result.
Task<> AwaitPending(Probe& p, Task<int> inner, std::string name) {
    int v = co_await inner;
    p.Mark(name + " got " + std::to_string(v));
}

// Two delay frames after frame 1 end the inner task in frame 3. Both awaiters go on in that same
// phase, in the order in which they began to wait and without a further frame passing.
TEST_F(TaskTest, AwaitersResumeInsideTheCompletionInOrder) {
    Task<int> inner = AfterFrames(probe, 2, 7);
    Task<> first = AwaitPending(probe, inner, "first");
    Task<> second = AwaitPending(probe, inner, "second");
    host.StepFrames(2);
    EXPECT_EQ(probe.Take(),
              (Journal{"3 resumptions: inner done", "3 resumptions: first got 7", "3 resumptions: second got 7"}));
    EXPECT_TRUE(second.IsCompletedSuccessfully());
}

// Handlers are tried from the top, so a cancellation is marked as "canceled" before the general
// handler is considered.
Task<> CatchFrom(Probe& p, Task<> inner) {
    try {
        co_await inner;
        p.Mark("no error");
    } catch (const OperationCanceled& e) {
        p.Mark(std::string("canceled: ") + e.what());
    } catch (const std::exception& e) {
        p.Mark(std::string("caught: ") + e.what());
    }
}

TEST_F(TaskTest, AwaitingATaskThatThrewRethrowsInTheAwaiter) {
    CatchFrom(probe, Failing("broken now"));
    CatchFrom(probe, Failing("broken later", 1));
    CatchFrom(probe, Cancelled(1));
    host.Step();
    EXPECT_EQ(probe.Take(), (Journal{"1 outside: caught: broken now", "2 resumptions: caught: broken later",
                                     "2 resumptions: canceled: The operation was canceled."}));
    // Awaiting a failed task counts as observing its error, so nothing is logged although the
    // handles are gone.
    EXPECT_EQ(Exceptions(), std::vector<std::string>{});

    Task<> failed = Failing("read through the handle");
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_THROW(failed.Result(), std::runtime_error);
    EXPECT_TRUE(Cancelled().IsCanceled());
}

// An error is reported when the task has ended, its last handle is gone and nobody has looked at
// it. The cases differ in which of these conditions comes last.
TEST_F(TaskTest, UnobservedErrorsAreLoggedOnceWhenNoHandleIsLeft) {
    Failing("detached at once");   // handle dropped at the end of the statement
    Failing("detached later", 1);  // logged when it ends
    Task<> held = Failing("held", 1);
    Task<> observed = Failing("observed");
    // Reading the exception marks it as observed, so dropping the handle on the next line logs
    // nothing.
    EXPECT_NE(observed.Exception(), nullptr);
    observed = {};
    Cancelled();  // cancellations are not logged
    Cancelled(1).Forget();
    // Asking for the report makes this cancellation appear in the log after the step, unlike the
    // two before it.
    Cancelled(1).Forget(ReportCancellation::Yes);
    EXPECT_EQ(Exceptions(), (std::vector<std::string>{"detached at once"}));
    host.Step();
    EXPECT_EQ(Exceptions(),
              (std::vector<std::string>{"detached at once", "detached later", "The operation was canceled."}));
    // Both handles share one task. Clearing the first logs nothing yet; "held" appears once the
    // copy is cleared too.
    Task<> copy = held;
    held = {};
    copy = {};
    EXPECT_EQ(Exceptions(),
              (std::vector<std::string>{"detached at once", "detached later", "The operation was canceled.", "held"}));
}

// Forgetting a task and simply dropping its handle are alike here: both coroutines still resume in
// frame 2.
TEST_F(TaskTest, ADetachedTaskKeepsRunning) {
    MarkAroundNextFrame(probe).Forget();
    MarkAroundNextFrame(probe);
    host.Step();
    EXPECT_EQ(probe.Take(),
              (Journal{"1 outside: start", "1 outside: start", "2 resumptions: resumed", "2 resumptions: resumed"}));
}

TEST_F(TaskTest, HandleContracts) {
    Task<> empty;
    EXPECT_FALSE(empty.valid());
    EXPECT_THROW(empty.Status(), std::logic_error);
    Task<int> pending = AfterFrames(probe, 1, 1);
    // Asking a pending task for its result throws at once; it does not wait.
    EXPECT_THROW(pending.Result(), std::logic_error);
    pending.Forget();
    EXPECT_FALSE(pending.valid());
    // Awaiting an empty handle throws inside the awaiter, where an ordinary handler catches it.
    CatchFrom(probe, Task<>());
    EXPECT_EQ(probe.Take(), (Journal{"1 outside: caught: The task handle is empty"}));
}

// A task without a result takes a place in the tuple as rx::Unit, which keeps the positions equal
// to those of the arguments.
Task<> Sum(Probe& p, Task<std::tuple<int, rx::Unit, int>> all) {
    auto [a, unit, b] = co_await all;
    (void)unit;
    p.Mark("sum " + std::to_string(a + b));
}

Task<> Finished(Probe& p, int frames) {
    co_await DelayFrame(frames);
    p.Mark("finished " + std::to_string(frames));
}

// The one-frame tasks end in frame 2 in the order they were started, and the slow one in frame 3.
// Only then does the sum 10 + 5 = 15 arrive, although quick had its value a frame earlier.
TEST_F(TaskTest, WhenAllWaitsForEveryTaskAndKeepsArgumentOrder) {
    Task<int> slow = AfterFrames(probe, 2, 10);
    Task<> plain = Finished(probe, 1);
    Task<int> quick = AfterFrames(probe, 1, 5);
    Sum(probe, WhenAll(slow, plain, quick));
    Task<std::vector<int>> list = WhenAll(std::vector<Task<int>>{Immediate(1), AfterFrames(probe, 1, 2)});
    // There is nothing to wait for, so the combined task has ended on return.
    Task<> none = WhenAll(std::vector<Task<>>{});
    EXPECT_TRUE(none.IsCompletedSuccessfully());
    host.StepFrames(2);
    EXPECT_EQ(probe.Take(),
              (Journal{"2 resumptions: finished 1", "2 resumptions: inner done", "2 resumptions: inner done",
                       "3 resumptions: inner done", "3 resumptions: sum 15"}));
    EXPECT_EQ(list.Result(), (std::vector<int>{1, 2}));
}

// The cancellation ends at once and "second" fails in frame 2, yet the awaiter receives "first" in
// frame 3. The combined task waits for all its inputs, prefers a fault to a cancellation and then
// goes by argument position, not by time.
TEST_F(TaskTest, WhenAllRethrowsTheFirstFaultInArgumentOrder) {
    Task<> later = Failing("second", 1);
    CatchFrom(probe, WhenAll(Cancelled(), Failing("first", 2), later, Finished(probe, 1)));
    host.StepFrames(2);
    EXPECT_EQ(probe.Take(), (Journal{"2 resumptions: finished 1", "3 resumptions: caught: first"}));
    EXPECT_EQ(Exceptions(), std::vector<std::string>{});
    later = {};  // its error was not observed by WhenAll
    EXPECT_EQ(Exceptions(), (std::vector<std::string>{"second"}));
}

TEST_F(TaskTest, ToObservableDeliversTheResult) {
    Journal stream;
    // The parameters are generic because the streams carry int or rx::Unit. The name is captured
    // by value since callbacks can run after this lambda has returned.
    auto record = [&](auto observable, std::string name) {
        observable.Subscribe([&stream, name](const auto&) { stream.push_back(name + " value"); },
                             [&stream, name](const std::exception_ptr&) { stream.push_back(name + " error"); },
                             [&stream, name] { stream.push_back(name + " completed"); });
    };
    record(ToObservable(Immediate(1)), "done");
    record(ToObservable(AfterFrames(probe, 1, 2)), "later");
    record(ToObservable(Failing("seen by the stream", 1)), "failing");
    // Disposing before the step keeps the value callback from running, so "no" must not show up in
    // the stream.
    rx::Subscription dropped = ToObservable(Finished(probe, 1)).Subscribe([&](rx::Unit) { stream.push_back("no"); });
    dropped.Dispose();
    host.Step();
    EXPECT_EQ(stream, (Journal{"done value", "done completed", "later value", "later completed", "failing error"}));
    EXPECT_EQ(Exceptions(), std::vector<std::string>{});
}

}  // namespace
