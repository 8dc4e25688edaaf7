#pragma once
// TaskQueue<TTask>: runs tasks one after another, or up to `maxThreads` at a time, in the order
// they were queued, and reacts to their reports; the mode decides what ends the queue. The queue
// holds its tasks.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/ArgumentMissingError.h"
#include "platform/core/Delegate.h"
#include "platform/core/Object.h"
#include "utilities/tasks/ITask.h"

// RunAll runs every task (failures included) and raises Complete with no task when it runs dry;
// StopOnComplete stops the other running tasks at the first completion and raises Complete with
// that task; StopOnError does the same at the first failure with Error.
enum class TaskQueueMode : int32_t { RunAll = 0, StopOnComplete = 1, StopOnError = 2 };

template <class TTask>
class TaskQueue : public platform::Object {
public:
    using Callback = platform::Event<void(TTask*)>;
    using TaskRef = platform::Ref<TTask>;

    // Raised with the task that ended the queue in StopOnComplete mode, or with null when the
    // queue ran dry.
    Callback Complete;
    // Raised with the failed task in StopOnError mode.
    Callback Error;

    // Decision: construction is plain: a queue may be a member or a local, or be made with
    // platform::New and held by Refs. Its handlers on a task's callbacks are delegates on a small
    // link object of its own (so a task's callback list can tell them apart from others, and no
    // callback owns a plain queue).
    // Decision (ownership): a queue held by a Ref is also held by its link while it runs tasks, so
    // it lives on while a task it runs can still report, even when its owner lets it go; a task
    // that never reports keeps both alive until the queue is stopped immediately, cleared, or the
    // task removed. A plain queue ends with its owner: it detaches from its running tasks (they go
    // on; their reports reach nobody), and a queue ended from inside one of its own callbacks does
    // nothing more once that callback returns.
    TaskQueue() : TaskQueue(1, TaskQueueMode::RunAll) {}
    TaskQueue(int maxThreads, TaskQueueMode mode)
        : _maxThreads(std::max(1, maxThreads)), _mode(mode), _link(platform::New<Link>(this)) {}
    ~TaskQueue() override {
        _link->queue = nullptr;
        for (const TaskRef& task : _runningTasks) Detach(_link, *task);
    }

    // A stopped queue keeps its waiting tasks, and Start resumes with them.
    void Start() {
        if (_running) return;
        auto keep = KeepAlive();
        _running = true;
        CheckQueue();
    }
    // Running tasks go on; no further task starts.
    void Stop() { _running = false; }
    // Decision: StopImmediately and Clear take the running tasks out of the queue before they stop
    // them, so a task that adds work to the queue from its Stop finds the queue consistent; each
    // task is detached before its Stop, in start order.
    void StopImmediately() {
        auto keep = KeepAlive();
        if (StopRunningTasks()) Stop();
    }
    // Empties the waiting list and stops the running tasks; the running mark stays.
    void Clear() {
        auto keep = KeepAlive();
        _queuedTasks.clear();
        StopRunningTasks();
    }

    // Decision: Add, AddFront and Remove with no task raise platform::ArgumentMissingError. Adding a
    // task the queue already holds, waiting or running, raises std::invalid_argument and changes
    // nothing: the same task running twice, or attached twice, would break every count.
    virtual TaskRef Add(TaskRef task) {
        RequireNew(task);
        auto keep = KeepAlive();
        _queuedTasks.push_back(task);
        CheckQueue();
        return task;
    }
    virtual TaskRef AddFront(TaskRef task) {
        RequireNew(task);
        auto keep = KeepAlive();
        _queuedTasks.insert(_queuedTasks.begin(), task);
        CheckQueue();
        return task;
    }
    // A waiting task leaves the list; a running one is detached and stopped, and the next waiting
    // task may start. Any other task is ignored.
    void Remove(const TaskRef& task) {
        if (!task.get()) throw platform::ArgumentMissingError("task");
        auto keep = KeepAlive();
        TaskRef held = task;
        auto waiting = std::find(_queuedTasks.begin(), _queuedTasks.end(), held);
        if (waiting != _queuedTasks.end()) {
            _queuedTasks.erase(waiting);
            return;
        }
        int index = IndexOfRunning(held.get());
        if (index < 0) return;
        Detach(_link, *held);
        EraseRunning(index);
        platform::Ref<Link> link = _link;
        held->Stop();
        if (link->queue) CheckQueue();
    }

    std::vector<TaskRef> GetRunningTasks() const { return _runningTasks; }
    // Running tasks in start order, then waiting tasks in queue order.
    std::vector<TaskRef> GetAllTasks() const {
        std::vector<TaskRef> all = _runningTasks;
        all.insert(all.end(), _queuedTasks.begin(), _queuedTasks.end());
        return all;
    }
    // Decision: start times are the low 31 bits of the system's millisecond tick count (never negative).
    const std::vector<int32_t>& GetRunningTasksTimeStart() const { return _runningTasksTimeStart; }
    int TaskCount() const { return RunningTasks() + QueuedTasks(); }
    int RunningTasks() const { return static_cast<int>(_runningTasks.size()); }
    int QueuedTasks() const { return static_cast<int>(_queuedTasks.size()); }
    bool IsRunning() const { return _running; }

