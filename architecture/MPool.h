#pragma once
// MPool: the manager through which the game spawns copies of object templates and returns them. It
// holds two pools set in the scene: the main pool (`_spawnPool`, gameplay objects, effects, food),
// which every Spawn and Despawn uses, and the GUI pool (`_guiPool`), which it only hands out.
//
// Spawn forms (each returns the copy's transform): the template as a template asset or a scene object
// (Original), or as a transform (its scene object); placed by default (the pool's own placement: the
// world origin, no rotation), at a world position and rotation, at those under a parent, under a parent
// (scene-object and template forms), or as by default and then given the parent, the local position
// and the local rotation, in this order, so that the local values are the arguments whatever the
// parent's placement. Despawn first moves the instance under the main pool's object (keeping its world
// placement), then despawns it there.
//
// Initialisation reports each missing pool with "SpawnPool not stated!" and "Initialization failed!"
// (the GUI pool's check first; both checks run) and withdraws the registration.
// Decisions: spawns and despawns check their inputs instead of failing: with the main pool missing
// they log "SpawnPool not stated!" and spawn or despawn nothing (a spawn returns null); a missing
// template logs "Couldn't spawn: the template is missing" and a missing instance "Couldn't despawn:
// the object is missing". An unknown template or an instance the pool did not spawn is the pool's
// to report.
#include "architecture/Manager.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/Transform.h"
#include "platform/pool/SpawnPool.h"

class MPool : public Manager<MPool> {
public:
    platform::SpawnPool* SpawnPool() const { return _spawnPool.get(); }
    platform::SpawnPool* GUIPool() const { return _guiPool.get(); }

    platform::Transform* Spawn(const platform::Original& prefab);
    platform::Transform* Spawn(const platform::Original& prefab, const platform::Vector3& position,
                               const platform::Quaternion& rotation);
    platform::Transform* Spawn(const platform::Original& prefab, const platform::Vector3& position,
                               const platform::Quaternion& rotation, platform::Transform* parent);
    platform::Transform* Spawn(const platform::Original& prefab, platform::Transform* parent);
    platform::Transform* Spawn(const platform::Original& prefab, platform::Transform* parent,
                               const platform::Vector3& localPosition, const platform::Quaternion& localRotation);
    platform::Transform* Spawn(platform::Transform& prefab);
    platform::Transform* Spawn(platform::Transform& prefab, const platform::Vector3& position,
                               const platform::Quaternion& rotation);
    platform::Transform* Spawn(platform::Transform& prefab, const platform::Vector3& position,
                               const platform::Quaternion& rotation, platform::Transform* parent);
    platform::Transform* Spawn(platform::Transform& prefab, platform::Transform* parent,
                               const platform::Vector3& localPosition, const platform::Quaternion& localRotation);

    void Despawn(platform::SceneObject* instance);
    void Despawn(platform::Component* instance);
    void DespawnAllSpawnPool();

    platform::Ref<platform::SpawnPool> _spawnPool;
    platform::Ref<platform::SpawnPool> _guiPool;

protected:
    platform::Task<> ManagerInitialization() override;

private:
    // The main pool, or null after logging that it is missing.
    platform::SpawnPool* MainPool() const;
    static bool HasTemplate(const platform::Original& prefab);
};
