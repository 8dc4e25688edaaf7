#pragma once
// Operations over the standard containers that the game calls as if they were members: actions
// over items, uniform and weighted random picks with the engine's generator, shuffling, stepping
// through an enumeration's values and two-dimensional access by Int2. Log lines go straight to the
// engine log. Lists are std::vector, linked lists std::list, queues std::deque, two-dimensional
// arrays std::vector<std::vector<T>> (rectangular), enumerations need RegisterEnum names.
#include <algorithm>
#include <deque>
#include <functional>
#include <limits>
#include <list>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Sequence.h"
#include "utilities/Int2.h"

// Actions, containment tests and uniform random picks over any sequence (platform/core/Sequence.h).
using IEnumerableExtension = platform::sequence::Operations;

struct IListExtension {
    // By index while the index is below the count, read again before each step.
    template <class T, class Action>
    static void ForEach(std::vector<T>& list, Action&& action) {
        for (size_t i = 0; i < list.size(); ++i) action(list[i]);
    }
    template <class T, class Action>
    static void For(std::vector<T>& list, Action&& action) {
        for (size_t i = 0; i < list.size(); ++i) action(list[i], static_cast<int>(i));
    }
    template <class T>
    static T& GetFirst(std::vector<T>& list) {
        return list.at(0);
    }
    template <class T>
    static T& GetLast(std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("Index was out of range: the list is empty.");
        return list.back();
    }
    template <class T>
    static T& RandomElement(std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("Index was out of range: the list is empty.");
        return list[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(list.size())))];
    }
    template <class T>
    static T GetRandomAndRemove(std::vector<T>& list) {
        if (list.empty()) {
            platform::Log::Warning("Trying to get random from empty collection!");
            return T{};
        }
        auto index = static_cast<size_t>(platform::Random::Range(0, static_cast<int>(list.size())));
        T item = std::move(list[index]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        return item;
    }
    // Forward Fisher-Yates: for i in 0..n-2 swap i with a draw in [i, n).
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        int n = static_cast<int>(list.size());
        for (int i = 0; i < n - 1; ++i) {
            int j = platform::Random::Range(i, n);
            std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
        }
    }
};

struct ILinkedListExtension {
    template <class T, class Action>
    static void ForEach(std::list<T>& list, Action&& action) {
        for (auto& item : list) action(item);
    }
    template <class T>
    static T RandomElement(const std::list<T>& list) {
        auto it = Pick(list);
        return it == list.end() ? T{} : *it;
    }
    // Removes the first node equal to the picked value.
    template <class T>
    static T GetRandomAndRemove(std::list<T>& list) {
        auto it = Pick(list);
        if (it == list.end()) return T{};
        T value = *it;
        auto first = std::find(list.begin(), list.end(), value);
        if (first != list.end()) list.erase(first);
        return value;
    }

private:
    template <class T>
    static typename std::list<T>::const_iterator Pick(const std::list<T>& list) {
        if (list.empty()) {
            platform::Log::Warning("Trying to get random from empty collection!");
            return list.end();
        }
        int index = platform::Random::Range(0, static_cast<int>(list.size()));
        auto it = list.begin();
        for (int i = 0; i < index && it != list.end(); ++i) ++it;
        if (it == list.end()) {
            platform::Log::Warning("Couldn't get random element.'");
            return list.end();
        }
        return it;
    }
};

struct QueueExtension {
    template <class T, class Action>
    static void ForEach(const std::deque<T>& queue, Action&& action) {
        for (const auto& item : queue) action(item);
    }
};

struct TwoDimensionalArrayExtension {
    template <class T>
    static T& Get(std::vector<std::vector<T>>& array, Int2 coords) {
        return array.at(static_cast<size_t>(coords.x)).at(static_cast<size_t>(coords.y));
    }
    template <class T>
    static Int2 GetSize(const std::vector<std::vector<T>>& array) {
        return {static_cast<int32_t>(array.size()), array.empty() ? 0 : static_cast<int32_t>(array[0].size())};
    }
    template <class T>
    static T& GetRandomElement(std::vector<std::vector<T>>& array) {
        Int2 size = GetSize(array);
        if (size.x == 0 || size.y == 0) {
            platform::Log::Error("Couldn't get random element. Source array is empty.");
            throw std::out_of_range("Index was out of range: the array is empty.");
        }
        int a = platform::Random::Range(0, size.x);
        int b = platform::Random::Range(0, size.y);
        return Get(array, {a, b});
    }
};

