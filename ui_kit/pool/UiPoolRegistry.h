#pragma once
// UiPoolRegistry: a process-wide registry of kit pools, one per object template, that spawns and
// returns copies through them. The instance is made on first use: a new scene object named
// "UiPoolRegistry" in the active scene, not kept across scene loads; the free copies of every
// pool wait, inactive, under that object.
//
// Decisions:
// - Templates are told apart by identity (the same Prefab or scene object gives the same pool).
// - When the registry dies with its scene its pools go with it (the free copies under it are
//   destroyed with it), and the next use makes a new registry with new pools. Copies that were
//   handed out and live on keep a marker without a pool (PoolComponent), so Unspawn destroys
//   them, as it destroys any object that no live kit pool made.
// - A registry placed in a scene by hand is not the instance; only GetInstance makes one.
#include <memory>
#include <unordered_map>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "ui_kit/pool/Pool.h"

class UiPoolRegistry : public platform::Behaviour {
public:
    UiPoolRegistry() = default;

    static UiPoolRegistry& GetInstance();
    // The pool of a template (a Prefab or a scene object), made on first use; other templates
    // raise std::invalid_argument.
    static Pool& GetPool(const platform::Ref<platform::Object>& objectTemplate);
    static platform::Ref<platform::SceneObject> Spawn(const platform::Ref<platform::Object>& objectTemplate);
    // Back to the pool that made it, or destroyed when no live kit pool did. Nothing for a missing
    // or destroyed object.
    static void Unspawn(const platform::Ref<platform::SceneObject>& object);

    void OnDestroy() override;

private:
    static inline platform::Ref<UiPoolRegistry> _instance;
    std::unordered_map<platform::Ref<platform::Object>, std::unique_ptr<Pool>> _pools;
};
