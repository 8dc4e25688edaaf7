#pragma once
// Pool: the kit's plain pool of copies of one object template under one parent. Nothing is made
// in advance; copies are made one at a time when none is free and are never destroyed by the
// pool. A copy is either free (inactive, under the parent, on the free stack: the last one
// returned is handed out first) or handed out (active, in the spawned set). Every copy carries a
// PoolComponent that leads back here. The pool notifies nothing (see PoolableUtils).
//
// Decisions:
// - The template is a stored template (Prefab) or a live scene object; the pool holds it and the
//   parent by Ref. Anything else, or a missing template or parent, is refused at construction
//   (std::invalid_argument). A template or parent destroyed later makes Allocate (and Unspawn, for
//   the parent) raise MissingObjectError before anything changes.
// - SpawnInParent with saveOffests copies the template's rectangle offsets: a live template's own,
//   a stored template's as its first copy carried them from the file, before the pool re-placed it.
// - Copies destroyed by others are dropped: a dead free copy is skipped by Spawn, and a dead
//   handed-out copy given back to Unspawn is forgotten.
// - A copy's own callbacks may hand it back while it is being moved: it counts as handed out
//   before its OnEnable runs and as no longer handed out before its OnDisable runs, so a return
//   from OnDisable is a second return (the error line) and the free stack holds it once.
// - The pool cannot be copied or moved: its copies' markers point at it. When it dies, they read
//   no pool (PoolComponent). Its free copies stay where they are, under the parent.
#include <memory>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/math/Math.h"
#include "ui_kit/pool/PoolComponent.h"

class Pool {
public:
    Pool(const platform::Ref<platform::Object>& objectTemplate, const platform::Ref<platform::Transform>& parent);
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // A free copy (made when none is free), active.
    platform::Ref<platform::SceneObject> Spawn();
    // A copy put under `parent` (null: no parent) with an identity local placement.
    platform::Ref<platform::SceneObject> SpawnInParent(platform::Transform* parent, bool saveOffests);
    // The same copy as its component T, or null when it has none.
    template <class T>
    T* SpawnInParent(platform::Transform* parent, bool saveOffests) {
        return SpawnInParent(parent, saveOffests)->template GetComponent<T>();
    }
    // Takes back a copy this pool handed out; anything else is logged and left alone.
    void Unspawn(const platform::Ref<platform::SceneObject>& object);
    // Makes `count` new free copies (none for count <= 0).
    void Allocate(int count);

    const platform::Ref<platform::Object>& objectTemplate() const { return _template; }
    const platform::Ref<platform::Transform>& parent() const { return _parent; }
    size_t freeCount() const { return _freeObjects.size(); }
    size_t spawnedCount() const { return _spawnedObjects.size(); }
    bool IsSpawned(const platform::Ref<platform::SceneObject>& object) const {
        return _spawnedObjects.contains(object);
    }

private:
    static void ResetPlacement(platform::Transform& transform);
    std::optional<std::pair<platform::Vector2, platform::Vector2>> TemplateOffsets() const;

    platform::Ref<platform::Object> _template;
    platform::Ref<platform::Transform> _parent;
    std::vector<platform::Ref<platform::SceneObject>> _freeObjects;
    std::unordered_set<platform::Ref<platform::SceneObject>> _spawnedObjects;
    // A stored template's offsets, read from its first copy.
    std::optional<std::pair<platform::Vector2, platform::Vector2>> _storedOffsets;
    // What the copies' markers hold on to; it dies with the pool.
    std::shared_ptr<Pool*> _self = std::make_shared<Pool*>(this);
};
