#pragma once
// Bridges between tasks and streams.
//
// FirstValue(observable[, token]) awaits the first value of a stream. It subscribes when the
// await begins: a value delivered during the subscription (the current value of an observable
// value that passes the operators) continues synchronously; a later one resumes the flow inside
// that emission. Either way the subscription ends with the first value. An error from the
// stream is raised in the flow; a stream that completes without a value raises
// std::runtime_error("The sequence completed without a value.").
//
// ToObservable(task) is a stream that delivers the task's result (Unit for Task<>) and
// completes, or fails with the task's error; subscribing to a finished task delivers at once.
// It observes the task's error (the stream's subscriber handles it). Disposing the
// subscription stops listening; the task runs on.
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>

#include "platform/async/Scheduler.h"
#include "platform/async/Task.h"
#include "platform/rx/Observable.h"

namespace platform {

namespace detail {

template <class T>
class FirstValueAwaiter {
public:
    FirstValueAwaiter(rx::Observable<T> source, CancellationToken token)
        : _source(std::move(source)), _token(std::move(token)) {
        _cancelNode.self = this;
        _cancelNode.onCancel = &FirstValueAwaiter::Canceled;
    }
    FirstValueAwaiter(const FirstValueAwaiter&) = delete;
    FirstValueAwaiter& operator=(const FirstValueAwaiter&) = delete;
    ~FirstValueAwaiter() { Stop(); }

    bool await_ready() {
        if (_token.IsCancellationRequested()) {
            _canceled = true;
            return true;
        }
        _probe = rx::detail::MakeRc<Probe>();
        _probe->owner = this;
        rx::Subscription subscription = _source.Subscribe(_probe);
        if (_done) {
            subscription.Dispose();
            return true;
        }
        _subscription = subscription;
        return false;
    }
    template <FlowPromise P>
    void await_suspend(std::coroutine_handle<P> handle) {
        _flow = &handle.promise();
        if (auto* state = _token.state()) state->Register(_cancelNode);
    }
    T await_resume() {
        if (_canceled) throw OperationCanceled();
        if (_error) std::rethrow_exception(_error);
        return std::move(*_value);
    }

private:
    struct Probe final : rx::Observer<T> {
        FirstValueAwaiter* owner = nullptr;
        void OnNext(const T& value) override {
            if (owner) owner->Got(&value, nullptr);
        }
        void OnError(const std::exception_ptr& error) override {
            if (owner) owner->Got(nullptr, error);
        }
        void OnCompleted() override {
            if (owner)
                owner->Got(nullptr,
                           std::make_exception_ptr(std::runtime_error("The sequence completed without a value.")));
        }
    };
    struct Node : CancelNode {
        FirstValueAwaiter* self = nullptr;
    };

    void Stop() {
        if (_probe) _probe->owner = nullptr;
        _cancelNode.Unlink();
        rx::Subscription subscription = std::move(_subscription);
        _subscription = {};
        subscription.Dispose();
    }
    void Got(const T* value, std::exception_ptr error) {
        if (_done) return;
        _done = true;
        if (value) {
            _value.emplace(*value);
        } else {
            _error = std::move(error);
        }
        Stop();
        if (_flow) _flow->ResumeFlow();
    }
    static void Canceled(CancelNode& node) {
        FirstValueAwaiter* self = static_cast<Node&>(node).self;
        if (self->_done) return;
        self->_done = true;
        self->_canceled = true;
        self->Stop();
        self->_flow->ResumeFlow();
    }

    rx::Observable<T> _source;
    CancellationToken _token;
    Node _cancelNode;
    rx::detail::Rc<Probe> _probe;
    rx::Subscription _subscription;
    FlowPromiseBase* _flow = nullptr;
    std::optional<T> _value;
    std::exception_ptr _error;
    bool _done = false;
    bool _canceled = false;
};

template <class T>
using StreamValue = std::conditional_t<std::is_void_v<T>, rx::Unit, T>;

template <class T>
class TaskSource final : public rx::Source<StreamValue<T>> {
public:
    using V = StreamValue<T>;
    explicit TaskSource(Task<T> task) : _task(std::move(task)) {}
    rx::Subscription Subscribe(const rx::detail::Rc<rx::Observer<V>>& observer) override {
        if (_task.IsCompleted()) {
            Deliver(_task, *observer);
            return {};
        }
        auto node = rx::detail::MakeRc<Node>(_task, observer);
        node->self = node;
        _task.promise().AddContinuation(node->continuation);
        return rx::Subscription(node);
    }

private:
    static void Deliver(const Task<T>& task, rx::Observer<V>& observer) {
        std::exception_ptr error;
        try {
            if constexpr (std::is_void_v<T>) {
                task.Result();
                observer.OnNext(rx::Unit{});
            } else {
                observer.OnNext(task.Result());
            }
        } catch (...) {
            error = std::current_exception();
        }
        if (error) {
            observer.OnError(error);
        } else {
            observer.OnCompleted();
        }
    }
    struct Node final : rx::Disposable {
        Node(Task<T> t, rx::detail::Rc<rx::Observer<V>> o) : task(std::move(t)), observer(std::move(o)) {
            continuation.owner = this;
            continuation.fire = [](Continuation& c) {
                Node* node = static_cast<Link&>(c).owner;
                rx::detail::Rc<Node> keep = std::move(node->self);
                rx::detail::Rc<rx::Observer<V>> target = node->observer;
                node->Dispose();
                Deliver(node->task, *target);
            };
            continuation.detach = [](Continuation& c) {
                Node* node = static_cast<Link&>(c).owner;
                rx::detail::Rc<Node> keep = std::move(node->self);
                rx::detail::Rc<rx::Observer<V>> target = node->observer;
                node->Dispose();
                if (target) target->Dispose();
            };
        }
        void OnDispose() override {
            continuation.Unlink();
            observer.Reset();
            self.Reset();
        }
        struct Link : Continuation {
            Node* owner = nullptr;
        } continuation;
        Task<T> task;
        rx::detail::Rc<rx::Observer<V>> observer;
        rx::detail::Rc<Node> self;  // held while waiting for the task
    };
    Task<T> _task;
};

}  // namespace detail

template <class T>
struct FirstValueAwaitable {
    rx::Observable<T> source;
    CancellationToken token;
    detail::FirstValueAwaiter<T> operator co_await() const { return detail::FirstValueAwaiter<T>(source, token); }
};

template <class T>
FirstValueAwaitable<T> FirstValue(rx::Observable<T> source, CancellationToken token = {}) {
    return {std::move(source), std::move(token)};
}

template <class T>
rx::Observable<detail::StreamValue<T>> ToObservable(Task<T> task) {
    return rx::Observable<detail::StreamValue<T>>(rx::detail::MakeRc<detail::TaskSource<T>>(std::move(task)));
}

}  // namespace platform
