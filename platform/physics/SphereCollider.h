#pragma once
// SphereCollider: a sphere of `radius` around `center` (local space). Under a non-uniform scale
// the sphere stays a sphere, with the radius scaled by the largest axis. A setter given a
// negative or non-finite value raises std::invalid_argument.
#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider : public Collider {
public:
    SphereCollider() = default;

    Vector3 center() const { return _center; }
    void SetCenter(Vector3 value);
    float radius() const { return _radius; }
    void SetRadius(float value);

    ColliderShape shape() const override;
    void VisitFields(FieldVisitor& visitor);

private:
    Vector3 _center;
    float _radius = 0.5f;
};

}  // namespace platform
