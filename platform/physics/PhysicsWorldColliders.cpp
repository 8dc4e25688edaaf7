/*
 * Mirrors each collider as a Bullet collision object and keeps it in step with its transform,
 * scale, layer, trigger flag and body. Changes are found by comparing stored serials and versions
 * with the current ones, so an untouched collider costs little. SyncTransforms drives the whole:
 * pending moves are written first, then colliders are placed and attached, then dirty bodies are
 * rebuilt from the placed colliders. A new shape, trigger flag or body takes the object out of the
 * world and puts it back, because AddToWorld is where its shape and flags are set.
 */
#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/physics/BulletBridge.h"

namespace platform {

using namespace detail;

namespace {
// A point this close to a solid's surface counts as inside it.
constexpr float kSurfaceTolerance = 1e-5f;
}  // namespace

void PhysicsWorld::AddCollider(Collider& collider) {
    auto entry = std::make_unique<ColliderEntry>();
    entry->collider = &collider;
    entry->transform = &collider.transform();
    entry->order = collider.creationOrder();
    entry->object = std::make_unique<btCollisionObject>();
    entry->object->setUserIndex(detail::kColliderEntry);
    // The raw pointers kept here and in `_entry` stay good while `_colliders` grows, because the
    // vector moves the unique_ptr and not the entry itself.
    entry->object->setUserPointer(entry.get());
    entry->layer = collider.ownerOrNull()->layer();
    entry->trigger = collider.isTrigger();
    entry->serial = entry->transform->writeSerial() - 1;  // read it on the first sync
    collider._entry = entry.get();
    ColliderEntry& added = *entry;
    _colliders.push_back(std::move(entry));
    SyncCollider(added);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    ColliderEntry* entry = collider._entry;
    if (!entry) return;
    collider._entry = nullptr;
    RemoveFromWorld(*entry);
    // Comes after RemoveFromWorld, or AttachToBody would find the entry still added and insert it
    // again.
    AttachToBody(*entry, nullptr);
    entry->collider = nullptr;
    Purge(entry);
    auto it = std::find_if(_colliders.begin(), _colliders.end(), [&](auto& e) { return e.get() == entry; });
    if (it == _colliders.end()) return;
    // While `_reporting` is above zero the entry is parked instead of destroyed, so pointers to it
    // stay usable; its null `collider` tells the filters to skip it.
    if (_reporting > 0) _removed.push_back(std::move(*it));
    _colliders.erase(it);
}

void PhysicsWorld::TriggerFlagChanged(Collider& collider) {
    ColliderEntry* entry = collider._entry;
    if (!entry) return;
    entry->trigger = collider.isTrigger();
    // Triggers are left out of a body's compound, so the change adds or drops a part.
    if (entry->body) entry->body->dirty = true;
    if (entry->added) {
        RemoveFromWorld(*entry);
        AddToWorld(*entry);
    }
}

void PhysicsWorld::PlaceEntry(ColliderEntry& entry) {
    const Transform& t = *entry.transform;
    btTransform pose;
    if (entry.kind == ColliderShape::Kind::Mesh) {
        pose = btTransform(ToBt(t.rotation()), ToBt(t.position()));
    } else {
        const Quaternion rotation = entry.upright ? Quaternion::identity() : t.rotation();
        pose = btTransform(ToBt(rotation), ToBt(t.TransformPoint(entry.center)));
    }
    entry.object->setWorldTransform(pose);
    if (entry.added) _world->updateSingleAabb(entry.object.get());
}

void PhysicsWorld::AddToWorld(ColliderEntry& entry) {
    if (entry.added || !entry.valid) return;
    btCollisionObject& object = *entry.object;
    object.setCollisionShape(entry.shape->shape.get());
    // A collider on a body, or an upright one, is expected to move and so is kinematic; the rest
    // are static. AttachToBody re-inserts an entry so that this choice is made again.
    int flags =
        (entry.body || entry.upright) ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (entry.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    // Placement is updated by hand (updateSingleAabb), so the world's own pass skips these objects.
    object.forceActivationState(ISLAND_SLEEPING);
    _world->addCollisionObject(&object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    entry.added = true;
}

void PhysicsWorld::RemoveFromWorld(ColliderEntry& entry) {
    if (!entry.added) return;
    _world->removeCollisionObject(entry.object.get());
    entry.added = false;
}

void PhysicsWorld::SyncCollider(ColliderEntry& entry) {
    Collider& collider = *entry.collider;
    const Transform& t = *entry.transform;
    const int layer = collider.ownerOrNull()->layer();
    const bool relayered = layer != entry.layer;
    entry.layer = layer;
    if (entry.trigger != collider.isTrigger()) TriggerFlagChanged(collider);  // written by a loader
    const bool moved = t.writeSerial() != entry.serial;
    const bool reshaped = entry.shapeVersion != collider._shapeVersion;
    // Bodies have come or gone since the last full pass, so even a collider that did not move may
    // have a different owner.
    const bool resolve = _attachedVersion != _bodiesVersion;
    if (moved || reshaped || resolve) {
        entry.serial = t.writeSerial();
        if (moved || reshaped) {
            const Vector3 scale = Abs(t.lossyScale());
            if (reshaped || scale.x != entry.scale.x || scale.y != entry.scale.y || scale.z != entry.scale.z ||
                !entry.shape) {
                entry.scale = scale;
                const bool wasAdded = entry.added;
                RemoveFromWorld(entry);
                BuildShape(entry);
                if (entry.body) entry.body->dirty = true;
                if (wasAdded || entry.valid) {
                    PlaceEntry(entry);
                    AddToWorld(entry);
                }
            } else {
                PlaceEntry(entry);
            }
        }
        BodyEntry* body = _bodies.empty() || entry.upright ? nullptr : FindBodyFor(collider);
        AttachToBody(entry, body);
        // The compound stores the collider's offset from the body, which the move may have
        // changed.
        if (entry.body && moved) entry.body->dirty = true;
        if (!entry.added && entry.valid) {
            PlaceEntry(entry);
            AddToWorld(entry);
        }
    } else if (relayered && entry.added) {
        Refresh(entry.object.get());
    }
}

void PhysicsWorld::SyncTransforms() {
    for (auto& body : _bodies) {
        if (!body->movePosition) continue;
        Transform& t = body->rigidbody->transform();
        // Writing the transform ahead of the collider loop lets the body's colliders be placed for
        // the new position in the same pass.
        t.SetPosition(*body->movePosition);
        body->movePosition.reset();
        const btTransform pose = ObjectPose(t) * body->principal;
        body->rigid->setWorldTransform(pose);
        // Bullet derives a kinematic body's velocity from the gap between its interpolation and
        // world transforms, so that gap is kept. A dynamic body is teleported, and setting both
        // leaves no gap.
        if (!body->kinematic) body->rigid->setInterpolationWorldTransform(pose);
        body->serial = t.writeSerial();
    }
    for (size_t i = 0; i < _colliders.size(); ++i) {
        ColliderEntry& entry = *_colliders[i];
        if (entry.collider) SyncCollider(entry);
    }
    // Set only after the whole loop, or colliders late in the list would not look for their new
    // body.
    _attachedVersion = _bodiesVersion;
    for (auto& body : _bodies) {
        Rigidbody& rb = *body->rigidbody;
        const int layer = rb.ownerOrNull()->layer();
        if (layer != body->layer) {
            body->layer = layer;
            Refresh(body->rigid.get());
        }
        // RebuildBody also sets the pose and serial, so the check below then finds nothing left to
        // do.
        if (body->dirty) RebuildBody(*body);
        const Transform& t = rb.transform();
        if (t.writeSerial() != body->serial) {
            const btTransform pose = ObjectPose(t) * body->principal;
            body->rigid->setWorldTransform(pose);
            if (!body->kinematic) body->rigid->setInterpolationWorldTransform(pose);
            body->serial = t.writeSerial();
            _world->updateSingleAabb(body->rigid.get());
        }
    }
}

Bounds PhysicsWorld::BoundsOf(ColliderEntry& entry) {
    // Syncs this one entry so that its bounds are current between full passes. An entry that is
    // still not in the world gives default Bounds.
    SyncCollider(entry);
    if (!entry.added) return Bounds();
    btVector3 lo, hi;
    entry.shape->shape->getAabb(entry.object->getWorldTransform(), lo, hi);
    Bounds bounds;
    bounds.SetMinMax(FromBt(lo), FromBt(hi));
    return bounds;
}

bool PhysicsWorld::Contains(const ColliderEntry& entry, Vector3 point) const {
    if (!entry.valid) return false;
    const btTransform& pose = entry.object->getWorldTransform();
    const btVector3 local = pose.invXform(ToBt(point));
    switch (entry.kind) {
        case ColliderShape::Kind::Box: {
            const Vector3 h = entry.halfExtents;
            return std::fabs(local.x()) <= h.x + kSurfaceTolerance && std::fabs(local.y()) <= h.y + kSurfaceTolerance &&
                   std::fabs(local.z()) <= h.z + kSurfaceTolerance;
        }
        case ColliderShape::Kind::Sphere:
            return local.length() <= entry.radius + kSurfaceTolerance;
        case ColliderShape::Kind::Capsule: {
            btVector3 onAxis(0, 0, 0);
            // Finds the nearest point on the capsule's inner segment. With half segment 0.5 and
            // radius 0.5 along y, the point (0.3, 0.8, 0) clamps to (0, 0.5, 0) and lies about
            // 0.42 away, so it is inside.
            onAxis[entry.axis] = std::clamp(local[entry.axis], -entry.halfSegment, entry.halfSegment);
            return (local - onAxis).length() <= entry.radius + kSurfaceTolerance;
        }
        case ColliderShape::Kind::Mesh: {
            if (entry.concave) return false;
            btGjkEpaSolver2::sResults results;
            const auto* convex = static_cast<const btConvexShape*>(entry.shape->shape.get());
            // Takes the world-space point, not `local`, as the solver applies `pose` itself. The
            // distance is negative inside the hull.
            return btGjkEpaSolver2::SignedDistance(ToBt(point), 0, convex, pose, results) <= kSurfaceTolerance;
        }
    }
    return false;
}

}  // namespace platform
