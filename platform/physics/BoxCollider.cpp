/*
 * Holds a box's centre and size and hands them out unscaled as a ColliderShape. Setters check a
 * value before storing it, so a throw leaves the old shape and version as they were. Each accepted
 * change ends in ShapeChanged, which raises the collider's shape version.
 */
#include "platform/physics/BoxCollider.h"

#include <stdexcept>

#include "platform/core/FieldVisitor.h"
#include "platform/physics/ShapeCheck.h"

namespace platform {

void BoxCollider::SetCenter(Vector3 value) {
    if (!detail::UsableCenter(value))
        throw std::invalid_argument("BoxCollider center must be finite, got " + value.ToString());
    _center = value;
    ShapeChanged();
}

void BoxCollider::SetSize(Vector3 value) {
    if (!detail::UsableSize(value))
        throw std::invalid_argument("BoxCollider size must be finite and at least zero, got " + value.ToString());
    _size = value;
    ShapeChanged();
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = _center;
    s.size = _size;
    return s;
}

void BoxCollider::VisitFields(FieldVisitor& visitor) {
    Collider::VisitFields(visitor);
    visitor("center", _center);
    visitor("size", _size);
    // Visits in other modes leave the shape version alone.
    if (visitor.mode() == FieldVisitor::Mode::Read || visitor.mode() == FieldVisitor::Mode::Apply) ShapeChanged();
}

}  // namespace platform
