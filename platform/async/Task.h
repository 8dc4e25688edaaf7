#pragma once
// Task<T> and Task<> (Task<void>): coroutines for flows that run on the main thread. A task
// starts when it is called and runs synchronously until its first real suspension; an await whose
// result is already there (a finished task, a wait-until whose condition holds, ...) continues
// synchronously. Where each wait resumes is stated with the awaitables (Awaitables.h).
//
// Owner: a coroutine whose first parameter is an engine Object (the object a member coroutine
// is called on, or the first argument of a free one) holds a Ref to it. When the task would
// resume after that object was destroyed, it is dropped instead: its frame is destroyed (once
// no handle is left) and nothing resumes; it reads as Canceled, anyone awaiting it gets
// OperationCanceled, and nothing is logged (see OutliveOwner below). When the engine shuts down,
// every task still pending is dropped the same way, without resuming anyone.
//
// Frames come from the frame pool (FramePool.h): starting and ending tasks in a steady state
// does not touch the heap.
#include <coroutine>
#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "platform/async/CancellationToken.h"
#include "platform/async/Flow.h"
#include "platform/async/FramePool.h"
#include "platform/async/IntrusiveList.h"
#include "platform/core/Object.h"

namespace platform {

enum class TaskStatus { Pending, Succeeded, Faulted, Canceled };
enum class ReportCancellation { No, Yes };

template <class T = void>
class Task;

namespace detail {

// An owner is an engine Object. Closure types are incomplete inside their own body, so a
// lambda coroutine's closure (never an owner) is told apart by completeness first.
template <class T>
concept CompleteType = requires {
    sizeof(T);
};
template <class O>
concept OwnerObject = CompleteType<std::remove_cvref_t<O>> && std::derived_from<std::remove_cvref_t<O>, Object>;

// Registered with an awaited task; unlinked, then fired, when the task ends. When the task
// is dropped at shutdown it is unlinked without firing, and `detach` (when set) is told.
struct Continuation : ListNode {
    void (*fire)(Continuation&) = nullptr;
    void (*detach)(Continuation&) = nullptr;
};

class TaskPromiseBase : public FlowPromiseBase {
public:
    TaskPromiseBase();
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;

    void AddRef() noexcept { ++_refs; }
    void Release() noexcept;
    TaskStatus status() const { return _status; }
    const std::exception_ptr& error() const { return _error; }
    void MarkObserved() { _observed = true; }
    void SetReportCancellation(bool report) { _reportCancellation = report; }
    void AddContinuation(Continuation& continuation) { _continuations.PushBack(continuation); }
    // The task goes on after its owner's destruction; it still holds the Ref, so the owner's
    // fields stay readable.
    void OutliveOwner() { _outlivesOwner = true; }
    // Rethrows the error of a task that did not succeed; marks it observed.
    void ThrowIfUnsuccessful();

    void ResumeFlow() override;

    std::suspend_never initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> handle) noexcept {
            handle.promise().Finish();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { _error = std::current_exception(); }

    static void* operator new(std::size_t size) { return AllocateFrame(size); }
    static void operator delete(void* block, std::size_t size) noexcept { FreeFrame(block, size); }

    // Drops every pending task without resuming anyone (engine shutdown).
    static void DropAll();

protected:
    ~TaskPromiseBase();
    void SetOwner(const Object& owner) { _owner = Ref<Object>(const_cast<Object*>(&owner)); }
    std::coroutine_handle<> _self;

private:
    struct LiveNode : ListNode {
        TaskPromiseBase* promise = nullptr;
    };
    static List& Live();
    void Finish();
    void Drop(bool resumeAwaiters);
    void Complete(bool resumeAwaiters);
    void ReportUnobserved() noexcept;

    int _refs = 0;
    TaskStatus _status = TaskStatus::Pending;
    std::exception_ptr _error;
    bool _observed = false;
    bool _reportCancellation = false;
    bool _dropped = false;
    bool _outlivesOwner = false;
    List _continuations;
    Ref<Object> _owner;
    LiveNode _live;
};

template <class T>
class TaskPromise final : public TaskPromiseBase {
public:
    TaskPromise() { _self = std::coroutine_handle<TaskPromise>::from_promise(*this); }
    template <OwnerObject O, class... A>
    TaskPromise(O& self, A&...) : TaskPromise() {
        SetOwner(self);
    }
    Task<T> get_return_object();
    template <class U>
    void return_value(U&& value) {
        _value.emplace(std::forward<U>(value));
    }
    const T& value() const { return *_value; }

private:
    std::optional<T> _value;
};

template <>
class TaskPromise<void> final : public TaskPromiseBase {
public:
    TaskPromise() { _self = std::coroutine_handle<TaskPromise>::from_promise(*this); }
    template <OwnerObject O, class... A>
    TaskPromise(O& self, A&...) : TaskPromise() {
        SetOwner(self);
    }
    Task<void> get_return_object();
    void return_void() {}
};

template <class T>
class TaskAwaiter final : public Continuation {
public:
    explicit TaskAwaiter(Task<T> task) : _task(std::move(task)) { fire = &TaskAwaiter::Fire; }
    TaskAwaiter(const TaskAwaiter&) = delete;
    TaskAwaiter& operator=(const TaskAwaiter&) = delete;

