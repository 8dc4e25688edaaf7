#pragma once
// The kit's name for the interface of pooled components that want to hear that they were taken
// out of a pool or put back. It is the engine's interface itself, not a second one: a kit class
// implements platform::IPoolable (OnSpawn, OnUnspawn) and PoolableUtils reaches it, as does any
// engine code that notifies pooled objects.
#include "platform/pool/IPoolable.h"

using platform::IPoolable;
