#pragma once
// CharacterController: an upright capsule that code moves by a vector, with collide-and-slide
// against the colliders of the world. It is a collider too: it meets triggers (and trigger
// reports) as a capsule would, and moving bodies collide with it. Writing the object's position
// teleports the controller; the next Move starts there.
//
// Decision: the capsule stands upright whatever the object's rotation; `center` is in local space
// (rotated and scaled with the object); the radius scales with the larger of |x| and |z| of the
// lossy scale, the height with |y|.
#include "platform/physics/Collider.h"

namespace platform {

enum class CollisionFlags : unsigned { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) {
    return a = a | b;
}
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags flag) {
    return (static_cast<unsigned>(flags) & static_cast<unsigned>(flag)) != 0;
}

class CharacterController : public Collider {
public:
    CharacterController() = default;

    // Decision: first out of any overlap; then up by `stepOffset` (only when it stood on the ground
    // and moves sideways) plus any upward motion; then the sideways part with up to four slides (a
    // wall takes away the part of the motion that goes into it; a walkable slope, at most
    // `slopeLimit` from level, is climbed); then down by the step it went up plus any downward
    // motion, sliding off steep surfaces until ground stops it. When the step took it onto
    // something more than stepOffset above its bottom, or onto nothing it can stand on, the move is
    // made again without the step: a rise of at most stepOffset is stepped onto, a higher one is a
    // wall. Triggers, colliders on the controller's own object and below it, and colliders on
    // layers that do not meet its own are no obstacles. On a controller that does not take part
    // (disabled, inactive object) it does nothing and returns None.
    CollisionFlags Move(Vector3 motion);
    // Decision: ground lies within `skinWidth` below the capsule (or up to skinWidth inside it), as
    // found after the last Move or, when the transform was written since, at the written position.
    // Ground is a walkable surface, or the edge of one under the rounded bottom of the capsule (it
    // rests on a step's or a ledge's corner until its centre is a radius past it).
    bool isGrounded() const;
    // The last Move's displacement over that frame's deltaTime (zero when it was 0).
    Vector3 velocity() const { return _velocity; }
    CollisionFlags collisionFlags() const { return _flags; }

    // The setters raise std::invalid_argument for out-of-range values; such values read through the
    // field table are logged as errors and replaced by the defaults.
    float radius() const { return _radius; }
    void SetRadius(float value);
    float height() const { return _height; }
    void SetHeight(float value);
    Vector3 center() const { return _center; }
    void SetCenter(Vector3 value);
    float stepOffset() const { return _stepOffset; }
    void SetStepOffset(float value);
    float skinWidth() const { return _skinWidth; }
    void SetSkinWidth(float value);
    // Degrees from level, 0..90.
    float slopeLimit() const { return _slopeLimit; }
    void SetSlopeLimit(float value);

    // A controller is never a trigger: true raises std::logic_error.
    void SetIsTrigger(bool value) override;
    ColliderShape shape() const override;
    void VisitFields(FieldVisitor& visitor);

protected:
    void Entered() override { _groundedSerial = 0; }

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    Vector3 _center;
    float _stepOffset = 0.3f;
    float _skinWidth = 0.08f;
    float _slopeLimit = 45.0f;
    Vector3 _velocity;
    CollisionFlags _flags = CollisionFlags::None;
    mutable bool _grounded = false;
    mutable uint64_t _groundedSerial = 0;  // the transform serial _grounded was found at
};

}  // namespace platform
