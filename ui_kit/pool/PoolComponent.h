#pragma once
// PoolComponent: the marker a kit Pool puts on every copy it makes, pointing back at that pool.
//
// Decisions:
// - The link is weak: a pool may die before its copies (a UiPoolRegistry destroyed with its scene
//   while some copies live on elsewhere). The marker then reads GetPool() == null, never a
//   dangling pool.
// - A copy whose pool is gone cannot go back anywhere: Unspawn destroys it (the registry treats
//   objects that no live kit pool made the same way).
// - The link is not saved with the object and not copied: a clone of a pooled copy carries a
//   marker without a pool.
#include <memory>

#include "platform/core/Component.h"

class Pool;

class PoolComponent : public platform::Component {
public:
    // The pool that made this object, or null once that pool is gone (or for a marker no pool set).
    Pool* GetPool() const;
    // Returns its own object to its pool; destroys the object when the pool is gone.
    void Unspawn();

private:
    friend class Pool;
    std::weak_ptr<Pool*> _pool;
};
