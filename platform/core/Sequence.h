#pragma once
// Sequence operations shared by the architecture module and the utilities (both expose
// sequence::Operations under their own class name): run an action on each item, containment tests
// and a uniform random pick with the engine's generator.
#include <iterator>
#include <stdexcept>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace platform::sequence {

template <class Range, class Action>
void ForEach(Range&& source, Action&& action) {
    for (auto&& item : source) action(item);
}

template <class Source, class Target>
bool ContainsAllItems(const Source& source, const Target& target) {
    for (const auto& wanted : target) {
        bool found = false;
        for (const auto& item : source)
            if (item == wanted) {
                found = true;
                break;
            }
        if (!found) return false;
    }
    return true;
}

template <class Source, class Target>
bool ContainsAnyItems(const Source& source, const Target& target) {
    for (const auto& wanted : target)
        for (const auto& item : source)
            if (item == wanted) return true;
    return false;
}

class KeyNotFoundError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// Counts, draws an index in [0, count) and walks to it. An empty sequence logs an error and raises
// std::out_of_range; the walk can end early only when the sequence changed in between, which logs
// and raises KeyNotFoundError.
template <class Range>
auto GetRandomElement(const Range& source) -> std::decay_t<decltype(*std::begin(source))> {
    long long count = 0;
    for (auto it = std::begin(source); it != std::end(source); ++it) ++count;
    if (count == 0) {
        Log::Error("Couldn't get random element. Source IEnumerable is empty.");
        throw std::out_of_range("Index was out of range: the sequence is empty.");
    }
    int index = Random::Range(0, static_cast<int>(count));
    int i = 0;
    for (auto it = std::begin(source); it != std::end(source); ++it, ++i)
        if (i == index) return *it;
    Log::Error("Couldn't get random element. Reason = unknown.");
    throw KeyNotFoundError("The picked index is no longer in the sequence.");
}

// The operations above as static members of one class.
struct Operations {
    template <class Range, class Action>
    static void ForEach(Range&& source, Action&& action) {
        sequence::ForEach(source, action);
    }
    template <class S, class T>
    static bool ContainsAllItems(const S& source, const T& target) {
        return sequence::ContainsAllItems(source, target);
    }
    template <class S, class T>
    static bool ContainsAnyItems(const S& source, const T& target) {
        return sequence::ContainsAnyItems(source, target);
    }
    template <class Range>
    static auto GetRandomElement(const Range& source) {
        return sequence::GetRandomElement(source);
    }
};

}  // namespace platform::sequence
