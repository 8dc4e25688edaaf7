#pragma once
// SpawnPool: a named pool of copies of object templates, a component on the pool's own object.
// Its field table ("poolName", "templates") lets scene and template files describe pools.
//
// Decisions:
// - The pool registers itself under `poolName` (its object's name when empty) when it is
//   created and leaves the registry when it is destroyed; a second live pool of the same name
//   logs an error and stays unregistered (PoolManager::Pools()).
// - Templates are entries keyed by name: the templates of the field by their asset names, and
//   any template given to Spawn directly, added the first time (named after it). Spawning by an
//   unknown name yields none.
// - A new copy is instantiated active at the top level (OnCreate, OnEnable), then deactivated
//   (OnDisable) and put under the pool's object, so that every use, the first included, is a
//   re-enable; a copy of a template that is itself inactive is activated once for this. Free
//   copies are reused last returned first.
// - Spawn places the copy before activating it: by default under the pool's object at the world
//   origin with no rotation; with a position and rotation at that world placement (under the
//   pool's object, or under `parent` when given, keeping the copy's local scale); with only a
//   parent at the parent's local origin with no local rotation. Every spawn gives the copy its
//   local scale as first instantiated, so a despawn from under a scaled parent leaves no trace.
// - Despawn deactivates the copy and puts it back under the pool's object, keeping its world
//   placement. Despawning an object this pool did not spawn, or one already back, logs an
//   error and changes nothing. Copies destroyed by code are forgotten.
// - Nothing here notifies IPoolable (see IPoolable.h).
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/assets/Instantiate.h"
#include "platform/core/Component.h"

namespace platform {

class SpawnPool : public Behaviour {
public:
    std::string poolName;
    std::vector<Ref<Prefab>> templates;

    // The name the pool registers under.
    std::string registeredName() const;

    Ref<SceneObject> Spawn(std::string_view templateName);
    Ref<SceneObject> Spawn(std::string_view templateName, const Vector3& position, const Quaternion& rotation);
    Ref<SceneObject> Spawn(std::string_view templateName, const Vector3& position, const Quaternion& rotation,
                           Transform* parent);
    Ref<SceneObject> Spawn(std::string_view templateName, Transform* parent);
    Ref<SceneObject> Spawn(const Original& original);
    Ref<SceneObject> Spawn(const Original& original, const Vector3& position, const Quaternion& rotation);
    Ref<SceneObject> Spawn(const Original& original, const Vector3& position, const Quaternion& rotation,
                           Transform* parent);
    Ref<SceneObject> Spawn(const Original& original, Transform* parent);

    // False (with an error line) when the object is not a spawned copy of this pool.
    bool Despawn(SceneObject& instance);
    // Despawns every spawned copy, in the order they were spawned.
    void DespawnAll();

    bool HasTemplate(std::string_view templateName);
    bool IsSpawned(const SceneObject& instance) const;
    size_t spawnedCount() const;
    size_t freeCount(std::string_view templateName);

    void OnCreate() override;
    void OnDestroy() override;

private:
    struct Entry {
        std::string name;
        Ref<Prefab> prefab;
        Ref<SceneObject> object;
        std::vector<Ref<SceneObject>> free;
    };
    struct Instance {
        Ref<SceneObject> object;
        size_t entry;
        bool spawned;
        Vector3 scale;  // the copy's local scale as instantiated
    };
    struct Placement {
        enum class Kind { Origin, At, Parent } kind = Kind::Origin;
        Vector3 position;
        Quaternion rotation = Quaternion::identity();
        Transform* parent = nullptr;
    };
    void EnsureEntries();
    Entry* FindEntry(std::string_view name);
    size_t EntryFor(const Original& original);
    Ref<SceneObject> SpawnFrom(size_t entry, const Placement& placement);
    Ref<SceneObject> MakeCopy(Entry& entry);

    bool _entriesBuilt = false;
    bool _registered = false;
    std::vector<Entry> _entries;
    std::unordered_map<const SceneObject*, Instance> _instances;
    std::vector<Ref<SceneObject>> _spawned;  // spawn order
};

}  // namespace platform
