#pragma once
// BoxCollider: a box of `size` centred on `center`, both in the object's local space; the box
// turns with the object and scales with its lossy scale. Sizes are at least zero on every axis
// (a setter given a negative or non-finite value raises std::invalid_argument).
#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;

    Vector3 center() const { return _center; }
    void SetCenter(Vector3 value);
    Vector3 size() const { return _size; }
    void SetSize(Vector3 value);

    ColliderShape shape() const override;
    void VisitFields(FieldVisitor& visitor);

private:
    Vector3 _center;
    Vector3 _size{1, 1, 1};
};

}  // namespace platform
