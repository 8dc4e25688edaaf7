/*
 * Implements subscriptions that run a function when disposed, groups that dispose many at once,
 * and logging of stream errors. A subscription is tied either to a group, which holds a handle to
 * it, or to an engine object through the frame-stream runtime.
 */
#include "platform/rx/Disposable.h"

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"
#include "platform/rx/FrameStreams.h"
#include "platform/rx/Observable.h"

namespace platform::rx {
namespace {

class ActionDisposable final : public Disposable {
public:
    explicit ActionDisposable(std::function<void()> action) : _action(std::move(action)) {}

protected:
    void OnDispose() override {
        // Moved out first, so whatever the function captured is released after the call even while
        // handles still share this node.
        auto action = std::move(_action);
        _action = nullptr;
        if (action) action();
    }

private:
    std::function<void()> _action;
};

}  // namespace

Subscription Subscription::Create(std::function<void()> onDispose) {
    return Subscription(detail::MakeRc<ActionDisposable>(std::move(onDispose)));
}

Subscription Subscription::AddTo(CompositeDisposable& group) const {
    group.Add(*this);
    return *this;
}

Subscription Subscription::AddTo(Object& owner) const {
    if (_node) detail::TieToObject(owner, _node);
    return *this;
}

CompositeDisposable::~CompositeDisposable() {
    Clear();
}

void CompositeDisposable::Add(const Subscription& subscription) {
    if (_disposed) {
        subscription.Dispose();
        return;
    }
    if (subscription.isDisposed()) return;
    // Ended subscriptions are swept only at this threshold, which keeps Add cheap on average: if
    // 10 of 16 are live, the next sweep waits for 20.
    if (_items.size() >= _compactAt) {
        std::erase_if(_items, [](const Subscription& s) { return s.isDisposed(); });
        _compactAt = std::max<size_t>(16, _items.size() * 2);
    }
    _items.push_back(subscription);
}

void CompositeDisposable::Clear() {
    // Emptied before disposing, because a dispose function may add to or clear this same group
    // during the loop.
    auto items = std::move(_items);
    _items.clear();
    _compactAt = 16;
    for (auto& s : items) s.Dispose();
}

void CompositeDisposable::Dispose() {
    // Set before Clear, so anything a dispose function adds meanwhile is disposed at once.
    _disposed = true;
    Clear();
}

size_t CompositeDisposable::count() const {
    size_t live = 0;
    for (auto& s : _items) live += s.isDisposed() ? 0 : 1;
    return live;
}

namespace detail {

void LogStreamError(const std::exception_ptr& error) noexcept {
    if (!error) return;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Exception(e);
    } catch (...) {
        Log::Exception("Unknown exception");
    }
}

}  // namespace detail

}  // namespace platform::rx
