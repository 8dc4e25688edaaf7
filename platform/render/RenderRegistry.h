#pragma once
// Internal: the live render components by kind, in creation order, so the renderer and the
// simulation step walk lists instead of the whole scene. Components add themselves when they are
// constructed and leave when they are freed; users check IsAlive and their owner's activity.
#include <algorithm>
#include <vector>

namespace platform::detail {

template <class T>
class ComponentList {
public:
    void Add(T* item) {
        _items.push_back(item);
        ++_generation;
    }
    void Remove(T* item) {
        auto it = std::find(_items.begin(), _items.end(), item);
        if (it != _items.end()) _items.erase(it);
        ++_generation;
    }
    const std::vector<T*>& items() const { return _items; }
    // Changes whenever a component joins or leaves the list.
    uint64_t generation() const { return _generation; }

private:
    std::vector<T*> _items;
    uint64_t _generation = 0;
};

template <class T>
ComponentList<T>& ListOf() {
    static ComponentList<T> list;
    return list;
}

}  // namespace platform::detail
