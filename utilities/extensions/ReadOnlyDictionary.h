/*
 * Wraps a map by address and forwards lookups, listings and iteration to it. The view holds just a
 * pointer, so the wrapped map must outlive it, and copies of a view share one map. The write
 * methods compile but throw without using their arguments, so a misuse shows up at run time.
 */
#pragma once
// A read-only view of a dictionary: reads go to the wrapped map (later changes show through);
// every write raises ReadOnlyException ("This dictionary is read-only") and changes nothing.
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

class ReadOnlyException : public std::logic_error {
public:
    ReadOnlyException() : std::logic_error("This dictionary is read-only") {}
};

template <class K, class V, class Map = std::map<K, V>>
class ReadOnlyDictionary {
public:
    explicit ReadOnlyDictionary(const Map& dictionary) : _dictionary(&dictionary) {}

    bool ContainsKey(const K& key) const { return _dictionary->find(key) != _dictionary->end(); }
    // On a missing key `value` keeps what the caller had in it, so test the result first.
    bool TryGetValue(const K& key, V& value) const {
        auto it = _dictionary->find(key);
        if (it == _dictionary->end()) return false;
        value = it->second;
        return true;
    }
    // Raises std::out_of_range for a missing key.
    const V& operator[](const K& key) const { return _dictionary->at(key); }
    // Keys and Values walk the map in the same order, so their entries match by index as long as
    // the map is unchanged between the two calls.
    std::vector<K> Keys() const {
        std::vector<K> keys;
        for (auto& [k, v] : *_dictionary) keys.push_back(k);
        return keys;
    }
    std::vector<V> Values() const {
        std::vector<V> values;
        for (auto& [k, v] : *_dictionary) values.push_back(v);
        return values;
    }
    int Count() const { return static_cast<int>(_dictionary->size()); }
    bool Contains(const std::pair<const K, V>& pair) const {
        auto it = _dictionary->find(pair.first);
        return it != _dictionary->end() && it->second == pair.second;
    }
    // The pairs into `array` from `index` on; raises std::out_of_range when they do not fit.
    void CopyTo(std::vector<std::pair<K, V>>& array, int index) const {
        // The sign is tested first because casting a negative index would wrap to a huge number.
        // With 3 pairs and 5 slots, index 2 fits (5 > 5 is false) and index 3 raises, before
        // anything is written.
        if (index < 0 || static_cast<size_t>(index) + _dictionary->size() > array.size())
            throw std::out_of_range("The pairs do not fit into the array from index " + std::to_string(index));
        size_t i = static_cast<size_t>(index);
        for (auto& [k, v] : *_dictionary) array[i++] = {k, v};
    }
    bool IsReadOnly() const { return true; }
    auto begin() const { return _dictionary->begin(); }
    auto end() const { return _dictionary->end(); }

    [[noreturn]] void Add(const K&, const V&) { throw ReadOnlyException(); }
    [[noreturn]] void Add(const std::pair<const K, V>&) { throw ReadOnlyException(); }
    [[noreturn]] bool Remove(const K&) { throw ReadOnlyException(); }
    [[noreturn]] void Set(const K&, const V&) { throw ReadOnlyException(); }
    [[noreturn]] void Clear() { throw ReadOnlyException(); }
    [[noreturn]] bool Remove(const std::pair<const K, V>&) { throw ReadOnlyException(); }

private:
    const Map* _dictionary;
};
