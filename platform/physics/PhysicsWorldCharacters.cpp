/*
 * Answers what moving a character's capsule needs to know: how far it can travel, what ground lies
 * below, and how to push it out of an overlap. All three tests go through CharacterCallback, whose
 * filter is CharacterBlockedBy, so they agree on what counts as an obstacle. The sweep and the
 * ground ray take their positions as arguments and leave the capsule where it is, while
 * CharacterPenetration moves the collision object. No Transform is written here.
 */
#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <utility>

#include "platform/core/Layers.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BulletBridge.h"

namespace platform {

using namespace detail;

// A null `collider` marks an entry that was already removed. Colliders below the character's own
// transform do not block it, so a carried part cannot stop its carrier.
bool PhysicsWorld::CharacterBlockedBy(const ColliderEntry& self, const ColliderEntry& other) const {
    if (&other == &self || !other.collider || other.trigger) return false;
    if (!LayerMask::LayersCollide(self.layer, other.layer)) return false;
    return !other.transform->IsChildOf(*self.transform);
}

Vector3 PhysicsWorld::CenterOf(const ColliderEntry& entry) const {
    return FromBt(entry.object->getWorldTransform().getOrigin());
}

// Rotation is fixed to identity because the capsule stays upright. The bounding box is updated
// explicitly since the world's own pass skips these objects, and an object outside the world has
// no box to update.
void PhysicsWorld::PlaceCharacter(ColliderEntry& self, Vector3 center) {
    self.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    if (self.added) _world->updateSingleAabb(self.object.get());
}

namespace {

// A Bullet result callback that meets only the colliders that block the character `self`.
template <class Base>
struct CharacterCallback : Base {
    template <class... Args>
    CharacterCallback(const PhysicsWorld& in, const ColliderEntry& mover, Args&&... args)
        : Base(std::forward<Args>(args)...), world(in), self(mover) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ColliderEntry* other = ColliderOf(proxy);
        return other && world.CharacterBlockedBy(self, *other);
    }
    const PhysicsWorld& world;
    const ColliderEntry& self;
};

// The first surface the swept capsule meets that faces the motion.
struct SweepCallback : CharacterCallback<btCollisionWorld::ConvexResultCallback> {
    SweepCallback(const PhysicsWorld& in, const ColliderEntry& mover, btVector3 motion)
        : CharacterCallback(in, mover), direction(motion) {}
    // Returning the unchanged closest fraction drops a hit and lets the sweep go on to farther
    // ones. `direction` must have unit length for the threshold to mean an angle: with motion (1,
    // 0, 0), a floor normal (0, 1, 0) gives 0 and is passed over, while a wall normal (-1, 0, 0)
    // gives -1 and is kept.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& hit, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace
                          ? hit.m_hitNormalLocal
                          : hit.m_hitCollisionObject->getWorldTransform().getBasis() * hit.m_hitNormalLocal;
        if (n.length2() < 1e-12f) return m_closestHitFraction;
        n.normalize();
        // A surface the motion runs along or leaves is no obstacle.
        if (n.dot(direction) > -1e-3f) return m_closestHitFraction;
        m_closestHitFraction = hit.m_hitFraction;
        normal = n;
        point = hit.m_hitPointLocal;  // world space for sweeps
        return hit.m_hitFraction;
    }
    btVector3 direction;
    btVector3 normal;
    btVector3 point;
};

// The deepest contact of the capsule where it stands, as the push out of it.
struct PenetrationCallback : CharacterCallback<btCollisionWorld::ContactResultCallback> {
    using CharacterCallback::CharacterCallback;
    btScalar addSingleResult(btManifoldPoint& contact, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const float depth = -contact.getDistance();
        if (depth <= deepest || depth < kOverlapTolerance) return 0;
        deepest = depth;
        // Bullet's normal points from B towards A, so it is flipped when the character is B. A
        // contact distance of -0.03 is a depth of 0.03 and gives a push of that length.
        const btVector3 n =
            a->getCollisionObject() == self.object.get() ? contact.m_normalWorldOnB : -contact.m_normalWorldOnB;
        push = n * depth;
        return 0;
    }
    float deepest = 0;
    btVector3 push{0, 0, 0};
};

}  // namespace

PhysicsWorld::SweepHit PhysicsWorld::SweepCharacter(ColliderEntry& self, Vector3 from, Vector3 to) {
    SweepHit result;
    const Vector3 delta = to - from;
    const float length = delta.magnitude();
    // A move this short has no usable direction, and dividing by its length below could blow up.
    if (length < 1e-7f || !self.valid) return result;
    SweepCallback callback(*this, self, ToBt(delta / length));
    const btTransform start(btQuaternion::getIdentity(), ToBt(from));
    const btTransform end(btQuaternion::getIdentity(), ToBt(to));
    _world->convexSweepTest(static_cast<const btConvexShape*>(self.shape->shape.get()), start, end, callback);
    if (callback.hasHit()) {
        result.hit = true;
        result.distance = callback.m_closestHitFraction * length;
        result.normal = FromBt(callback.normal);
        result.point = FromBt(callback.point);
    }
    return result;
}

std::optional<Vector3> PhysicsWorld::CharacterGroundBelow(ColliderEntry& self, Vector3 from, float length) {
    // Casts a thin ray and not the capsule, so the normal belongs to the surface straight below
    // `from`, not to an edge the capsule rests on.
    CharacterCallback<btCollisionWorld::ClosestRayResultCallback> callback(*this, self, ToBt(from),
                                                                           ToBt(from + Vector3::down() * length));
    callback.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    _world->rayTest(callback.m_rayFromWorld, callback.m_rayToWorld, callback);
    if (!callback.hasHit()) return std::nullopt;
    return FromBt(callback.m_hitNormalWorld).normalized();
}

// Leaves the capsule standing at `center`. The push answers only the deepest contact, so a
// character that overlaps several colliders may still overlap one after applying it.
Vector3 PhysicsWorld::CharacterPenetration(ColliderEntry& self, Vector3 center) {
    if (!self.added) return Vector3::zero();
    PlaceCharacter(self, center);
    PenetrationCallback callback(*this, self);
    _world->contactTest(self.object.get(), callback);
    return FromBt(callback.push);
}

}  // namespace platform
