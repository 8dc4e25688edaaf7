/*
 * Keeps a body's settings and velocities in its own fields and passes them to the Bullet body that
 * PhysicsWorld holds for it. OnEnable and OnDisable enter and leave the world, and _entry, which
 * this code reads but does not set, tells whether the body is in it. Setters check a value, store
 * it and then call Changed; velocities, forces and torques skip that route and act on the
 * btRigidBody directly.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

namespace {
bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
void CheckFinite(const char* what, Vector3 v) {
    if (!Finite(v))
        throw std::invalid_argument(std::string("Rigidbody ") + what + " must be finite, got " + v.ToString());
}
btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
}  // namespace

// TryCurrent is used because Current makes a world when there is none, and the world may already
// be gone when the last objects die.
Rigidbody::~Rigidbody() {
    if (_entry)
        if (PhysicsWorld* world = PhysicsWorld::TryCurrent()) world->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Current().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::TryCurrent()) world->RemoveBody(*this);
}

// Store the field before calling this: the world is given only the object, not the new value.
// Outside the world it does nothing.
void Rigidbody::Changed() {
    if (_entry) PhysicsWorld::Current().BodySettingsChanged(*this);
}

void Rigidbody::SetMass(float value) {
    // NaN compares false with zero, so isfinite is what keeps it out.
    if (!std::isfinite(value) || value <= 0)
        throw std::invalid_argument("Rigidbody mass must be finite and above zero, got " + std::to_string(value));
    _mass = value;
    Changed();
}

void Rigidbody::SetIsKinematic(bool value) {
    if (_isKinematic == value) return;
    _isKinematic = value;
    Changed();
}

void Rigidbody::SetUseGravity(bool value) {
    if (_useGravity == value) return;
    _useGravity = value;
    Changed();
}

void Rigidbody::SetDrag(float value) {
    if (!std::isfinite(value) || value < 0)
        throw std::invalid_argument("Rigidbody drag must be finite and at least zero, got " + std::to_string(value));
    _drag = value;
    Changed();
}

void Rigidbody::SetAngularDrag(float value) {
    if (!std::isfinite(value) || value < 0)
        throw std::invalid_argument("Rigidbody angularDrag must be finite and at least zero, got " +
                                    std::to_string(value));
    _angularDrag = value;
    Changed();
}

void Rigidbody::SetConstraints(RigidbodyConstraints value) {
    _constraints = value;
    Changed();
}

// Bullet's value comes first because the impulse modes of AddForce change it there and leave
// _velocity as it was.
Vector3 Rigidbody::velocity() const {
    if (btRigidBody* rigid = _entry ? PhysicsWorld::Current().RigidOf(*this) : nullptr)
        return FromBt(rigid->getLinearVelocity());
    return _velocity;
}

void Rigidbody::SetVelocity(Vector3 value) {
    CheckFinite("velocity", value);
    _velocity = value;
    if (btRigidBody* rigid = _entry ? PhysicsWorld::Current().RigidOf(*this) : nullptr)
        rigid->setLinearVelocity(ToBt(value));
}

Vector3 Rigidbody::angularVelocity() const {
    if (btRigidBody* rigid = _entry ? PhysicsWorld::Current().RigidOf(*this) : nullptr)
        return FromBt(rigid->getAngularVelocity());
    return _angularVelocity;
}

void Rigidbody::SetAngularVelocity(Vector3 value) {
    CheckFinite("angularVelocity", value);
    _angularVelocity = value;
    if (btRigidBody* rigid = _entry ? PhysicsWorld::Current().RigidOf(*this) : nullptr)
        rigid->setAngularVelocity(ToBt(value));
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    CheckFinite("force", force);
    btRigidBody* rigid = _entry ? PhysicsWorld::Current().RigidOf(*this) : nullptr;
    if (!rigid || _isKinematic) return;
    // Bullet applies the linear factor inside applyCentralForce but not in setLinearVelocity, so
    // the two modes that write the velocity use this masked copy. With a factor of (1, 0, 1) and
    // mass 2, an impulse of (2, 5, 0) adds (1, 0, 0).
    const btVector3 f = ToBt(force) * rigid->getLinearFactor();
    switch (mode) {
        case ForceMode::Force:
            rigid->applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            // Multiplying by the mass cancels Bullet's division by it: 3 on a mass of 4 is applied
            // as a force of 12.
            rigid->applyCentralForce(ToBt(force * _mass));
            break;
        case ForceMode::Impulse:
            rigid->setLinearVelocity(rigid->getLinearVelocity() + f / _mass);
            break;
        case ForceMode::VelocityChange:
            rigid->setLinearVelocity(rigid->getLinearVelocity() + f);
            break;
    }
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    CheckFinite("torque", torque);
    btRigidBody* rigid = _entry ? PhysicsWorld::Current().RigidOf(*this) : nullptr;
    if (!rigid || _isKinematic) return;
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            rigid->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            // Inverting the inverse inertia tensor gives the world inertia, so the torque yields
            // the asked angular acceleration whatever the shape: inertia 2 about an axis and a
            // request of 3 give a torque of 6.
            rigid->applyTorque(rigid->getInvInertiaTensorWorld().inverse() * t);
            break;
        case ForceMode::Impulse:
            rigid->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            rigid->setAngularVelocity(rigid->getAngularVelocity() + t * rigid->getAngularFactor());
            break;
    }
}

void Rigidbody::MovePosition(Vector3 position) {
    CheckFinite("position", position);
    // In the world the target waits for the step, and a later call before then replaces it. With
    // no entry no step would pick it up, so the transform moves at once.
    if (_entry) {
        _entry->movePosition = position;
    } else if (ownerOrNull()) {
        transform().SetPosition(position);
    }
}

void Rigidbody::VisitFields(FieldVisitor& visitor) {
    visitor("mass", _mass);
    visitor("drag", _drag);
    visitor("angularDrag", _angularDrag);
    visitor("useGravity", _useGravity);
    visitor("isKinematic", _isKinematic);
    visitor("constraints", _constraints);
    if (visitor.mode() != FieldVisitor::Mode::Read && visitor.mode() != FieldVisitor::Mode::Apply) return;
    // Values that arrive from a file bypass the setters: refuse the unusable ones here.
    auto keep = [&](const char* field, float& value, float fallback, bool positive) {
        // Only the mass must be above zero: a mass of 0 becomes 1, while a drag of 0 stays. The
        // fallbacks passed below repeat the initial values in the class and must change with them.
        if (std::isfinite(value) && (positive ? value > 0 : value >= 0)) return;
        Log::Error("Rigidbody on '" + objectName() + "' has an unusable " + field + " " + std::to_string(value) +
                   "; it uses " + std::to_string(fallback) + ".");
        value = fallback;
    };
    keep("mass", _mass, 1.0f, true);
    keep("drag", _drag, 0.0f, false);
    keep("angularDrag", _angularDrag, 0.05f, false);
    Changed();
}

}  // namespace platform
