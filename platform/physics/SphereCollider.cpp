/*
 * Holds a sphere's centre and radius, hands them out as a ColliderShape and calls ShapeChanged
 * when they are set or loaded.
 */
#include "platform/physics/SphereCollider.h"

#include <stdexcept>
#include <string>

#include "platform/core/FieldVisitor.h"
#include "platform/physics/ShapeCheck.h"

namespace platform {

void SphereCollider::SetCenter(Vector3 value) {
    // Tested before the assignment, so a refused value leaves the old centre in place.
    if (!detail::UsableCenter(value))
        throw std::invalid_argument("SphereCollider center must be finite, got " + value.ToString());
    _center = value;
    ShapeChanged();
}

void SphereCollider::SetRadius(float value) {
    if (!detail::UsableLength(value))
        throw std::invalid_argument("SphereCollider radius must be finite and at least zero, got " +
                                    std::to_string(value));
    _radius = value;
    ShapeChanged();
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = _center;
    s.radius = _radius;
    return s;
}

void SphereCollider::VisitFields(FieldVisitor& visitor) {
    Collider::VisitFields(visitor);
    visitor("center", _center);
    visitor("radius", _radius);
    // These modes can write the fields without the setters' tests; an unusable value is caught
    // later, when BuildShape calls ShapeProblem.
    if (visitor.mode() == FieldVisitor::Mode::Read || visitor.mode() == FieldVisitor::Mode::Apply) ShapeChanged();
}

}  // namespace platform