// The values of an enumeration in ascending order of their numbers read as unsigned integers.
template <class E>
struct EnumExtension {
    static std::vector<E> Values() {
        std::vector<E> values;
        const platform::EnumInfo* info = platform::EnumRegistry::Find(typeid(E));
        if (!info) throw std::logic_error("The enumeration has no registered names");
        for (auto& [value, name] : info->values) values.push_back(static_cast<E>(value));
        std::sort(values.begin(), values.end(), [](E a, E b) {
            return static_cast<unsigned long long>(static_cast<long long>(a)) <
                   static_cast<unsigned long long>(static_cast<long long>(b));
        });
        values.erase(std::unique(values.begin(), values.end()), values.end());
        return values;
    }
    static int EntriesCount() {
        const platform::EnumInfo* info = platform::EnumRegistry::Find(typeid(E));
        return info ? static_cast<int>(info->values.size()) : 0;
    }
    static E Next(E src) {
        auto values = Values();
        int i = IndexOf(values, src);
        return i + 1 == static_cast<int>(values.size()) ? values.front() : values[static_cast<size_t>(i + 1)];
    }
    static E Prev(E src) {
        auto values = Values();
        int i = IndexOf(values, src);
        return i - 1 < 0 ? values.back() : values[static_cast<size_t>(i - 1)];
    }
    static E RandomFrom() { return platform::sequence::GetRandomElement(Values()); }
    static E RandomFromWithExclude(E excludeValue) {
        auto values = Values();
        std::erase(values, excludeValue);
        return platform::sequence::GetRandomElement(values);
    }

private:
    static int IndexOf(const std::vector<E>& values, E src) {
        auto it = std::find(values.begin(), values.end(), src);
        return it == values.end() ? -1 : static_cast<int>(it - values.begin());
    }
};

struct IWeighted {
    virtual ~IWeighted() = default;
    virtual int Weight() const = 0;
};

struct WeightExtension {
    // Draw a in [0, sum) and walk while a stays 0 or more; the item where it turns negative wins.
    // Items without a positive total weight raise std::out_of_range. The weights are summed
    // without wrapping: a negative weight raises std::invalid_argument and a total above the
    // largest 32-bit integer std::overflow_error, before anything is drawn, since either would
    // pick by a wrong total.
    template <class Range>
    static auto& GetRandomWeight(Range& items) {
        int64_t sum = 0;
        for (auto& item : items) {
            int weight = WeightOf(item);
            if (weight < 0)
                throw std::invalid_argument("A weighted item has the negative weight " + std::to_string(weight));
            sum += weight;
            if (sum > std::numeric_limits<int32_t>::max())
                throw std::overflow_error("The weights add up to more than the largest 32-bit integer");
        }
        int32_t a = platform::Random::Range(0, static_cast<int32_t>(sum));
        for (auto& item : items) {
            a -= WeightOf(item);
            if (a < 0) return item;
        }
        throw std::out_of_range("Index was out of range: no item carries a positive weight.");
    }

private:
    template <class T>
    static int WeightOf(const T& item) {
        if constexpr (requires { item->Weight(); }) {
            return item->Weight();
        } else {
            return item.Weight();
        }
    }
};

struct BoolExtension {
    // u in [0, 1] (both ends), true when u <= the clamped probability.
    static bool RandomBool(float probability = 0.5f) {
        float p = std::clamp(probability, 0.0f, 1.0f);
        return platform::Random::Range(0.0f, 1.0f) <= p;
    }
};

struct IntExtension {
    template <class Action>
    static void Every(int count, Action&& action) {
        for (int i = 0; i < count; ++i) action(i);
    }
    // [0, max], both ends included.
    static int RandomInRange(int max) {
        if (max == std::numeric_limits<int>::max()) {
            // The upper bound does not fit the exclusive range; draw over the full span.
            return static_cast<int>(platform::Random::NextUInt() & 0x7FFFFFFFu);
        }
        return platform::Random::Range(0, max + 1);
    }
};