    bool await_ready() const { return _task.IsCompleted(); }
    template <FlowPromise P>
    void await_suspend(std::coroutine_handle<P> handle) {
        _flow = &handle.promise();
        _task.promise().AddContinuation(*this);
    }
    T await_resume() {
        auto& promise = _task.promise();
        promise.ThrowIfUnsuccessful();
        if constexpr (!std::is_void_v<T>) return promise.value();
    }

private:
    static void Fire(Continuation& c) { static_cast<TaskAwaiter&>(c)._flow->ResumeFlow(); }
    Task<T> _task;
    FlowPromiseBase* _flow = nullptr;
};

}  // namespace detail

// A shared handle: copies share the task. A task whose every handle is dropped keeps running
// (detached). An exception that ends a task makes it Faulted, an OperationCanceled makes it
// Canceled. An error nobody observed (by awaiting, Result(), Exception(), or a stream made with
// ToObservable) is written to the engine log when the task has ended and no handle is left, that
// is at once for a detached task; a cancellation is not logged, unless the task was detached with
// Forget(ReportCancellation::Yes).
template <class T>
class Task {
public:
    using promise_type = detail::TaskPromise<T>;

    Task() = default;
    Task(const Task& other) : _handle(other._handle) {
        if (_handle) _handle.promise().AddRef();
    }
    Task(Task&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Task& operator=(Task other) noexcept {
        std::swap(_handle, other._handle);
        return *this;
    }
    ~Task() {
        if (_handle) _handle.promise().Release();
    }

    // False for a default-constructed or forgotten handle; every other call raises std::logic_error then.
    bool valid() const { return static_cast<bool>(_handle); }
    TaskStatus Status() const { return promise().status(); }
    bool IsCompleted() const { return Status() != TaskStatus::Pending; }
    bool IsCompletedSuccessfully() const { return Status() == TaskStatus::Succeeded; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }

    // The result, or the task's error rethrown; std::logic_error while the task is pending.
    decltype(auto) Result() const {
        auto& p = promise();
        if (p.status() == TaskStatus::Pending) throw std::logic_error("The task has not completed");
        p.ThrowIfUnsuccessful();
        if constexpr (!std::is_void_v<T>) return p.value();
    }
    // The error that ended the task (null when it succeeded or is pending); marks it observed.
    std::exception_ptr Exception() const {
        auto& p = promise();
        if (p.error()) p.MarkObserved();
        return p.error();
    }
    // Detaches: the handle becomes empty and the task runs on. With ReportCancellation::Yes a
    // cancellation that ends it is logged like an error.
    void Forget(ReportCancellation report = ReportCancellation::No) {
        if (!_handle) return;
        auto handle = std::exchange(_handle, {});
        handle.promise().SetReportCancellation(report == ReportCancellation::Yes);
        handle.promise().Release();
    }

    // Yields the result (a copy; T must be copyable) or rethrows the task's error in the awaiter.
    // The awaiter resumes inside the awaited task's completion, in the order the awaits began.
    detail::TaskAwaiter<T> operator co_await() const { return detail::TaskAwaiter<T>(*this); }

    // For this module's awaitables.
    promise_type& promise() const {
        if (!_handle) throw std::logic_error("The task handle is empty");
        return _handle.promise();
    }

private:
    friend promise_type;
    explicit Task(std::coroutine_handle<promise_type> handle) : _handle(handle) { _handle.promise().AddRef(); }
    std::coroutine_handle<promise_type> _handle;
};

template <class T>
Task<T> detail::TaskPromise<T>::get_return_object() {
    return Task<T>(std::coroutine_handle<TaskPromise>::from_promise(*this));
}
inline Task<void> detail::TaskPromise<void>::get_return_object() {
    return Task<void>(std::coroutine_handle<TaskPromise>::from_promise(*this));
}

// `co_await OutliveOwner{};`, where a flow meant to outlive its owner starts: the task runs on
// after its owner's destruction and is never dropped for it. Continues synchronously. The task
// keeps its Ref, so a member coroutine may still read the destroyed object's own fields, as any
// Ref holder may.
struct OutliveOwner {
    bool await_ready() const noexcept { return false; }
    template <class T>
    bool await_suspend(std::coroutine_handle<detail::TaskPromise<T>> handle) const noexcept {
        handle.promise().OutliveOwner();
        return false;
    }
    void await_resume() const noexcept {}
};

}  // namespace platform
