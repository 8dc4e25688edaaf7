#pragma once
// Conversions between the engine's math types and Bullet's, and the lookups from a Bullet collision
// object to the world's entry for it; private to the physics module.
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "platform/physics/PhysicsWorld.h"

namespace platform::detail {

// Contacts shallower than this count as touching, not overlapping (float noise of exact contact).
constexpr float kOverlapTolerance = 1e-4f;

inline btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

inline bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// The entry a collision object stands for, by its kind tag; null for any other object.
inline ColliderEntry* ColliderOf(const btCollisionObject* object) {
    if (!object || object->getUserIndex() != kColliderEntry) return nullptr;
    return static_cast<ColliderEntry*>(object->getUserPointer());
}
inline BodyEntry* BodyOf(const btCollisionObject* object) {
    if (!object || object->getUserIndex() != kBodyEntry) return nullptr;
    return static_cast<BodyEntry*>(object->getUserPointer());
}
inline ColliderEntry* ColliderOf(const btBroadphaseProxy* proxy) {
    return ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

}  // namespace platform::detail
