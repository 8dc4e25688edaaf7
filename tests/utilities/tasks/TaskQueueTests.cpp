/*
 * Drives TaskQueue with tasks that report on command and compares the exact order of starts, stops
 * and reports. A Job announces its end through its Complete and Error callables; the queue hooks
 * into these to free a slot, start the next waiting task or end itself, depending on its mode.
 * Running dry raises the queue's Complete with a null task, written "complete none" in the
 * journal. The journal is shared by the whole file, so it is emptied between tests and often
 * between steps.
 */
#include "utilities/tasks/TaskQueue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using platform::New;
using platform::Ref;

namespace {

std::vector<std::string> journal;

// A task that notes its start and stop and reports when the test says so (or from inside Start).
class Job : public ITask<Job> {
public:
    explicit Job(std::string jobName) : name(std::move(jobName)) {}

    Callback& Complete() override { return _complete; }
    void SetComplete(Callback callback) override { _complete = std::move(callback); }
    Callback& Error() override { return _error; }
    void SetError(Callback callback) override { _error = std::move(callback); }
    void Start() override {
        journal.push_back("start " + name);
        // The report follows the "start" entry, so the journal shows the start first even though
        // the task ends before Start returns.
        if (reportInStart == 'c') Finish();
        if (reportInStart == 'e') Fail();
    }
    void Stop() override {
        journal.push_back("stop " + name);
        // Lets a test act on the queue while it is in the middle of stopping its tasks.
        if (onStop) onStop();
    }

    void Finish() {
        // A callback may make the queue drop the last reference to this job; the local Ref keeps
        // it alive until Invoke has returned.
        Ref<Job> keep(this);
        _complete.Invoke(this);
    }
    void Fail() {
        Ref<Job> keep(this);
        _error.Invoke(this);
    }

    std::string name;
    // 'c' completes and 'e' fails from inside Start; 0 leaves the report to the test.
    char reportInStart = 0;
    std::function<void()> onStop;

private:
    Callback _complete;
    Callback _error;
};

using Queue = TaskQueue<Job>;

// Null is an ordinary argument here, since a queue that runs dry names no task.
std::string NameOf(Job* job) {
    return job ? job->name : "none";
}

std::vector<std::string> Names(const std::vector<Ref<Job>>& jobs) {
    std::vector<std::string> names;
    for (auto& job : jobs) names.push_back(job->name);
    return names;
}

struct TaskQueueTest : ::testing::Test {
    TaskQueueTest() { journal.clear(); }
    // Tasks that never reported still hold their queues: let them go.
    ~TaskQueueTest() override {
        for (auto& queue : queues) queue->Clear();
    }
    // Holds the queues made by MakeQueue so that the destructor can clear them; a test that
    // creates a queue directly has to see to its end itself.
    std::vector<Ref<Queue>> queues;

