#pragma once
// WhenAll: a task that completes when every given task has ended. It yields the results in
// argument order (a tuple for several tasks, Unit standing for a Task<>; a vector for a
// vector of tasks; nothing when every task is a Task<>). When some did not succeed it rethrows
// the error of the first faulted task in argument order, or else OperationCanceled for the
// first canceled one; the errors of the other failed tasks stay unobserved, so they are
// logged when their last handle goes. With nothing to wait for it completes synchronously.
#include <memory>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/async/Task.h"
#include "platform/async/TaskObservable.h"

namespace platform {

namespace detail {

class AllEndedAwaiter {
public:
    explicit AllEndedAwaiter(std::vector<TaskPromiseBase*> tasks) : _tasks(std::move(tasks)) {}
    AllEndedAwaiter(const AllEndedAwaiter&) = delete;
    AllEndedAwaiter& operator=(const AllEndedAwaiter&) = delete;

    bool await_ready() {
        for (auto* t : _tasks) _pending += t->status() == TaskStatus::Pending ? 1 : 0;
        return _pending == 0;
    }
    template <FlowPromise P>
    void await_suspend(std::coroutine_handle<P> handle) {
        _flow = &handle.promise();
        _nodes = std::make_unique<Node[]>(_tasks.size());
        for (size_t i = 0; i < _tasks.size(); ++i) {
            if (_tasks[i]->status() != TaskStatus::Pending) continue;
            _nodes[i].owner = this;
            _nodes[i].fire = [](Continuation& c) {
                AllEndedAwaiter* self = static_cast<Node&>(c).owner;
                if (--self->_pending == 0) self->_flow->ResumeFlow();
            };
            _tasks[i]->AddContinuation(_nodes[i]);
        }
    }
    void await_resume() {}

private:
    struct Node : Continuation {
        AllEndedAwaiter* owner = nullptr;
    };
    std::vector<TaskPromiseBase*> _tasks;
    std::unique_ptr<Node[]> _nodes;
    int _pending = 0;
    FlowPromiseBase* _flow = nullptr;
};

inline void ThrowFirstFailure(const std::vector<TaskPromiseBase*>& tasks) {
    for (auto* t : tasks)
        if (t->status() == TaskStatus::Faulted) t->ThrowIfUnsuccessful();
    for (auto* t : tasks)
        if (t->status() == TaskStatus::Canceled) t->ThrowIfUnsuccessful();
}

template <class T>
StreamValue<T> ResultOf(const Task<T>& task) {
    if constexpr (std::is_void_v<T>) {
        return rx::Unit{};
    } else {
        return task.promise().value();
    }
}

}  // namespace detail

template <class... T>
auto WhenAll(Task<T>... tasks)
    -> std::conditional_t<(std::is_void_v<T> && ...), Task<>, Task<std::tuple<detail::StreamValue<T>...>>> {
    std::vector<detail::TaskPromiseBase*> promises{&tasks.promise()...};
    co_await detail::AllEndedAwaiter(promises);
    detail::ThrowFirstFailure(promises);
    if constexpr (!(std::is_void_v<T> && ...))
        co_return std::tuple<detail::StreamValue<T>...>(detail::ResultOf(tasks)...);
}

inline Task<> WhenAll(std::vector<Task<>> tasks) {
    std::vector<detail::TaskPromiseBase*> promises;
    for (auto& t : tasks) promises.push_back(&t.promise());
    co_await detail::AllEndedAwaiter(promises);
    detail::ThrowFirstFailure(promises);
}

template <class T>
requires(!std::is_void_v<T>) Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    std::vector<detail::TaskPromiseBase*> promises;
    for (auto& t : tasks) promises.push_back(&t.promise());
    co_await detail::AllEndedAwaiter(promises);
    detail::ThrowFirstFailure(promises);
    std::vector<T> results;
    results.reserve(tasks.size());
    for (auto& t : tasks) results.push_back(t.promise().value());
    co_return results;
}

}  // namespace platform
