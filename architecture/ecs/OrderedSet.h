#pragma once
// OrderedSet<T>: a set of engine objects (held by Ref) that iterates in insertion order, for the
// entity library's memberships (registered entities, the entities and components a system serves).
//
// Decisions: membership is intrusive. Each member carries a short list of the sets it belongs to
// with its index in each (SetMemberships), so a membership test reads the member's own few entries
// instead of probing a hash table of thousands: an entity served by every one of 20 systems answers
// from one small array next to it. A removal leaves a hole that iteration skips, and holes are
// squeezed out once they outnumber the members. Iteration goes by index and reads the size at each
// step, so changing the set while iterating it is safe: a member added meanwhile is visited, one
// removed before its turn is not, and a squeeze during the walk may make the walk skip or repeat a
// member (never undefined behaviour). A set lets go of its members when it is cleared or destroyed.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Object.h"

namespace Tessaly::Core {

// The sets an object belongs to, and its index in each.
class SetMemberships {
public:
    uint32_t* Find(const void* set) {
        for (auto& [s, index] : _slots)
            if (s == set) return &index;
        return nullptr;
    }
    void Add(const void* set, uint32_t index) { _slots.emplace_back(set, index); }
    void Remove(const void* set) {
        for (size_t i = 0; i < _slots.size(); ++i)
            if (_slots[i].first == set) {
                _slots[i] = _slots.back();
                _slots.pop_back();
                return;
            }
    }

private:
    std::vector<std::pair<const void*, uint32_t>> _slots;
};

// T exposes `SetMemberships& memberships()`.
template <class T>
class OrderedSet {
public:
    OrderedSet() = default;
    OrderedSet(const OrderedSet&) = delete;
    OrderedSet& operator=(const OrderedSet&) = delete;
    ~OrderedSet() { Clear(); }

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

    bool Contains(const T* item) const { return item && const_cast<T*>(item)->memberships().Find(this); }
    // False when the item is none or a member already.
    bool Add(T* item) {
        if (!item || Contains(item)) return false;
        item->memberships().Add(this, static_cast<uint32_t>(_items.size()));
        _items.emplace_back(item);
        ++_count;
        return true;
    }
    // False when the item is not a member.
    bool Remove(const T* item) {
        if (!item) return false;
        SetMemberships& memberships = const_cast<T*>(item)->memberships();
        uint32_t* index = memberships.Find(this);
        if (!index) return false;
        const uint32_t slot = *index;
        memberships.Remove(this);
        platform::Ref<T> keep = std::move(_items[slot]);
        _items[slot] = platform::none;
        --_count;
        if (++_holes > 16 && _holes > _count) Squeeze();
        return true;
    }
    void Clear() {
        std::vector<platform::Ref<T>> items = std::move(_items);
        _items.clear();
        _count = 0;
        _holes = 0;
        for (auto& item : items)
            if (item.get()) item->memberships().Remove(this);
    }
    size_t Count() const { return _count; }
    bool empty() const { return _count == 0; }
    std::vector<platform::Ref<T>> ToVector() const {
        std::vector<platform::Ref<T>> out;
        out.reserve(_count);
        for (auto& item : _items)
            if (item.get()) out.push_back(item);
        return out;
    }
    iterator begin() const { return iterator(this, 0); }
    iterator end() const { return iterator(this, SIZE_MAX); }

private:
    void Squeeze() {
        std::vector<platform::Ref<T>> kept;
        kept.reserve(_count);
        for (auto& item : _items)
            if (item.get()) {
                *item->memberships().Find(this) = static_cast<uint32_t>(kept.size());
                kept.push_back(std::move(item));
            }
        _items = std::move(kept);
        _holes = 0;
    }

    std::vector<platform::Ref<T>> _items;
    size_t _count = 0;
    size_t _holes = 0;
};

}  // namespace Tessaly::Core
