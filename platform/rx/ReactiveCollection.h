#pragma once
// ReactiveCollection<T>: a list whose changes are streams.
//
// Add, Insert, Remove, RemoveAt, SetItem (replacement at an index), Clear; Count, operator[]
// (read), iteration. Streams, each carrying an event with the index and the value(s):
// ObserveAdd (after an Add or Insert), ObserveRemove (after a Remove or RemoveAt),
// ObserveReplace (after SetItem, also when the new value equals the old), ObserveReset (after
// Clear) and ObserveCountChanged (the new count, after an add, a remove, and a Clear that
// removed anything). Notifications come after the list has changed, the item stream first and
// then the count. Indices out of range raise std::out_of_range and change nothing.
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/rx/Subject.h"

namespace platform::rx {

template <class T>
struct CollectionAddEvent {
    int index;
    T value;
    bool operator==(const CollectionAddEvent&) const = default;
};
template <class T>
struct CollectionRemoveEvent {
    int index;
    T value;
    bool operator==(const CollectionRemoveEvent&) const = default;
};
template <class T>
struct CollectionReplaceEvent {
    int index;
    T oldValue;
    T newValue;
    bool operator==(const CollectionReplaceEvent&) const = default;
};

template <class T>
class ReactiveCollection {
public:
    ReactiveCollection() = default;
    explicit ReactiveCollection(std::vector<T> items) : _items(std::move(items)) {}
    ReactiveCollection(const ReactiveCollection&) = delete;
    ReactiveCollection& operator=(const ReactiveCollection&) = delete;

    int Count() const { return static_cast<int>(_items.size()); }
    const T& operator[](int index) const {
        Check(index, Count() - 1);
        return _items[static_cast<size_t>(index)];
    }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }
    const std::vector<T>& items() const { return _items; }
    int IndexOf(const T& value) const {
        auto it = std::find(_items.begin(), _items.end(), value);
        return it == _items.end() ? -1 : static_cast<int>(it - _items.begin());
    }
    bool Contains(const T& value) const { return IndexOf(value) >= 0; }

    void Add(T value) { Insert(Count(), std::move(value)); }
    void Insert(int index, T value) {
        Check(index, Count());
        _items.insert(_items.begin() + index, value);
        if (_add) _add->OnNext(CollectionAddEvent<T>{index, std::move(value)});
        CountChanged();
    }
    // Removes the first item equal to value; false when there is none.
    bool Remove(const T& value) {
        int index = IndexOf(value);
        if (index < 0) return false;
        RemoveAt(index);
        return true;
    }
    void RemoveAt(int index) {
        Check(index, Count() - 1);
        T old = std::move(_items[static_cast<size_t>(index)]);
        _items.erase(_items.begin() + index);
        if (_remove) _remove->OnNext(CollectionRemoveEvent<T>{index, std::move(old)});
        CountChanged();
    }
    void SetItem(int index, T value) {
        Check(index, Count() - 1);
        T old = std::exchange(_items[static_cast<size_t>(index)], value);
        if (_replace) _replace->OnNext(CollectionReplaceEvent<T>{index, std::move(old), std::move(value)});
    }
    void Clear() {
        bool hadItems = !_items.empty();
        _items.clear();
        if (_reset) _reset->OnNext(Unit{});
        if (hadItems) CountChanged();
    }

    Observable<CollectionAddEvent<T>> ObserveAdd() { return Lazy(_add); }
    Observable<CollectionRemoveEvent<T>> ObserveRemove() { return Lazy(_remove); }
    Observable<CollectionReplaceEvent<T>> ObserveReplace() { return Lazy(_replace); }
    Observable<Unit> ObserveReset() { return Lazy(_reset); }
    Observable<int> ObserveCountChanged() { return Lazy(_count); }

private:
    void Check(int index, int last) const {
        if (index < 0 || index > last)
            throw std::out_of_range("Index " + std::to_string(index) + " is out of range for a collection of " +
                                    std::to_string(_items.size()) + " items");
    }
    void CountChanged() {
        if (_count) _count->OnNext(Count());
    }
    template <class E>
    static Observable<E> Lazy(std::unique_ptr<Subject<E>>& subject) {
        if (!subject) subject = std::make_unique<Subject<E>>();
        return *subject;
    }

    std::vector<T> _items;
    std::unique_ptr<Subject<CollectionAddEvent<T>>> _add;
    std::unique_ptr<Subject<CollectionRemoveEvent<T>>> _remove;
    std::unique_ptr<Subject<CollectionReplaceEvent<T>>> _replace;
    std::unique_ptr<Subject<Unit>> _reset;
    std::unique_ptr<Subject<int>> _count;
};

}  // namespace platform::rx
