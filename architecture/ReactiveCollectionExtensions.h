#pragma once
// Operations over observable collections. Both read the count again before each step, so items added
// during the walk are visited and a shrinking collection ends the walk early (never out of range).
#include <cstddef>

#include "platform/rx/ReactiveCollection.h"

struct ReactiveCollectionExtensions {
    // The action on each item, index 0 upwards.
    template <class T, class Action>
    static void ForEach(const platform::rx::ReactiveCollection<T>& collection, Action&& action) {
        for (int i = 0; i < collection.Count(); ++i) action(collection[i]);
    }
    // The action on every unordered pair of items, the earlier item first: (0, 1), (0, 2), (1, 2), ...
    template <class T, class Action>
    static void ForEachPair(const platform::rx::ReactiveCollection<T>& collection, Action&& action) {
        for (int i = 0; i < collection.Count(); ++i)
            for (int j = i + 1; j < collection.Count(); ++j) action(collection[i], collection[j]);
    }
};
