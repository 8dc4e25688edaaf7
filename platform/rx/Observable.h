#pragma once
// Observable<T>: a cheap, copyable handle to a stream of values, and its operators.
//
// Contract (the usual reactive one, with the engine's error boundary):
// - Subscribe(onNext[, onError][, onCompleted]) returns a Subscription. A stream ends with at
//   most one OnError or OnCompleted; after that, and after Dispose, the subscriber's functions
//   are not called again, and the subscription reads as disposed.
// - The subscriber's functions run behind the engine's guard: an exception escaping one is
//   written to the engine log and ends only that call; the subscription stays, and the emitter
//   never sees the exception. Without an onError function an error is logged the same way.
// - An exception escaping an operator's function (a predicate, a selector) ends that
//   subscription with OnError.
// - Subscribing to an empty (default-constructed) Observable raises std::logic_error.
// For Observable<Unit>, onNext may take no argument.
//
// Operators: Where, Select, First (optionally with a predicate; completes after one value and
// fails when the source completes without one), Skip, Take (Take(0) completes at once),
// DistinctUntilChanged (by ==), Merge (completes when every source has). FromEvent adapts a
// pair of add/remove registration functions, so services can offer callback streams.
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/rx/Disposable.h"

namespace platform::rx {

// The value of streams that carry no value (commands without payload, timers' completion).
struct Unit {
    friend bool operator==(Unit, Unit) { return true; }
};

template <class T>
class Observer : public Disposable {
public:
    virtual void OnNext(const T& value) = 0;
    virtual void OnError(const std::exception_ptr& error) = 0;
    virtual void OnCompleted() = 0;
};

template <class T>
class Source : public detail::RefCounted {
public:
    virtual Subscription Subscribe(const detail::Rc<Observer<T>>& observer) = 0;
};

template <class T>
class Observable;

namespace detail {

// Writes an error that reached the end of a stream to the engine log.
void LogStreamError(const std::exception_ptr& error) noexcept;

struct NoOp {
    template <class... A>
    void operator()(const A&...) const {}
};
struct LogErrorHandler {
    void operator()(const std::exception_ptr& error) const { LogStreamError(error); }
};

template <class T, class F>
void InvokeNext(F& f, const T& value) {
    if constexpr (std::is_invocable_v<F&, const T&>) {
        f(value);
    } else {
        static_assert(std::is_same_v<T, Unit> && std::is_invocable_v<F&>,
                      "onNext must take the stream's value (or nothing, for a stream of Unit)");
        f();
    }
}

// Base of operator observers: forwards to the next observer until disposed; disposing it
// disposes what it subscribed to upstream and lets go of downstream.
template <class TIn, class TOut>
class Sink : public Observer<TIn> {
public:
    explicit Sink(Rc<Observer<TOut>> down) : _down(std::move(down)) {}
    void SetUpstream(Subscription upstream) {
        if (this->isDisposed()) {
            upstream.Dispose();
        } else {
            _upstream = std::move(upstream);
        }
    }
    void OnError(const std::exception_ptr& error) override { ForwardError(error); }
    void OnCompleted() override { ForwardCompleted(); }

protected:
    void ForwardNext(const TOut& value) {
        if (this->isDisposed()) return;
        Rc<Observer<TOut>> down = _down;
        down->OnNext(value);
    }
    void ForwardError(const std::exception_ptr& error) {
        if (this->isDisposed()) return;
        Rc<Observer<TOut>> down = _down;
        this->Dispose();
        down->OnError(error);
    }
    void ForwardCompleted() {
        if (this->isDisposed()) return;
        Rc<Observer<TOut>> down = _down;
        this->Dispose();
        down->OnCompleted();
    }
    void OnDispose() override {
        Subscription upstream = std::move(_upstream);
        _upstream = {};
        _down.Reset();
        upstream.Dispose();
    }

private:
    Rc<Observer<TOut>> _down;
    Subscription _upstream;
};

// Subscribes `sink` to `parent` and returns the sink as the subscription.
template <class TIn, class S>
Subscription Connect(const Rc<Source<TIn>>& parent, Rc<S> sink) {
    Subscription upstream = parent->Subscribe(sink);
    sink->SetUpstream(std::move(upstream));
    return Subscription(std::move(sink));
}

// The observer at the end of a chain: the subscriber's own functions.
template <class T, class N, class E, class C>
class LambdaObserver final : public Sink<T, T> {
public:
    LambdaObserver(N onNext, E onError, C onCompleted)
        : Sink<T, T>(nullptr),
          _onNext(std::move(onNext)),
          _onError(std::move(onError)),
          _onCompleted(std::move(onCompleted)) {}
    void OnNext(const T& value) override {
        if (this->isDisposed()) return;
        Rc<LambdaObserver> keep(this);
        CallGuarded([&] { InvokeNext<T>(_onNext, value); });
    }
    void OnError(const std::exception_ptr& error) override {
        if (this->isDisposed()) return;
        Rc<LambdaObserver> keep(this);
        this->Dispose();
        CallGuarded([&] { _onError(error); });
    }
    void OnCompleted() override {
        if (this->isDisposed()) return;
        Rc<LambdaObserver> keep(this);
        this->Dispose();
        CallGuarded([&] { _onCompleted(); });
    }

private:
    // The functions are kept until the observer goes: one of them may be running when it is disposed.
    N _onNext;
    E _onError;
    C _onCompleted;
};

template <class T>
struct AlwaysTrue {
    bool operator()(const T&) const { return true; }
};

template <class T, class P>
class WhereSource final : public Source<T> {
public:
    WhereSource(Rc<Source<T>> parent, P predicate) : _parent(std::move(parent)), _predicate(std::move(predicate)) {}
    Subscription Subscribe(const Rc<Observer<T>>& observer) override {
        return Connect(_parent, MakeRc<WhereSink>(observer, Rc<WhereSource>(this)));
    }

private:
    class WhereSink final : public Sink<T, T> {
    public:
        WhereSink(Rc<Observer<T>> down, Rc<WhereSource> source) : Sink<T, T>(std::move(down)), _source(source) {}
        void OnNext(const T& value) override {
            bool pass;
            try {
                pass = _source->_predicate(value);
            } catch (...) {
                this->ForwardError(std::current_exception());
                return;
            }
            if (pass) this->ForwardNext(value);
        }

