#pragma once
// OrderedSet<T>: a set of engine objects (held by Ref) that iterates in insertion order, for the
// entity library's memberships (registered entities, the entities and components a system serves).
//
// Decisions: membership tests, adds and removes are hash look-ups; a removal leaves a hole that
// iteration skips, and holes are squeezed out once they outnumber the members. Iteration goes by
// index and reads the size at each step, so changing the set while iterating it is safe: a member
// added meanwhile is visited, one removed before its turn is not, and a squeeze during the walk may
// make the walk skip or repeat a member (never undefined behaviour).
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"

namespace Tessaly::Core {

template <class T>
class OrderedSet {
public:
    class iterator {
    public:
        iterator(const OrderedSet* set, size_t index) : _set(set), _index(index) { Skip(); }
        T& operator*() const { return *_set->_items[_index].get(); }
        T* operator->() const { return _set->_items[_index].get(); }
        iterator& operator++() {
            ++_index;
            Skip();
            return *this;
        }
        bool operator==(const iterator& other) const {
            return AtEnd() == other.AtEnd() && (AtEnd() || _index == other._index);
        }

    private:
        bool AtEnd() const { return _index >= _set->_items.size(); }
        void Skip() {
            while (!AtEnd() && !_set->_items[_index].get()) ++_index;
        }
        const OrderedSet* _set;
        size_t _index;
    };

    bool Contains(const T* item) const { return item && _index.count(item) != 0; }
    // False when the item is none or a member already.
    bool Add(T* item) {
        if (!item || Contains(item)) return false;
        _index.emplace(item, _items.size());
        _items.emplace_back(item);
        return true;
    }
    // False when the item is not a member.
    bool Remove(const T* item) {
        auto it = _index.find(item);
        if (it == _index.end()) return false;
        _items[it->second] = platform::none;
        _index.erase(it);
        if (++_holes > 16 && _holes > _index.size()) Squeeze();
        return true;
    }
    void Clear() {
        _items.clear();
        _index.clear();
        _holes = 0;
    }
    size_t Count() const { return _index.size(); }
    bool empty() const { return _index.empty(); }
    std::vector<platform::Ref<T>> ToVector() const {
        std::vector<platform::Ref<T>> out;
        out.reserve(_index.size());
        for (auto& item : _items)
            if (item.get()) out.push_back(item);
        return out;
    }
    iterator begin() const { return iterator(this, 0); }
    iterator end() const { return iterator(this, SIZE_MAX); }

private:
    void Squeeze() {
        std::vector<platform::Ref<T>> kept;
        kept.reserve(_index.size());
        for (auto& item : _items)
            if (item.get()) {
                _index[item.get()] = kept.size();
                kept.push_back(std::move(item));
            }
        _items = std::move(kept);
        _holes = 0;
    }

    std::vector<platform::Ref<T>> _items;
    std::unordered_map<const T*, size_t> _index;
    size_t _holes = 0;
};

}  // namespace Tessaly::Core
