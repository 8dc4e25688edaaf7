#pragma once
// Rigidbody: puts its object under the physics world's dynamics. The non-trigger colliders on
// the object and below it (down to the next Rigidbody) form the body's shape; trigger colliders
// below it ride along and report contacts like any other.
//
// Decisions:
// - Bodies step once per physics step in the PhysicsWorld slot and write their position and
//   rotation back to their transforms. A transform written from outside since the last step moves
//   the body there (velocity kept).
// - Mass is spread over the shape by volume; the centre of mass and inertia follow from that.
//   A body without a solid collider falls but meets nothing.
// - Kinematic bodies are not moved by the world: they follow their transforms (or MovePosition)
//   and push moving bodies; they never stop at static colliders.
// - Forces and torques added between steps act during the next step (Force, Acceleration);
//   Impulse and VelocityChange change the velocity at once. drag and angularDrag slow the body by
//   v / (1 + drag * dt) per step.
// - Bodies never fall asleep, so removing what a body rests on lets it fall at once.
// - The enabled flag (from Behaviour) switches the body off: its colliders become static.
// Setters raise std::invalid_argument for values out of range (mass not above zero, negative
// drag, non-finite vectors); such values read through the field table are logged as errors and
// replaced by the defaults.
#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace platform {

class FieldVisitor;
namespace detail {
struct BodyEntry;
}

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

enum class RigidbodyConstraints : unsigned {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6),
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

class Rigidbody : public Behaviour {
public:
    Rigidbody() = default;
    ~Rigidbody() override;

    float mass() const { return _mass; }
    void SetMass(float value);
    bool isKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool value);
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool value);
    float drag() const { return _drag; }
    void SetDrag(float value);
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float value);
    RigidbodyConstraints constraints() const { return _constraints; }
    void SetConstraints(RigidbodyConstraints value);

    // World units per second; angular velocity in radians per second about each world axis.
    Vector3 velocity() const;
    void SetVelocity(Vector3 value);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 value);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // Moves the body to `position` during the next physics step: a kinematic body sweeps there
    // (pushing what it meets), a moving one is placed there.
    void MovePosition(Vector3 position);

    void VisitFields(FieldVisitor& visitor);

protected:
    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld;
    void Changed();

    float _mass = 1.0f;
    bool _isKinematic = false;
    bool _useGravity = true;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;
    Vector3 _velocity;
    Vector3 _angularVelocity;
    detail::BodyEntry* _entry = nullptr;
};

}  // namespace platform