    private:
        Rc<WhereSource> _source;
    };
    Rc<Source<T>> _parent;
    P _predicate;
};

template <class T, class U, class F>
class SelectSource final : public Source<U> {
public:
    SelectSource(Rc<Source<T>> parent, F selector) : _parent(std::move(parent)), _selector(std::move(selector)) {}
    Subscription Subscribe(const Rc<Observer<U>>& observer) override {
        return Connect(_parent, MakeRc<SelectSink>(observer, Rc<SelectSource>(this)));
    }

private:
    class SelectSink final : public Sink<T, U> {
    public:
        SelectSink(Rc<Observer<U>> down, Rc<SelectSource> source) : Sink<T, U>(std::move(down)), _source(source) {}
        void OnNext(const T& value) override {
            std::optional<U> mapped;
            try {
                mapped.emplace(_source->_selector(value));
            } catch (...) {
                this->ForwardError(std::current_exception());
                return;
            }
            this->ForwardNext(*mapped);
        }

    private:
        Rc<SelectSource> _source;
    };
    Rc<Source<T>> _parent;
    F _selector;
};

template <class T, class P>
class FirstSource final : public Source<T> {
public:
    FirstSource(Rc<Source<T>> parent, P predicate) : _parent(std::move(parent)), _predicate(std::move(predicate)) {}
    Subscription Subscribe(const Rc<Observer<T>>& observer) override {
        return Connect(_parent, MakeRc<FirstSink>(observer, Rc<FirstSource>(this)));
    }

private:
    class FirstSink final : public Sink<T, T> {
    public:
        FirstSink(Rc<Observer<T>> down, Rc<FirstSource> source) : Sink<T, T>(std::move(down)), _source(source) {}
        void OnNext(const T& value) override {
            bool pass;
            try {
                pass = _source->_predicate(value);
            } catch (...) {
                this->ForwardError(std::current_exception());
                return;
            }
            if (!pass) return;
            this->ForwardNext(value);
            this->ForwardCompleted();
        }
        void OnCompleted() override {
            this->ForwardError(std::make_exception_ptr(std::runtime_error("The sequence completed without a value.")));
        }

    private:
        Rc<FirstSource> _source;
    };
    Rc<Source<T>> _parent;
    P _predicate;
};

template <class T>
class TakeSource final : public Source<T> {
public:
    TakeSource(Rc<Source<T>> parent, int count) : _parent(std::move(parent)), _count(count) {}
    Subscription Subscribe(const Rc<Observer<T>>& observer) override {
        if (_count <= 0) {
            observer->OnCompleted();
            return {};
        }
        return Connect(_parent, MakeRc<TakeSink>(observer, _count));
    }

private:
    class TakeSink final : public Sink<T, T> {
    public:
        TakeSink(Rc<Observer<T>> down, int count) : Sink<T, T>(std::move(down)), _left(count) {}
        void OnNext(const T& value) override {
            if (_left <= 0) return;
            --_left;
            this->ForwardNext(value);
            if (_left == 0) this->ForwardCompleted();
        }

