/*
 * Spawns copies through the main pool and returns them to it. The Transform overloads wrap their
 * template in an Original and call the matching Original overload, where the pool and the template
 * are checked. Failures are logged and come back as null instead of being thrown. The GUI pool is
 * checked at initialisation but takes no part in spawning or despawning.
 */
#include "architecture/MPool.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

using namespace platform;

namespace {

// An empty reference from the pool becomes null, so callers test one value for a refused spawn and
// for a failed check.
Transform* TransformOf(const Ref<SceneObject>& object) {
    return object ? &object->transform() : nullptr;
}

Original OriginalOf(Transform& prefab) {
    return Original(*prefab.ownerOrNull());
}

}  // namespace

Task<> MPool::ManagerInitialization() {
    co_await Manager::ManagerInitialization();
    if (!_guiPool) {
        Log::Error("SpawnPool not stated!");
        Log::Error("Initialization failed!");
        // Doesn't end this coroutine, which still runs to normal completion; the skip flag set by
        // the abort is what keeps that completion from registering the manager. With both pools
        // missing, four error lines are written and the abort runs twice.
        AbortRegistration();
    }
    if (!_spawnPool) {
        Log::Error("SpawnPool not stated!");
        Log::Error("Initialization failed!");
        AbortRegistration();
    }
}

platform::SpawnPool* MPool::MainPool() const {
    if (_spawnPool) return _spawnPool.get();
    Log::Error("SpawnPool not stated!");
    return nullptr;
}

bool MPool::HasTemplate(const Original& prefab) {
    // One live source is enough, either the asset or the scene object. A reference that is set but
    // whose object has been destroyed counts as missing.
    const bool present = (prefab.prefab && prefab.prefab->IsAlive()) || (prefab.object && prefab.object->IsAlive());
    if (!present) Log::Error("Couldn't spawn: the template is missing");
    return present;
}

Transform* MPool::Spawn(const Original& prefab) {
    platform::SpawnPool* pool = MainPool();
    // The pool is tested first and short-circuits the template check, so a failed check logs one
    // line, not two.
    if (!pool || !HasTemplate(prefab)) return nullptr;
    return TransformOf(pool->Spawn(prefab));
}

Transform* MPool::Spawn(const Original& prefab, const Vector3& position, const Quaternion& rotation) {
    platform::SpawnPool* pool = MainPool();
    if (!pool || !HasTemplate(prefab)) return nullptr;
    return TransformOf(pool->Spawn(prefab, position, rotation));
}

Transform* MPool::Spawn(const Original& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    platform::SpawnPool* pool = MainPool();
    if (!pool || !HasTemplate(prefab)) return nullptr;
    return TransformOf(pool->Spawn(prefab, position, rotation, parent));
}

Transform* MPool::Spawn(const Original& prefab, Transform* parent) {
    platform::SpawnPool* pool = MainPool();
    if (!pool || !HasTemplate(prefab)) return nullptr;
    return TransformOf(pool->Spawn(prefab, parent));
}

Transform* MPool::Spawn(const Original& prefab, Transform* parent, const Vector3& localPosition,
                        const Quaternion& localRotation) {
    Transform* spawned = Spawn(prefab);
    if (!spawned) return nullptr;
    spawned->SetParent(parent);
    // SetParent keeps the world placement and so changes the local values; setting them earlier
    // would lose them. With an unrotated, unscaled parent at x = 10, a copy at the origin gets
    // local x = -10, and a localPosition of x = 2 then puts it at world x = 12.
    spawned->SetLocalPosition(localPosition);
    spawned->SetLocalRotation(localRotation);
    return spawned;
}

Transform* MPool::Spawn(Transform& prefab) {
    return Spawn(OriginalOf(prefab));
}

Transform* MPool::Spawn(Transform& prefab, const Vector3& position, const Quaternion& rotation) {
    return Spawn(OriginalOf(prefab), position, rotation);
}

Transform* MPool::Spawn(Transform& prefab, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    return Spawn(OriginalOf(prefab), position, rotation, parent);
}

Transform* MPool::Spawn(Transform& prefab, Transform* parent, const Vector3& localPosition,
                        const Quaternion& localRotation) {
    return Spawn(OriginalOf(prefab), parent, localPosition, localRotation);
}

void MPool::Despawn(SceneObject* instance) {
    if (!instance || !instance->IsAlive()) {
        Log::Error("Couldn't despawn: the object is missing");
        return;
    }
    platform::SpawnPool* pool = MainPool();
    if (!pool) return;
    // Happens before the pool has looked at the instance, so even one the pool did not spawn has
    // already been moved when the pool reports it.
    instance->transform().SetParent(&pool->transform());
    pool->Despawn(*instance);
}

void MPool::Despawn(Component* instance) {
    // A null or destroyed component is turned into null, which leaves the error line to the other
    // overload.
    Despawn(instance && instance->IsAlive() ? instance->ownerOrNull() : nullptr);
}

void MPool::DespawnAllSpawnPool() {
    if (platform::SpawnPool* pool = MainPool()) pool->DespawnAll();
}
