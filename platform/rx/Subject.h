#pragma once
// Subject<T>: a stream that code pushes values into (OnNext), and ends (OnError, OnCompleted).
// It is itself an Observable<T>, so operators and Subscribe apply to it directly, and it
// converts to a plain Observable<T> handle to hand out.
//
// Emission follows ObserverList: subscription order over the list as it stood when the
// emission began. An emission made from inside a subscriber (re-entrant OnNext) reaches every
// current subscriber at once, before the outer emission goes on to its remaining subscribers.
// After the subject has ended, a new subscriber receives the ending at once. When the Subject
// object is destroyed its subscriptions are disposed without a notification; handles to it
// can still be subscribed and never emit.
#include "platform/rx/ObserverList.h"

namespace platform::rx {

namespace detail {

template <class T>
class SubjectCore final : public Source<T> {
public:
    Subscription Subscribe(const Rc<Observer<T>>& observer) override {
        if (_ended) {
            if (_error) {
                observer->OnError(_error);
            } else {
                observer->OnCompleted();
            }
            return {};
        }
        if (_closed) {
            observer->Dispose();
            return {};
        }
        return list.Add(observer);
    }
    void Next(const T& value) {
        if (_ended || _closed) return;
        Rc<SubjectCore> keep(this);
        list.ForEach([&](Observer<T>& o) { o.OnNext(value); });
    }
    void End(std::exception_ptr error) {
        if (_ended || _closed) return;
        Rc<SubjectCore> keep(this);
        _ended = true;
        _error = error;
        for (auto& o : list.TakeAll()) {
            if (_error) {
                o->OnError(_error);
            } else {
                o->OnCompleted();
            }
        }
    }
    void Close() {
        _closed = true;
        list.DisposeAll();
    }
    ObserverList<T> list;

private:
    bool _ended = false;
    bool _closed = false;
    std::exception_ptr _error;
};

}  // namespace detail

template <class T>
class Subject : public Observable<T> {
public:
    Subject() : Observable<T>(detail::MakeRc<detail::SubjectCore<T>>()) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;
    ~Subject() { core().Close(); }

    void OnNext(const T& value) { core().Next(value); }
    void OnError(std::exception_ptr error) {
        if (!error) throw std::invalid_argument("Subject::OnError needs an error");
        core().End(std::move(error));
    }
    void OnCompleted() { core().End(nullptr); }
    bool HasObservers() const { return !core().list.empty(); }

private:
    detail::SubjectCore<T>& core() const { return static_cast<detail::SubjectCore<T>&>(*this->source()); }
};

}  // namespace platform::rx