    // A queue whose Complete and Error calls are written to the journal.
    Ref<Queue> MakeQueue(int maxThreads = 1, TaskQueueMode mode = TaskQueueMode::RunAll) {
        auto queue = New<Queue>(maxThreads, mode);
        queues.push_back(queue);
        queue->Complete.Add({"Tests", "QueueComplete", [](Job* job) { journal.push_back("complete " + NameOf(job)); }});
        queue->Error.Add({"Tests", "QueueError", [](Job* job) { journal.push_back("error " + NameOf(job)); }});
        return queue;
    }
    // Returns the jobs in the order given, so a test can still report for one that the queue has
    // already let go.
    std::vector<Ref<Job>> AddJobs(Queue& queue, std::initializer_list<const char*> names) {
        std::vector<Ref<Job>> jobs;
        for (const char* name : names) jobs.push_back(queue.Add(New<Job>(name)));
        return jobs;
    }
    // Empties the journal while reading it, so each check sees only what happened since the one
    // before.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

TEST_F(TaskQueueTest, ALimitBelowOneRunsOneTaskAtATime) {
    for (int limit : {0, -3}) {
        SCOPED_TRACE(limit);
        journal.clear();
        auto queue = MakeQueue(limit);
        auto jobs = AddJobs(*queue, {"a", "b"});
        queue->Start();
        // Limits of 0 and -3 act as 1: b waits until a has finished.
        EXPECT_EQ(Take(), (std::vector<std::string>{"start a"}));
        jobs[0]->Finish();
        jobs[1]->Finish();
        EXPECT_EQ(Take(), (std::vector<std::string>{"start b", "complete none"}));
        EXPECT_FALSE(queue->IsRunning());
    }
}

TEST_F(TaskQueueTest, StartOnAnEmptyQueueRunsDryAtOnce) {
    auto queue = MakeQueue();
    // With nothing to run, Start still raises Complete and leaves the queue not running.
    queue->Start();
    EXPECT_FALSE(queue->IsRunning());
    EXPECT_EQ(Take(), (std::vector<std::string>{"complete none"}));
}

TEST_F(TaskQueueTest, WaitingTasksStartInQueueOrderUpToTheLimit) {
    auto queue = MakeQueue(2);
    auto jobs = AddJobs(*queue, {"a", "b", "c"});
    EXPECT_TRUE(Take().empty());  // not started: everything waits
    EXPECT_EQ(queue->QueuedTasks(), 3);
    queue->Start();
    EXPECT_EQ(Take(), (std::vector<std::string>{"start a", "start b"}));
    EXPECT_EQ(queue->RunningTasks(), 2);
    EXPECT_EQ(queue->TaskCount(), 3);
    EXPECT_EQ(queue->GetRunningTasksTimeStart().size(), 2u);
    for (int32_t start : queue->GetRunningTasksTimeStart()) EXPECT_GE(start, 0);
    EXPECT_EQ(Names(queue->GetAllTasks()), (std::vector<std::string>{"a", "b", "c"}));

    // Two slots are taken by a and b, so the end of b lets c in beside a.
    jobs[1]->Finish();  // either running task frees the slot
    EXPECT_EQ(Take(), (std::vector<std::string>{"start c"}));
    EXPECT_EQ(Names(queue->GetRunningTasks()), (std::vector<std::string>{"a", "c"}));
    jobs[1]->Finish();  // no longer run by the queue: ignored
    EXPECT_TRUE(Take().empty());
    jobs[0]->Finish();
    jobs[2]->Finish();
    EXPECT_EQ(Take(), (std::vector<std::string>{"complete none"}));
    EXPECT_EQ(queue->TaskCount(), 0);
}

TEST_F(TaskQueueTest, AddFrontGoesAheadOfTheWaitingTasksOnly) {
    auto queue = MakeQueue();
    auto jobs = AddJobs(*queue, {"a", "b"});
    queue->Start();
    queue->AddFront(New<Job>("first"));
    // The running task keeps its place at the head of the list; the new one goes before b, the
    // first that still waits.
    EXPECT_EQ(Names(queue->GetAllTasks()), (std::vector<std::string>{"a", "first", "b"}));
    jobs[0]->Finish();
    EXPECT_EQ(Take(), (std::vector<std::string>{"start a", "start first"}));
}

TEST_F(TaskQueueTest, StopLetsRunningTasksFinishAndStartsNothingUntilStart) {
    auto queue = MakeQueue(2);
    auto jobs = AddJobs(*queue, {"a", "b", "c"});
    queue->Start();
    queue->Stop();
    // After Stop, neither a completion nor a failure starts c, and emptying the slots raises no
    // Complete, because the queue did not run dry: c is still waiting.
    jobs[0]->Finish();
    jobs[1]->Fail();
    EXPECT_EQ(Take(), (std::vector<std::string>{"start a", "start b"}));
    EXPECT_EQ(Names(queue->GetAllTasks()), (std::vector<std::string>{"c"}));
    queue->Start();
    EXPECT_EQ(Take(), (std::vector<std::string>{"start c"}));
}

TEST_F(TaskQueueTest, ModesDecideWhatEndsTheQueue) {
    struct Case {
        TaskQueueMode mode;
        bool fails;  // the first task fails instead of completing
        std::vector<std::string> journal;
        bool running;
        std::vector<std::string> left;  // every task the queue still holds
    };
    // When a reports, b is running and c waits. If the mode ends the queue, b is stopped first,
    // then the event names a, and c stays in the queue unstarted. Otherwise c takes the free slot
    // and no event is raised for a.
    const std::vector<Case> cases = {
        {TaskQueueMode::RunAll, false, {"start c"}, true, {"b", "c"}},
        {TaskQueueMode::RunAll, true, {"start c"}, true, {"b", "c"}},
        {TaskQueueMode::StopOnComplete, false, {"stop b", "complete a"}, false, {"c"}},
        {TaskQueueMode::StopOnComplete, true, {"start c"}, true, {"b", "c"}},
        {TaskQueueMode::StopOnError, false, {"start c"}, true, {"b", "c"}},
        {TaskQueueMode::StopOnError, true, {"stop b", "error a"}, false, {"c"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(k.mode)) + (k.fails ? " failing" : " completing"));
        journal.clear();
        auto queue = MakeQueue(2, k.mode);
        auto jobs = AddJobs(*queue, {"a", "b", "c"});
        queue->Start();
        // Drops the two start entries, which are the same in each case.
        Take();
        k.fails ? jobs[0]->Fail() : jobs[0]->Finish();
        EXPECT_EQ(Take(), k.journal);
        EXPECT_EQ(queue->IsRunning(), k.running);
        EXPECT_EQ(Names(queue->GetAllTasks()), k.left);
        // Every task that left the running list is detached from the queue: its reports do nothing.
        if (!k.running) {
            jobs[1]->Finish();
            EXPECT_TRUE(Take().empty());
        }
    }
}

TEST_F(TaskQueueTest, RunningDryInEveryModeRaisesCompleteWithNoTask) {
    for (auto mode : {TaskQueueMode::RunAll, TaskQueueMode::StopOnComplete, TaskQueueMode::StopOnError}) {
        journal.clear();
        auto queue = MakeQueue(1, mode);
        auto jobs = AddJobs(*queue, {"a"});
        queue->Start();
        // Each mode gets a report that does not end it. In the RunAll and StopOnComplete rows the
        // failure raises no Error on the queue; the only event is the one for running dry.
        mode == TaskQueueMode::StopOnError ? jobs[0]->Finish() : jobs[0]->Fail();
        EXPECT_EQ(Take(), (std::vector<std::string>{"start a", "complete none"})) << static_cast<int>(mode);
    }
}

TEST_F(TaskQueueTest, RemoveTakesWaitingOrRunningTasksOut) {
    auto queue = MakeQueue();
    auto jobs = AddJobs(*queue, {"a", "b", "c"});
    queue->Start();
    queue->Remove(jobs[1]);  // waiting: just leaves
    queue->Remove(jobs[0]);  // running: stopped, and the next one starts
    // A task the queue does not hold is ignored without an error.
    queue->Remove(New<Job>("stranger"));
    EXPECT_EQ(Take(), (std::vector<std::string>{"start a", "stop a", "start c"}));
    EXPECT_EQ(Names(queue->GetAllTasks()), (std::vector<std::string>{"c"}));
    jobs[0]->Finish();  // detached
    EXPECT_TRUE(Take().empty());
}

TEST_F(TaskQueueTest, ClearKeepsTheRunningMark) {
    auto queue = MakeQueue(2);
    AddJobs(*queue, {"a", "b", "c"});
    queue->Start();
    queue->Clear();
    // The running tasks are stopped in order, the waiting c vanishes without an entry, and no
    // Complete is raised although the queue is now empty.
    EXPECT_EQ(Take(), (std::vector<std::string>{"start a", "start b", "stop a", "stop b"}));
    EXPECT_TRUE(queue->IsRunning());
    EXPECT_EQ(queue->TaskCount(), 0);
    EXPECT_TRUE(queue->GetRunningTasksTimeStart().empty());
    // The queue still counts as running, so an added task starts at once, without another Start.
    queue->Add(New<Job>("d"));
    EXPECT_EQ(Take(), (std::vector<std::string>{"start d"}));
}

TEST_F(TaskQueueTest, ReportsFromInsideStartAreHandledAtOnce) {
    auto queue = MakeQueue(2);
    std::vector<Ref<Job>> jobs;
    for (const char* name : {"a", "b", "c"}) {
        jobs.push_back(New<Job>(name));
        jobs.back()->reportInStart = 'c';
        // The queue has not been started yet, so the job only waits and its early report comes
        // later.
        queue->Add(jobs.back());
    }
    queue->Start();
    // Each task ends within its own Start, yet the three starts keep their order and Complete is
    // raised just once, after the last.
    EXPECT_EQ(Take(), (std::vector<std::string>{"start a", "start b", "start c", "complete none"}));
    EXPECT_FALSE(queue->IsRunning());

    auto stopping = MakeQueue(2, TaskQueueMode::StopOnError);
    auto failing = New<Job>("x");
    failing->reportInStart = 'e';
    stopping->Add(failing);
    AddJobs(*stopping, {"y"});
    stopping->Start();
    // The failure ends the queue while Start is still filling slots, so y stays waiting although a
    // second slot was free. There is no "stop x" either, since x had already reported.
    EXPECT_EQ(Take(), (std::vector<std::string>{"start x", "error x"}));
    EXPECT_EQ(Names(stopping->GetAllTasks()), (std::vector<std::string>{"y"}));
}

TEST_F(TaskQueueTest, TheQueueAttachesAfterTheTasksOwnCallablesAndLeavesThem) {
    auto queue = MakeQueue();
    auto job = New<Job>("a");
    job->Complete().Add({"Tests", "Own", [](Job* j) { journal.push_back("own " + j->name); }});
    queue->Add(job);
    queue->Start();
    EXPECT_EQ(job->Complete().count(), 2u);
    EXPECT_EQ(job->Error().count(), 1u);
    job->Finish();
    // Callables run in the order they were attached, so the task's own entry comes before the
    // queue reacts to the report.
    EXPECT_EQ(Take(), (std::vector<std::string>{"start a", "own a", "complete none"}));
    // The queue removes only what it attached: the task's own callable remains.
    EXPECT_EQ(job->Complete().count(), 1u);
    EXPECT_EQ(job->Error().count(), 0u);
}

TEST_F(TaskQueueTest, CallbacksMayAddTasksAndRestartTheQueue) {
    auto queue = New<Queue>();
    int rounds = 0;
    // The first time the queue runs dry, the handler adds a task and starts the queue again from
    // inside Complete; the second time it returns and lets it end. It captures the local Ref by
    // reference, as a copy would make the queue hold itself.
    queue->Complete.Add({"Tests", "Again", [&](Job*) {
                             if (++rounds > 1) return;
                             queue->Add(New<Job>("again"));
                             queue->Start();
                         }});
    auto job = queue->Add(New<Job>("a"));
    queue->Start();
    job->Finish();
    EXPECT_EQ(journal, (std::vector<std::string>{"start a", "start again"}));
    // The restart made inside the callback has to survive the return from Complete.
    EXPECT_TRUE(queue->IsRunning());
    queue->GetRunningTasks()[0]->Finish();
    EXPECT_EQ(rounds, 2);
    EXPECT_FALSE(queue->IsRunning());
}

TEST_F(TaskQueueTest, AStartedQueueLivesWhileItsTasksCanReport) {
    auto job = New<Job>("a");
    {
        auto queue = New<Queue>();
        queue->Complete.Add({"Tests", "Done", [](Job* j) { journal.push_back("complete " + NameOf(j)); }});
        queue->Add(job);
        // The default limit is one, so b starts only when a finishes, by which time the local Ref
        // to the queue is gone.
        queue->Add(New<Job>("b"))->reportInStart = 'c';
        queue->Start();
    }
    job->Finish();
    EXPECT_EQ(journal, (std::vector<std::string>{"start a", "start b", "complete none"}));
    // Once a has reported, the queue has taken its callable back off it.
    EXPECT_EQ(job->Complete().count(), 0u);
}

TEST_F(TaskQueueTest, ATaskAddedFromStopDuringStopImmediatelyKeepsTheQueueConsistent) {
    auto queue = MakeQueue(2);
    auto jobs = AddJobs(*queue, {"a", "b"});
    queue->Start();
    // Adds a task at an awkward moment: while StopImmediately is still working through the running
    // tasks.
    jobs[1]->onStop = [&] { queue->Add(New<Job>("late")); };
    queue->StopImmediately();
    EXPECT_EQ(Take(), (std::vector<std::string>{"start a", "start b", "stop a", "stop b", "start late"}));
    EXPECT_FALSE(queue->IsRunning());
    // The late task was started and belongs to the running list, although the queue no longer
    // counts as running.
    EXPECT_EQ(Names(queue->GetRunningTasks()), (std::vector<std::string>{"late"}));
    queue->GetRunningTasks()[0]->Finish();  // still attached: its report is handled
    EXPECT_EQ(queue->RunningTasks(), 0);
}

TEST_F(TaskQueueTest, MissingAndRepeatedTasksAreRefused) {
    auto queue = MakeQueue();
    auto jobs = AddJobs(*queue, {"a", "b"});
    queue->Start();
    for (auto call : std::vector<std::function<void()>>{[&] { queue->Add(nullptr); }, [&] { queue->AddFront(nullptr); },
                                                        [&] { queue->Remove(nullptr); }}) {
        // Caught by hand instead of with EXPECT_THROW, because the parameter name and the message
        // are checked too.
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const platform::ArgumentMissingError& e) {
            EXPECT_EQ(e.parameterName(), "task");
            EXPECT_STREQ(e.what(), "Argument 'task' is missing.");
        }
    }
    EXPECT_THROW(queue->Add(jobs[0]), std::invalid_argument);       // running
    EXPECT_THROW(queue->AddFront(jobs[1]), std::invalid_argument);  // waiting
    EXPECT_EQ(Names(queue->GetAllTasks()), (std::vector<std::string>{"a", "b"}));
    // A refused task is left as it was: a second callable here would make the queue handle one
    // report twice.
    EXPECT_EQ(jobs[0]->Complete().count(), 1u);
}

TEST_F(TaskQueueTest, DerivedQueuesMayOverrideTheCompletionHandler) {
    struct Counting : Queue {
        int completions = 0;
        void OnTaskComplete(Job* job) override {
            ++completions;
            // The override has to pass the report on: the base handler does the queue's own
            // bookkeeping, on which the final IsRunning check depends.
            Queue::OnTaskComplete(job);
        }
    };
    auto queue = New<Counting>();
    auto job = queue->Add(New<Job>("a"));
    queue->Start();
    job->Finish();
    EXPECT_EQ(queue->completions, 1);
    EXPECT_FALSE(queue->IsRunning());
}

// A queue may also be a plain member or local: it runs as one held by a Ref, and when it goes its
// running tasks are let go (they keep their own callables; their reports reach nobody).
TEST_F(TaskQueueTest, APlainQueueRunsItsTasksAndLetsThemGoWhenItEnds) {
    auto a = New<Job>("a");
    auto b = New<Job>("b");
    a->Complete().Add({"Tests", "Own", [](Job* j) { journal.push_back("own " + j->name); }});
    {
        Queue queue(1, TaskQueueMode::RunAll);
        queue.Complete.Add({"Tests", "Done", [](Job* j) { journal.push_back("complete " + NameOf(j)); }});
        queue.Add(a);
        queue.Add(b);
        queue.Start();
        a->Finish();
        // In this mode a finished task raises no Complete of its own, so only the task's callable
        // and the next start appear.
        EXPECT_EQ(Take(), (std::vector<std::string>{"start a", "own a", "start b"}));
        EXPECT_EQ(b->Complete().count(), 1u);
    }
    EXPECT_EQ(b->Complete().count(), 0u);
    EXPECT_EQ(b->Error().count(), 0u);
    // The queue no longer exists at this point; the report is harmless because its destructor took
    // its callables off b.
    b->Finish();
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(a->Complete().count(), 1u);
}

// A handler that ends the plain queue's owner while the queue is at work ends the queue's work too.
TEST_F(TaskQueueTest, APlainQueueEndedByItsOwnCallbackStopsThere) {
    auto queue = std::make_unique<Queue>(2, TaskQueueMode::StopOnComplete);
    queue->Complete.Add({"Tests", "End", [&](Job* j) {
                             journal.push_back("complete " + NameOf(j));
                             // This destroys the queue whose Complete list holds the running
                             // callable, so it has to be the last statement of the handler.
                             queue.reset();
                         }});
    auto a = New<Job>("a");
    a->reportInStart = 'c';
    queue->Add(New<Job>("first"));
    queue->Add(a);
    queue->Add(New<Job>("never"));
    queue->Start();
    EXPECT_EQ(queue, nullptr);
    // a completes inside its Start, which in this mode stops "first" and raises Complete. The
    // handler then ends the queue, and the Start loop must not go on to "never", nor touch the
    // queue again.
    EXPECT_EQ(Take(), (std::vector<std::string>{"start first", "start a", "stop first", "complete a"}));
}

}  // namespace