    private:
        int _left;
    };
    Rc<Source<T>> _parent;
    int _count;
};

template <class T>
class SkipSource final : public Source<T> {
public:
    SkipSource(Rc<Source<T>> parent, int count) : _parent(std::move(parent)), _count(count) {}
    Subscription Subscribe(const Rc<Observer<T>>& observer) override {
        return Connect(_parent, MakeRc<SkipSink>(observer, _count));
    }

private:
    class SkipSink final : public Sink<T, T> {
    public:
        SkipSink(Rc<Observer<T>> down, int count) : Sink<T, T>(std::move(down)), _left(count) {}
        void OnNext(const T& value) override {
            if (_left > 0) {
                --_left;
                return;
            }
            this->ForwardNext(value);
        }

    private:
        int _left;
    };
    Rc<Source<T>> _parent;
    int _count;
};

template <class T>
class DistinctSource final : public Source<T> {
public:
    explicit DistinctSource(Rc<Source<T>> parent) : _parent(std::move(parent)) {}
    Subscription Subscribe(const Rc<Observer<T>>& observer) override {
        return Connect(_parent, MakeRc<DistinctSink>(observer));
    }

private:
    class DistinctSink final : public Sink<T, T> {
    public:
        using Sink<T, T>::Sink;
        void OnNext(const T& value) override {
            if (_last && *_last == value) return;
            _last = value;
            this->ForwardNext(value);
        }

    private:
        std::optional<T> _last;
    };
    Rc<Source<T>> _parent;
};

template <class T>
class MergeSource final : public Source<T> {
public:
    explicit MergeSource(std::vector<Rc<Source<T>>> sources) : _sources(std::move(sources)) {}
    Subscription Subscribe(const Rc<Observer<T>>& observer) override {
        if (_sources.empty()) {
            observer->OnCompleted();
            return {};
        }
        auto sink = MakeRc<MergeSink>(observer, static_cast<int>(_sources.size()));
        for (auto& source : _sources) {
            if (sink->isDisposed()) break;
            auto inner = MakeRc<Inner>(sink);
            Subscription s = source->Subscribe(inner);
            inner->SetUpstream(s);
            sink->Hold(std::move(s));
        }
        return Subscription(sink);
    }

private:
    class MergeSink final : public Sink<T, T> {
    public:
        MergeSink(Rc<Observer<T>> down, int sources) : Sink<T, T>(std::move(down)), _active(sources) {}
        void OnNext(const T& value) override { this->ForwardNext(value); }
        void OnCompleted() override {
            if (--_active == 0) this->ForwardCompleted();
        }
        void Hold(Subscription s) {
            if (this->isDisposed()) {
                s.Dispose();
            } else {
                _inners.push_back(std::move(s));
            }
        }

    protected:
        void OnDispose() override {
            auto inners = std::move(_inners);
            _inners.clear();
            Sink<T, T>::OnDispose();
            for (auto& s : inners) s.Dispose();
        }

    private:
        int _active;
        std::vector<Subscription> _inners;
    };
    // One per source: passes that source's notifications on to the shared sink.
    class Inner final : public Sink<T, T> {
    public:
        explicit Inner(Rc<MergeSink> sink) : Sink<T, T>(nullptr), _sink(std::move(sink)) {}
        void OnNext(const T& value) override {
            if (this->isDisposed()) return;
            Rc<MergeSink> sink = _sink;
            sink->OnNext(value);
        }
        void OnError(const std::exception_ptr& error) override {
            if (this->isDisposed()) return;
            Rc<MergeSink> sink = _sink;
            this->Dispose();
            sink->OnError(error);
        }
        void OnCompleted() override {
            if (this->isDisposed()) return;
            Rc<MergeSink> sink = _sink;
            this->Dispose();
            sink->OnCompleted();
        }

    protected:
        void OnDispose() override {
            Sink<T, T>::OnDispose();
            _sink.Reset();
        }

    private:
        Rc<MergeSink> _sink;
    };
    std::vector<Rc<Source<T>>> _sources;
};

template <class T, class Add, class Remove>
class EventSource final : public Source<T> {
public:
    EventSource(Add add, Remove remove) : _add(std::move(add)), _remove(std::move(remove)) {}
    Subscription Subscribe(const Rc<Observer<T>>& observer) override {
        auto registration = MakeRc<Registration>(observer, Rc<EventSource>(this));
        Rc<Registration> handlerTarget = registration;
        registration->token.emplace(_add(std::function<void(const T&)>([handlerTarget](const T& value) {
            if (handlerTarget->isDisposed()) return;
            Rc<Observer<T>> target = handlerTarget->observer;
            target->OnNext(value);
        })));
        return Subscription(std::move(registration));
    }

private:
    using Token = std::decay_t<std::invoke_result_t<Add&, std::function<void(const T&)>>>;
    struct Registration final : Disposable {
        Registration(Rc<Observer<T>> o, Rc<EventSource> s) : observer(std::move(o)), source(std::move(s)) {}
        void OnDispose() override {
            Rc<EventSource> s = std::move(source);
            observer.Reset();
            if (token) s->_remove(*token);
        }
        Rc<Observer<T>> observer;
        Rc<EventSource> source;
        std::optional<Token> token;
    };
    Add _add;
    Remove _remove;
};

}  // namespace detail

template <class T>
class Observable {
public:
    using ValueType = T;

