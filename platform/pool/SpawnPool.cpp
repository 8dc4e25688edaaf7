/*
 * Hands out copies of templates and takes them back for reuse, and keeps the registry that finds
 * pools by name. Each template has an entry with a list of free copies; _instances maps a copy's
 * address to its entry, spawned flag and original scale, and _spawned lists the copies in use.
 * Every Spawn overload finds an entry and ends in SpawnFrom, which reuses or makes a copy; Despawn
 * puts it back on the free list of the entry it came from.
 */
#include "platform/pool/SpawnPool.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/pool/IPoolable.h"
#include "platform/pool/PoolManager.h"

namespace platform {

// ---- registry ----

SpawnPool* PoolRegistry::TryGet(std::string_view name) const {
    // The map's transparent std::less<> lets a string_view be looked up without building a string.
    auto it = _pools.find(name);
    return it == _pools.end() ? nullptr : it->second;
}

std::vector<std::string> PoolRegistry::Names() const {
    std::vector<std::string> names;
    for (auto& [name, pool] : _pools) names.push_back(name);
    return names;
}

// emplace never overwrites, so the first pool to take a name keeps it and a later one gets false.
bool PoolRegistry::Add(const std::string& name, SpawnPool& pool) {
    return _pools.emplace(name, &pool).second;
}

void PoolRegistry::Remove(const std::string& name, const SpawnPool& pool) {
    auto it = _pools.find(name);
    // The pointer is compared as well as the name, so a pool cannot remove another pool that holds
    // the same name.
    if (it != _pools.end() && it->second == &pool) _pools.erase(it);
}

PoolRegistry& PoolManager::Pools() {
    static PoolRegistry registry;
    return registry;
}

// ---- notifications ----

void NotifySpawn(SceneObject& root) {
    for (IPoolable* p : root.GetComponentsInChildren<IPoolable>(true)) p->OnSpawn();
}

void NotifyUnspawn(SceneObject& root) {
    for (IPoolable* p : root.GetComponentsInChildren<IPoolable>(true)) p->OnUnspawn();
}

// ---- pool ----

std::string SpawnPool::registeredName() const {
    return poolName.empty() ? objectName() : poolName;
}

void SpawnPool::OnCreate() {
    EnsureEntries();
    std::string name = registeredName();
    _registered = PoolManager::Pools().Add(name, *this);
    if (!_registered) Log::Error("A pool named '" + name + "' is already registered; this one is not.");
}

void SpawnPool::OnDestroy() {
    if (_registered) PoolManager::Pools().Remove(registeredName(), *this);
    _registered = false;
}

// Runs its loop once, on the first call from OnCreate or from a look-up, so templates added to the
// list afterwards get no entry here. Empty slots are skipped.
void SpawnPool::EnsureEntries() {
    if (_entriesBuilt) return;
    _entriesBuilt = true;
    for (auto& prefab : templates) {
        if (!prefab) continue;
        if (FindEntry(prefab->name())) {
            Log::Error("SpawnPool '" + registeredName() + "': two templates are named '" + prefab->name() +
                       "'; the second one is ignored.");
            continue;
        }
        _entries.push_back({prefab->name(), prefab, {}, {}});
    }
}

SpawnPool::Entry* SpawnPool::FindEntry(std::string_view name) {
    for (auto& e : _entries)
        if (e.name == name) return &e;
    return nullptr;
}

// Matches by identity, not by name, and returns an index because a push_back may move the entries
// in memory. Entries are only ever appended, so an index stays good.
size_t SpawnPool::EntryFor(const Original& original) {
    EnsureEntries();
    if (!original.prefab && !original.object)
        throw MissingObjectError("The template to spawn is missing or has been destroyed.");
    for (size_t i = 0; i < _entries.size(); ++i)
        if ((original.prefab && _entries[i].prefab.get() == original.prefab) ||
            (original.object && _entries[i].object.get() == original.object))
            return i;
    // An unlisted template joins the pool on first use. If its name is already taken, FindEntry
    // goes on returning the earlier entry, and the new one is reached only through its Original.
    Entry entry;
    if (original.prefab) {
        entry.prefab = Ref<Prefab>(const_cast<Prefab*>(original.prefab));
        entry.name = original.prefab->name();
    } else {
        // Original points to const objects, while the Ref kept in the entry needs a non-const one.
        entry.object = Ref<SceneObject>(const_cast<SceneObject*>(original.object));
        entry.name = original.object->name();
    }
    _entries.push_back(std::move(entry));
    return _entries.size() - 1;
}

Ref<SceneObject> SpawnPool::MakeCopy(Entry& entry) {
    Ref<SceneObject> copy = entry.prefab ? Instantiate(entry.prefab) : Instantiate(entry.object);
    // A template saved inactive gives an inactive copy: it is enabled once here too, so that its
    // first use is a re-enable like any other.
    if (!copy->activeSelf()) copy->SetActive(true);
    // New copies leave here inactive, just like free ones, so SpawnFrom can place either kind
    // before switching it on.
    copy->SetActive(false);
    copy->transform().SetParent(&transform(), false);
    return copy;
}

// Takes the copy despawned last: with A and then B on the free list, B goes out first. A new copy
// is made only when no live free one is left.
Ref<SceneObject> SpawnPool::SpawnFrom(size_t index, const Placement& placement) {
    ThrowIfDestroyed();
    Ref<SceneObject> instance;
    while (!_entries[index].free.empty() && !instance) {
        instance = std::move(_entries[index].free.back());
        _entries[index].free.pop_back();
        if (!instance) {
            _instances.erase(instance.get());
            instance = none;
        }
    }
    if (!instance) {
        instance = MakeCopy(_entries[index]);
        _instances[instance.get()] = {instance, index, false, instance->transform().localScale()};
    }
    Transform& t = instance->transform();
    // Undoes scaling done during an earlier use: a copy made at scale 2 and grown to 3 goes out at
    // 2 again.
    t.SetLocalScale(_instances[instance.get()].scale);
    // Origin and At set the position with SetPositionAndRotation, while Parent sets local values
    // and so sits exactly on its parent. A null parent means the pool's own transform.
    switch (placement.kind) {
        case Placement::Kind::Origin:
            t.SetParent(&transform(), false);
            t.SetPositionAndRotation(Vector3::zero(), Quaternion::identity());
            break;
        case Placement::Kind::At:
            t.SetParent(placement.parent ? placement.parent : &transform(), false);
            t.SetPositionAndRotation(placement.position, placement.rotation);
            break;
        case Placement::Kind::Parent:
            t.SetParent(placement.parent ? placement.parent : &transform(), false);
            t.SetLocalPosition(Vector3::zero());
            t.SetLocalRotation(Quaternion::identity());
            break;
    }
    // Recorded before activation, so code that runs when the object becomes active already sees it
    // as spawned and may despawn it.
    _instances[instance.get()].spawned = true;
    _spawned.push_back(instance);
    instance->SetActive(true);
    return instance;
}

Ref<SceneObject> SpawnPool::Spawn(std::string_view templateName) {
    return Spawn(templateName, Vector3::zero(), Quaternion::identity(), nullptr);
}

Ref<SceneObject> SpawnPool::Spawn(std::string_view templateName, const Vector3& position, const Quaternion& rotation) {
    return Spawn(templateName, position, rotation, nullptr);
}

Ref<SceneObject> SpawnPool::Spawn(std::string_view templateName, const Vector3& position, const Quaternion& rotation,
                                  Transform* parent) {
    EnsureEntries();
    Entry* entry = FindEntry(templateName);
    // An unknown name gives an empty Ref without a log entry, unlike an unknown Original, which
    // gets an entry of its own.
    if (!entry) return {};
    // The distance from the start of the vector is the entry's index, which is what SpawnFrom
    // takes.
    return SpawnFrom(static_cast<size_t>(entry - _entries.data()), {Placement::Kind::At, position, rotation, parent});
}

Ref<SceneObject> SpawnPool::Spawn(std::string_view templateName, Transform* parent) {
    EnsureEntries();
    Entry* entry = FindEntry(templateName);
    if (!entry) return {};
    return SpawnFrom(static_cast<size_t>(entry - _entries.data()),
                     {Placement::Kind::Parent, {}, Quaternion::identity(), parent});
}

Ref<SceneObject> SpawnPool::Spawn(const Original& original) {
    return SpawnFrom(EntryFor(original), {});
}

Ref<SceneObject> SpawnPool::Spawn(const Original& original, const Vector3& position, const Quaternion& rotation) {
    return SpawnFrom(EntryFor(original), {Placement::Kind::At, position, rotation, nullptr});
}

Ref<SceneObject> SpawnPool::Spawn(const Original& original, const Vector3& position, const Quaternion& rotation,
                                  Transform* parent) {
    return SpawnFrom(EntryFor(original), {Placement::Kind::At, position, rotation, parent});
}

Ref<SceneObject> SpawnPool::Spawn(const Original& original, Transform* parent) {
    return SpawnFrom(EntryFor(original), {Placement::Kind::Parent, {}, Quaternion::identity(), parent});
}

// Returns true only for a live copy of this pool that is currently spawned. The other cases log an
// error and return false, so a second Despawn cannot put the same copy on the free list twice.
bool SpawnPool::Despawn(SceneObject& instance) {
    ThrowIfDestroyed();
    auto it = _instances.find(&instance);
    if (it == _instances.end()) {
        Log::Error("SpawnPool '" + registeredName() + "': '" + instance.name() +
                   "' was not spawned by this pool; nothing was despawned.");
        return false;
    }
    if (!instance.IsAlive()) {
        std::erase(_spawned, it->second.object);
        _instances.erase(it);
        Log::Error("SpawnPool '" + registeredName() + "': '" + instance.name() +
                   "' has been destroyed; nothing was despawned.");
        return false;
    }
    if (!it->second.spawned) {
        Log::Error("SpawnPool '" + registeredName() + "': '" + instance.name() +
                   "' is already despawned; nothing was despawned.");
        return false;
    }
    Ref<SceneObject> keep = it->second.object;
    // Cleared before SetActive, so a nested Despawn of this object during its deactivation is
    // refused as already despawned.
    it->second.spawned = false;
    std::erase(_spawned, keep);
    instance.SetActive(false);
    instance.transform().SetParent(&transform(), true);
    // Comes last, so a Spawn made while the object is being deactivated cannot be given this
    // half-returned copy.
    _entries[it->second.entry].free.push_back(keep);
    return true;
}

void SpawnPool::DespawnAll() {
    // Works on a copy of the list because Despawn erases from _spawned, which would upset a loop
    // over it.
    auto spawned = _spawned;
    for (auto& instance : spawned) {
        if (instance) {
            Despawn(*instance);
        } else {
            std::erase(_spawned, instance);
            _instances.erase(instance.get());
        }
    }
}

bool SpawnPool::HasTemplate(std::string_view templateName) {
    EnsureEntries();
    return FindEntry(templateName) != nullptr;
}

bool SpawnPool::IsSpawned(const SceneObject& instance) const {
    auto it = _instances.find(&instance);
    // A destroyed object can still have its record with the flag set, hence the extra IsAlive
    // test.
    return it != _instances.end() && it->second.spawned && instance.IsAlive();
}

size_t SpawnPool::spawnedCount() const {
    // Destroyed instances stay listed until a despawn call drops them, so only live ones are
    // counted: three spawned and one destroyed elsewhere give 2.
    return static_cast<size_t>(std::count_if(_spawned.begin(), _spawned.end(), [](auto& s) { return bool(s); }));
}

size_t SpawnPool::freeCount(std::string_view templateName) {
    EnsureEntries();
    Entry* entry = FindEntry(templateName);
    if (!entry) return 0;
    // Dead references stay on the free list until SpawnFrom pops them, so they are left out of the
    // count.
    return static_cast<size_t>(std::count_if(entry->free.begin(), entry->free.end(), [](auto& s) { return bool(s); }));
}

}  // namespace platform
