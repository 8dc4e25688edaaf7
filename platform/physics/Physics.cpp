/*
 * Gives scripts a static front to the physics world and keeps the settings that must exist without
 * one. Queries look up the world through TryCurrent(), turn the trigger option into a plain bool
 * and pass the rest on unchanged; asking never creates a world. The settings live in file-level
 * variables that ResetPhysicsSettings() restores at engine shutdown.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"

namespace platform {

namespace {
constexpr Vector3 kDefaultGravity{0.0f, -9.81f, 0.0f};
Vector3 g_gravity = kDefaultGravity;
bool g_queriesHitTriggers = true;

// An explicit Collide or Ignore overrides the global setting; only UseGlobal reads
// g_queriesHitTriggers.
bool HitsTriggers(QueryTriggerInteraction triggers) {
    return triggers == QueryTriggerInteraction::Collide ||
           (triggers == QueryTriggerInteraction::UseGlobal && g_queriesHitTriggers);
}
}  // namespace

namespace detail {
void ResetPhysicsSettings() {
    g_gravity = kDefaultGravity;
    g_queriesHitTriggers = true;
}
}  // namespace detail

Vector3 Physics::gravity() {
    return g_gravity;
}
// Only stores the value. A running world compares it with its own copy in PhysicsWorld::Step() and
// passes a change on to Bullet there.
void Physics::SetGravity(Vector3 value) {
    g_gravity = value;
}
bool Physics::queriesHitTriggers() {
    return g_queriesHitTriggers;
}
void Physics::SetQueriesHitTriggers(bool value) {
    g_queriesHitTriggers = value;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, unsigned layerMask,
                      QueryTriggerInteraction triggers) {
    // Without a world there are no colliders to meet, so a null pointer counts as a miss.
    PhysicsWorld* world = PhysicsWorld::TryCurrent();
    return world && world->Raycast(origin, direction, maxDistance, layerMask, HitsTriggers(triggers), &hit);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, unsigned layerMask,
                      QueryTriggerInteraction triggers) {
    PhysicsWorld* world = PhysicsWorld::TryCurrent();
    return world && world->Raycast(origin, direction, maxDistance, layerMask, HitsTriggers(triggers), nullptr);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, unsigned layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, unsigned layerMask,
                                            QueryTriggerInteraction triggers) {
    PhysicsWorld* world = PhysicsWorld::TryCurrent();
    if (!world) return {};
    return world->RaycastAll(origin, direction, maxDistance, layerMask, HitsTriggers(triggers));
}

std::vector<Ref<Collider>> Physics::OverlapSphere(Vector3 position, float radius, unsigned layerMask,
                                                  QueryTriggerInteraction triggers) {
    PhysicsWorld* world = PhysicsWorld::TryCurrent();
    if (!world) return {};
    return world->OverlapSphere(position, radius, layerMask, HitsTriggers(triggers));
}

}  // namespace platform