    // Attached to each running task's Complete callback (and OnTaskError to its Error callback).
    // Decision: a report from a task the queue no longer runs is ignored (it is detached first
    // anyway). The queue may drop the last Ref to a task while that task reports: a task that
    // touches its own members after calling its callbacks keeps a Ref to itself across the call.
    virtual void OnTaskComplete(TTask* task) { OnTaskReport(task, TaskQueueMode::StopOnComplete, Complete); }

protected:
    void OnTaskError(TTask* task) { OnTaskReport(task, TaskQueueMode::StopOnError, Error); }

    // Starts waiting tasks while there is room, and raises Complete with no task when the queue has
    // run dry. False when the queue was ended meanwhile (from a task's Start or a callback).
    bool CheckQueue() {
        platform::Ref<Link> link = _link;
        while (_running && !_queuedTasks.empty() && RunningTasks() < _maxThreads) {
            StartNextTask();
            if (!link->queue) return false;
        }
        if (_runningTasks.empty()) _link->hold = platform::none;
        if (_running && _runningTasks.empty() && _queuedTasks.empty()) {
            _running = false;
            Complete.Invoke(nullptr);
            return link->queue != nullptr;
        }
        return true;
    }

    std::vector<TaskRef> _queuedTasks;
    std::vector<TaskRef> _runningTasks;
    std::vector<int32_t> _runningTasksTimeStart;
    bool _running = false;
    int32_t _maxThreads;
    TaskQueueMode _mode;

private:
    // The target of the queue's handlers on its running tasks: it hands their reports to the queue
    // while the queue lives, and holds a queue that is held by a Ref while that queue runs tasks.
    class Link final : public platform::Object {
    public:
        explicit Link(TaskQueue* owner) : queue(owner) {}
        void OnComplete(TTask* task) {
            if (queue) queue->OnTaskComplete(task);
        }
        void OnError(TTask* task) {
            if (queue) queue->OnTaskError(task);
        }
        TaskQueue* queue;
        platform::Ref<platform::Object> hold;
    };

    // Holds a queue held by Refs across a call that may drop the last other Ref to it.
    platform::Ref<TaskQueue> KeepAlive() { return refCount() > 0 ? platform::Ref<TaskQueue>(this) : nullptr; }

    using Handler = platform::Delegate<void(TTask*)>;
    static Handler CompleteHandler(const platform::Ref<Link>& link) {
        return Handler(link, &Link::OnComplete, "OnTaskComplete");
    }
    static Handler ErrorHandler(const platform::Ref<Link>& link) {
        return Handler(link, &Link::OnError, "OnTaskError");
    }
    static void Detach(const platform::Ref<Link>& link, TTask& task) {
        task.Complete().Remove(CompleteHandler(link));
        task.Error().Remove(ErrorHandler(link));
    }

    void RequireNew(const TaskRef& task) const {
        if (!task.get()) throw platform::ArgumentMissingError("task");
        if (IndexOfRunning(task.get()) >= 0 ||
            std::find(_queuedTasks.begin(), _queuedTasks.end(), task) != _queuedTasks.end())
            throw std::invalid_argument("The task is already in the queue");
    }

    void StartNextTask() {
        TaskRef task = _queuedTasks.front();
        _queuedTasks.erase(_queuedTasks.begin());
        task->Complete().Add(CompleteHandler(_link));
        task->Error().Add(ErrorHandler(_link));
        _runningTasks.push_back(task);
        _runningTasksTimeStart.push_back(TickCount());
        if (refCount() > 0) _link->hold = platform::Ref<platform::Object>(this);
        task->Start();  // may report at once: the task already counts as running
    }

    void OnTaskReport(TTask* task, TaskQueueMode stoppingMode, Callback& raised) {
        auto keep = KeepAlive();
        TaskRef held(task);
        int index = IndexOfRunning(task);
        if (index < 0) return;
        Detach(_link, *held);
        EraseRunning(index);
        if (_mode == stoppingMode) {
            platform::Ref<Link> link = _link;
            StopImmediately();
            if (link->queue) raised.Invoke(task);
        } else {
            CheckQueue();
        }
    }

    // Detaches and stops every running task, in start order, after taking them all out. False when
    // the queue was ended meanwhile (the remaining tasks are still detached and stopped).
    bool StopRunningTasks() {
        platform::Ref<Link> link = _link;
        std::vector<TaskRef> stopping = std::exchange(_runningTasks, {});
        _runningTasksTimeStart.clear();
        for (const TaskRef& task : stopping) {
            Detach(link, *task);
            task->Stop();
        }
        if (!link->queue) return false;
        if (_runningTasks.empty()) _link->hold = platform::none;
        return true;
    }

    int IndexOfRunning(const TTask* task) const {
        for (size_t i = 0; i < _runningTasks.size(); ++i)
            if (_runningTasks[i].get() == task) return static_cast<int>(i);
        return -1;
    }
    void EraseRunning(int index) {
        _runningTasks.erase(_runningTasks.begin() + index);
        _runningTasksTimeStart.erase(_runningTasksTimeStart.begin() + index);
    }
    static int32_t TickCount() {
        auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
                .count();
        return static_cast<int32_t>(ms & 0x7FFFFFFF);
    }

    platform::Ref<Link> _link;
};
