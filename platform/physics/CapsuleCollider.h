#pragma once
// CapsuleCollider: a capsule around `center` (local space) whose axis is the object's x, y or z
// axis (`direction` 0, 1 or 2); `height` is measured end to end, hemispheres included, and a
// height below twice the radius gives a sphere. Scale: the height follows the axis's scale, the
// radius the larger of the other two. Setters raise std::invalid_argument for a negative or
// non-finite value and std::out_of_range for a direction other than 0, 1 or 2.
#include "platform/physics/Collider.h"

namespace platform {

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;

    Vector3 center() const { return _center; }
    void SetCenter(Vector3 value);
    float radius() const { return _radius; }
    void SetRadius(float value);
    float height() const { return _height; }
    void SetHeight(float value);
    int direction() const { return _direction; }
    void SetDirection(int value);

    ColliderShape shape() const override;
    void VisitFields(FieldVisitor& visitor);

private:
    Vector3 _center;
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

}  // namespace platform
