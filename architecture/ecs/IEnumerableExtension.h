#pragma once
// The entity library's sequence operations: an action on each item, containment tests and a uniform
// random pick with the engine's generator. A pick from an empty sequence logs
// "Couldn't get random element. Source IEnumerable is empty." and raises std::out_of_range.
#include "platform/core/Sequence.h"

namespace Tessaly::Core {

struct IEnumerableExtension {
    template <class Range, class Action>
    static void ForEach(Range&& source, Action&& action) {
        platform::sequence::ForEach(source, action);
    }
    // Every item of `target` is in `source` (true for an empty target).
    template <class S, class T>
    static bool ContainsAllItems(const S& source, const T& target) {
        return platform::sequence::ContainsAllItems(source, target);
    }
    // Some item of `target` is in `source` (false for an empty target).
    template <class S, class T>
    static bool ContainsAnyItems(const S& source, const T& target) {
        return platform::sequence::ContainsAnyItems(source, target);
    }
    template <class Range>
    static auto GetRandomElement(const Range& source) {
        return platform::sequence::GetRandomElement(source);
    }
};

}  // namespace Tessaly::Core
