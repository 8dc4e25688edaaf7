#pragma once
// ComponentSet: a small set of component classes (an entity's enabled classes, a system's required or
// excluded classes). Entities carry a handful of component classes, so the set is a sorted vector:
// look-ups are a short binary search and copying it allocates once.
#include <algorithm>
#include <initializer_list>
#include <typeindex>
#include <vector>

namespace Tessaly::Core {

class ComponentSet {
public:
    ComponentSet() = default;
    ComponentSet(std::initializer_list<std::type_index> types) {
        for (auto t : types) Add(t);
    }

    bool Contains(std::type_index type) const { return std::binary_search(_types.begin(), _types.end(), type); }
    // False when the class is in the set already.
    bool Add(std::type_index type) {
        auto it = std::lower_bound(_types.begin(), _types.end(), type);
        if (it != _types.end() && *it == type) return false;
        _types.insert(it, type);
        return true;
    }
    void Clear() { _types.clear(); }
    size_t Count() const { return _types.size(); }
    bool empty() const { return _types.empty(); }
    // Every class of `other` is in this set (true for an empty `other`).
    bool ContainsAll(const ComponentSet& other) const {
        return std::includes(_types.begin(), _types.end(), other._types.begin(), other._types.end());
    }
    // Some class of `other` is in this set (false for an empty `other`).
    bool ContainsAny(const ComponentSet& other) const {
        for (auto t : other._types)
            if (Contains(t)) return true;
        return false;
    }
    auto begin() const { return _types.begin(); }
    auto end() const { return _types.end(); }
    bool operator==(const ComponentSet&) const = default;

private:
    std::vector<std::type_index> _types;  // sorted
};

}  // namespace Tessaly::Core
