/*
 * Gives each Rigidbody a Bullet body whose shape is a compound of the solid colliders attached to
 * it. The Bullet body's origin sits at the centre of mass, so object poses are multiplied by
 * `principal` on the way in and by its inverse on the way out. Attaching or detaching a collider
 * just marks the body dirty; RebuildBody later gathers the parts, remakes the compound and
 * reapplies the settings. `_bodiesVersion` rises with each added or removed body, which tells
 * colliders to look for their body again.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BulletBridge.h"

namespace platform {

using namespace detail;

namespace {

// Bullet's damping is the fraction of velocity lost per second; drag here removes
// v * drag * dt / (1 + drag * dt) per fixed step.
float DampingFor(float drag) {
    // Bullet multiplies velocity by pow(1 - damping, dt) each step, so the exponent -1/dt cancels
    // out there. With drag 1 and dt 0.02 the damping is 1 - 1.02^-50, about 0.63, and one step
    // leaves 1/1.02 of the velocity. The floor on dt keeps the division finite.
    const float dt = std::max(Time::fixedDeltaTime(), 1e-4f);
    return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

}  // namespace

btTransform PhysicsWorld::ObjectPose(const Transform& transform) const {
    return btTransform(ToBt(transform.rotation()), ToBt(transform.position()));
}

// Climbs from the collider's own transform towards the root, so the nearest Rigidbody wins. One
// without an entry is passed over and the climb goes on. Null means the collider belongs to no
// body.
BodyEntry* PhysicsWorld::FindBodyFor(const Collider& collider) const {
    for (const Transform* t = &collider.transform(); t; t = t->parent()) {
        for (const auto& component : t->ownerOrNull()->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(component.get()); rb && rb->_entry) return rb->_entry;
    }
    return nullptr;
}

// Keeps both sides of the link in step: `entry.body` names a body while that body's list holds the
// entry. Old and new body are both marked dirty, since one compound loses a part and the other
// gains it.
void PhysicsWorld::AttachToBody(ColliderEntry& entry, BodyEntry* body) {
    if (entry.body == body) return;
    if (entry.body) {
        std::erase(entry.body->colliders, &entry);
        entry.body->dirty = true;
    }
    entry.body = body;
    if (body) {
        body->colliders.push_back(&entry);
        body->dirty = true;
    }
    if (entry.added) {  // static and kinematic objects pair differently
        RemoveFromWorld(entry);
        AddToWorld(entry);
    }
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
    auto body = std::make_unique<BodyEntry>();
    body->rigidbody = &rb;
    body->empty = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, body->empty.get(), btVector3(1, 1, 1));
    body->rigid = std::make_unique<btRigidBody>(info);
    body->rigid->setUserIndex(detail::kBodyEntry);
    body->rigid->setUserPointer(body.get());
    body->rigid->forceActivationState(DISABLE_DEACTIVATION);
    const Transform& t = rb.transform();
    body->rigid->setWorldTransform(ObjectPose(t));
    body->rigid->setInterpolationWorldTransform(ObjectPose(t));
    body->serial = t.writeSerial();
    body->layer = rb.ownerOrNull()->layer();
    body->kinematic = rb.isKinematic();
    body->rigid->setLinearVelocity(ToBt(rb._velocity));
    body->rigid->setAngularVelocity(ToBt(rb._angularVelocity));
    rb._entry = body.get();
    // Must precede addRigidBody, which reads the static, kinematic and gravity flags when it files
    // the body.
    ApplyBodySettings(*body);
    _world->addRigidBody(body->rigid.get());
    _bodies.push_back(std::move(body));
    ++_bodiesVersion;
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    BodyEntry* body = rb._entry;
    if (!body) return;
    rb._velocity = FromBt(body->rigid->getLinearVelocity());
    rb._angularVelocity = FromBt(body->rigid->getAngularVelocity());
    rb._entry = nullptr;
    _world->removeRigidBody(body->rigid.get());
    // Iterates over a copy because AttachToBody erases from `body->colliders`. The entries must
    // let go before the body is destroyed below, or they would keep a dangling pointer.
    for (ColliderEntry* entry : std::vector<ColliderEntry*>(body->colliders)) AttachToBody(*entry, nullptr);
    std::erase_if(_bodies, [&](auto& b) { return b.get() == body; });
    ++_bodiesVersion;
}

btRigidBody* PhysicsWorld::RigidOf(const Rigidbody& rb) const {
    return rb._entry ? rb._entry->rigid.get() : nullptr;
}

void PhysicsWorld::BodySettingsChanged(Rigidbody& rb) {
    BodyEntry* body = rb._entry;
    if (!body) return;
    // Bullet sorts a body into its lists and filter groups on insertion, so the body is taken out
    // while its flags and mass change.
    _world->removeRigidBody(body->rigid.get());
    if (body->kinematic != rb.isKinematic()) {
        body->kinematic = rb.isKinematic();
        body->dirty = true;  // which shapes a body may use depends on it
    }
    ApplyBodySettings(*body);
    _world->addRigidBody(body->rigid.get());
}

void PhysicsWorld::ApplyBodySettings(BodyEntry& body) {
    Rigidbody& rb = *body.rigidbody;
    btRigidBody& rigid = *body.rigid;
    int flags = rigid.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (!body.solid)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    else
        flags &= ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (rb.isKinematic()) {
        rigid.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid.setMassProps(0, btVector3(0, 0, 0));
    } else {
        rigid.setCollisionFlags(flags);
        // Has to follow setCollisionFlags: `flags` can still hold the static bit that a zero mass
        // set while the body was kinematic, and a nonzero mass clears it here.
        rigid.setMassProps(rb.mass(), body.inertiaPerMass * rb.mass());
    }
    if (rb.useGravity()) {
        rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        // Bullet turns this acceleration into a force with the current mass, so the mass is set
        // first.
        rigid.setGravity(ToBt(_gravity));
    } else {
        rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(btVector3(0, 0, 0));
    }
    rigid.setDamping(DampingFor(rb.drag()), DampingFor(rb.angularDrag()));
    const auto c = static_cast<unsigned>(rb.constraints());
    auto free = [c](RigidbodyConstraints flag) { return (c & static_cast<unsigned>(flag)) ? 0.0f : 1.0f; };
    rigid.setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                                    free(RigidbodyConstraints::FreezePositionY),
                                    free(RigidbodyConstraints::FreezePositionZ)));
    rigid.setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                     free(RigidbodyConstraints::FreezeRotationY),
                                     free(RigidbodyConstraints::FreezeRotationZ)));
    rigid.updateInertiaTensor();
}

// Expects the colliders to be placed already, since the parts' offsets are taken from their world
// poses. The compound is made twice: once in object space to find the centre of mass and principal
// axes, then again with the children shifted into that frame.
void PhysicsWorld::RebuildBody(BodyEntry& body) {
    body.dirty = false;
    Rigidbody& rb = *body.rigidbody;
    std::vector<ColliderEntry*> parts;
    for (ColliderEntry* entry : body.colliders) {
        if (entry->trigger || !entry->valid) continue;
        if (entry->concave && !rb.isKinematic()) {
            if (!body.concaveReported) {
                body.concaveReported = true;
                Log::Error("MeshCollider on '" + entry->collider->objectName() +
                           "' is not convex and cannot be part of the moving Rigidbody of '" + rb.objectName() +
                           "'; set it convex or make the body kinematic.");
            }
            continue;
        }
        parts.push_back(entry);
    }
    _world->removeRigidBody(body.rigid.get());
    const btTransform objectPose = ObjectPose(rb.transform());
    const btTransform objectInverse = objectPose.inverse();
    body.held.clear();
    body.compound.reset();
    if (parts.empty()) {
        body.principal.setIdentity();
        body.inertiaPerMass = btVector3(1, 1, 1);
        body.solid = false;
        body.rigid->setCollisionShape(body.empty.get());
    } else {
        btCompoundShape gathered(false, static_cast<int>(parts.size()));
        float totalVolume = 0;
        for (ColliderEntry* entry : parts) totalVolume += entry->volume;
        std::vector<btScalar> masses;
        for (ColliderEntry* entry : parts) {
            gathered.addChildShape(objectInverse * entry->object->getWorldTransform(), entry->shape->shape.get());
            // Volume stands in for mass, with shares that sum to about 1, so the inertia comes out
            // per unit of mass. Volumes 3 and 1 give 0.75 and 0.25; if no part has volume, the
            // shares are equal. The floor below keeps flat parts from weighing nothing.
            const float share = totalVolume > 0 ? entry->volume / totalVolume : 1.0f / static_cast<float>(parts.size());
            masses.push_back(std::max(share, 1e-6f));
            body.held.push_back(entry->shape);
        }
        btVector3 inertia;
        body.principal.setIdentity();
        gathered.calculatePrincipalAxisTransform(masses.data(), body.principal, inertia);
        body.inertiaPerMass = inertia;
        const btTransform toPrincipal = body.principal.inverse();
        body.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
        for (int i = 0; i < gathered.getNumChildShapes(); ++i)
            body.compound->addChildShape(toPrincipal * gathered.getChildTransform(i), gathered.getChildShape(i));
        body.solid = true;
        body.rigid->setCollisionShape(body.compound.get());
    }
    // With the centre of mass 0.5 above the object's origin and no rotation, an object at height 2
    // puts the rigid body at 2.5.
    const btTransform pose = objectPose * body.principal;
    body.rigid->setWorldTransform(pose);
    body.rigid->setInterpolationWorldTransform(pose);
    body.serial = rb.transform().writeSerial();
    ApplyBodySettings(body);
    _world->addRigidBody(body.rigid.get());
}

void PhysicsWorld::WriteBackBodies() {
    for (auto& body : _bodies) {
        if (body->kinematic) continue;
        Transform& t = body->rigidbody->transform();
        const btTransform pose = body->rigid->getWorldTransform() * body->principal.inverse();
        t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        // Recording the serials marks these writes as already seen. Otherwise the next
        // SyncTransforms would take the simulated motion for a move by hand and rebuild the
        // compound.
        body->serial = t.writeSerial();
        for (ColliderEntry* entry : body->colliders) {
            entry->serial = entry->transform->writeSerial();
            PlaceEntry(*entry);
        }
    }
}

}  // namespace platform
