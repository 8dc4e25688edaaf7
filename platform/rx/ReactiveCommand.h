#pragma once
// ReactiveCommand<T>: a signal with a payload; ReactiveCommand<> has none (its stream carries
// Unit and Execute takes no argument). Execute notifies the current subscribers, in
// subscription order, as a Subject does; nothing is replayed to later subscribers.
#include "platform/rx/Subject.h"

namespace platform::rx {

template <class T = Unit>
class ReactiveCommand : public Observable<T> {
public:
    ReactiveCommand() : Observable<T>(detail::MakeRc<detail::SubjectCore<T>>()) {}
    ReactiveCommand(const ReactiveCommand&) = delete;
    ReactiveCommand& operator=(const ReactiveCommand&) = delete;
    ~ReactiveCommand() { core().Close(); }

    void Execute(const T& value) { core().Next(value); }
    void Execute() requires std::is_same_v<T, Unit> { core().Next(Unit{}); }
    bool HasObservers() const { return !core().list.empty(); }

private:
    detail::SubjectCore<T>& core() const { return static_cast<detail::SubjectCore<T>&>(*this->source()); }
};

}  // namespace platform::rx
