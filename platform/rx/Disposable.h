#pragma once
// Subscriptions and subscription groups.
//
// A Subscription is a shared handle to something that can be disposed: copying the handle
// shares it, dropping every handle does NOT dispose it (a subscription nobody keeps runs until
// its source ends, as with any reactive library). Dispose is idempotent; an empty handle reads
// as disposed. A subscription that has ended on its own (its source completed or failed) also
// reads as disposed.
//
// CompositeDisposable is a group: Clear disposes everything held and stays usable; Dispose
// disposes everything held and from then on disposes at once whatever is added. A subscription
// may sit in several groups; disposing it through one is harmless for the others. Destroying a
// group disposes what it holds, since nothing else could reach those subscriptions afterwards.
//
// AddTo(object) ties a subscription to an engine object (a behaviour, a scene object, an
// asset): it is disposed when that object is destroyed (after the object's destroy callbacks),
// or at once when the object is destroyed already. It needs a running engine.
#include <functional>
#include <vector>

#include "platform/rx/RefCounted.h"

namespace platform {
class Object;
}

namespace platform::rx {

class CompositeDisposable;

class Disposable : public detail::RefCounted {
public:
    void Dispose() {
        if (_disposed) return;
        _disposed = true;
        OnDispose();
    }
    bool isDisposed() const { return _disposed; }

protected:
    // Runs once, at the first Dispose.
    virtual void OnDispose() {}

private:
    bool _disposed = false;
};

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(detail::Rc<Disposable> node) : _node(std::move(node)) {}
    // A subscription that runs `onDispose` once when disposed.
    static Subscription Create(std::function<void()> onDispose);

    void Dispose() const {
        if (_node) _node->Dispose();
    }
    bool isDisposed() const { return !_node || _node->isDisposed(); }

    Subscription AddTo(CompositeDisposable& group) const;
    Subscription AddTo(Object& owner) const;

    bool operator==(const Subscription& other) const { return _node == other._node; }
    const detail::Rc<Disposable>& node() const { return _node; }

private:
    detail::Rc<Disposable> _node;
};

class CompositeDisposable {
public:
    CompositeDisposable() = default;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;
    ~CompositeDisposable();

    void Add(const Subscription& subscription);
    // Disposes everything held; the group stays usable.
    void Clear();
    // Disposes everything held and everything added from now on.
    void Dispose();
    bool isDisposed() const { return _disposed; }
    // Held subscriptions that are not disposed yet.
    size_t count() const;

private:
    std::vector<Subscription> _items;
    size_t _compactAt = 16;
    bool _disposed = false;
};

}  // namespace platform::rx