    Observable() = default;
    explicit Observable(detail::Rc<Source<T>> source) : _source(std::move(source)) {}

    Subscription Subscribe() const { return SubscribeWith(detail::NoOp{}, detail::LogErrorHandler{}, detail::NoOp{}); }
    template <class N>
    requires(!std::is_convertible_v<N, detail::Rc<Observer<T>>>) Subscription Subscribe(N onNext)
    const { return SubscribeWith(std::move(onNext), detail::LogErrorHandler{}, detail::NoOp{}); }
    // The second function is the error handler when it takes a std::exception_ptr, otherwise
    // the completion handler.
    template <class N, class X>
    Subscription Subscribe(N onNext, X second) const {
        if constexpr (std::is_invocable_v<X&, const std::exception_ptr&>) {
            return SubscribeWith(std::move(onNext), std::move(second), detail::NoOp{});
        } else {
            static_assert(std::is_invocable_v<X&>, "the second function handles errors or completion");
            return SubscribeWith(std::move(onNext), detail::LogErrorHandler{}, std::move(second));
        }
    }
    template <class N, class E, class C>
    Subscription Subscribe(N onNext, E onError, C onCompleted) const {
        return SubscribeWith(std::move(onNext), std::move(onError), std::move(onCompleted));
    }
    // Subscribes an observer object directly; the returned subscription is the source's own.
    Subscription Subscribe(const detail::Rc<Observer<T>>& observer) const { return source()->Subscribe(observer); }

    template <class P>
    Observable Where(P predicate) const {
        return Observable(detail::MakeRc<detail::WhereSource<T, P>>(source(), std::move(predicate)));
    }
    template <class F>
    auto Select(F selector) const {
        using U = std::decay_t<std::invoke_result_t<F&, const T&>>;
        return Observable<U>(detail::MakeRc<detail::SelectSource<T, U, F>>(source(), std::move(selector)));
    }
    Observable First() const { return First(detail::AlwaysTrue<T>{}); }
    template <class P>
    Observable First(P predicate) const {
        return Observable(detail::MakeRc<detail::FirstSource<T, P>>(source(), std::move(predicate)));
    }
    Observable Take(int count) const { return Observable(detail::MakeRc<detail::TakeSource<T>>(source(), count)); }
    Observable Skip(int count) const { return Observable(detail::MakeRc<detail::SkipSource<T>>(source(), count)); }
    Observable DistinctUntilChanged() const { return Observable(detail::MakeRc<detail::DistinctSource<T>>(source())); }
    Observable Merge(const Observable& other) const { return Observable::MergeAll({*this, other}); }

    static Observable MergeAll(const std::vector<Observable>& sources) {
        std::vector<detail::Rc<Source<T>>> list;
        list.reserve(sources.size());
        for (auto& o : sources) list.push_back(o.source());
        return Observable(detail::MakeRc<detail::MergeSource<T>>(std::move(list)));
    }

    // A stream over a callback registration: each subscription calls add(handler), which
    // returns a token, and its disposal calls remove(token). The handler is a
    // std::function<void(const T&)>.
    template <class Add, class Remove>
    static Observable FromEvent(Add add, Remove remove) {
        return Observable(detail::MakeRc<detail::EventSource<T, Add, Remove>>(std::move(add), std::move(remove)));
    }

    bool valid() const { return static_cast<bool>(_source); }
    const detail::Rc<Source<T>>& source() const {
        if (!_source) throw std::logic_error("Subscribing to an empty observable");
        return _source;
    }

private:
    template <class N, class E, class C>
    Subscription SubscribeWith(N onNext, E onError, C onCompleted) const {
        auto observer = detail::MakeRc<detail::LambdaObserver<T, N, E, C>>(std::move(onNext), std::move(onError),
                                                                           std::move(onCompleted));
        Subscription upstream = source()->Subscribe(observer);
        observer->SetUpstream(std::move(upstream));
        return Subscription(std::move(observer));
    }

    detail::Rc<Source<T>> _source;
};

// Merges streams of the same type; the result completes when every one of them has.
template <class T, class... More>
Observable<T> Merge(const Observable<T>& first, const More&... more) {
    return Observable<T>::MergeAll({first, Observable<T>(more)...});
}

}  // namespace platform::rx
