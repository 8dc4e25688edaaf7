#pragma once
// PoolableUtils: tells every IPoolable component of an object and of all its descendants,
// inactive ones included, that the object was taken out of a pool (NotifySpawn) or put back
// (NotifyUnspawn), in the engine's order of that search. Neither the kit's Pool nor the GUI pool
// calls it; code that wants the notification asks for it. The calls forward to the engine's
// notification, so both reach the same components in the same order, and an exception from one
// of them reaches the caller.
#include "platform/core/SceneObject.h"

struct PoolableUtils {
    static void NotifySpawn(platform::SceneObject& root);
    static void NotifyUnspawn(platform::SceneObject& root);
};
