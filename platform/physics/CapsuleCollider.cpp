/*
 * Holds a capsule's centre, radius, height and axis and hands them out unscaled as a
 * ColliderShape. Setters check before they store and then call ShapeChanged, so a rejected value
 * changes neither the shape nor its version. Radius and height share one check, and their relation
 * to each other is not tested here.
 */
#include "platform/physics/CapsuleCollider.h"

#include <stdexcept>
#include <string>

#include "platform/core/FieldVisitor.h"
#include "platform/physics/ShapeCheck.h"

namespace platform {

namespace {
// Returns the value so that a setter can check and assign in one statement; a throw happens before
// the assignment, and the name given goes into the message.
float CheckedLength(const char* what, float value) {
    if (!detail::UsableLength(value))
        throw std::invalid_argument(std::string("CapsuleCollider ") + what + " must be finite and at least zero, got " +
                                    std::to_string(value));
    return value;
}
}  // namespace

void CapsuleCollider::SetCenter(Vector3 value) {
    if (!detail::UsableCenter(value))
        throw std::invalid_argument("CapsuleCollider center must be finite, got " + value.ToString());
    _center = value;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float value) {
    _radius = CheckedLength("radius", value);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    _height = CheckedLength("height", value);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int value) {
    if (!detail::UsableDirection(value))
        throw std::out_of_range("CapsuleCollider direction is 0 (x), 1 (y) or 2 (z), got " + std::to_string(value));
    _direction = value;
    ShapeChanged();
}

// Scale is applied later, by whoever uses the shape. The defaults, radius 0.5 and height 2, leave
// a straight part of length 1 between the hemispheres.
ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = _center;
    s.radius = _radius;
    s.height = _height;
    s.direction = _direction;
    return s;
}

void CapsuleCollider::VisitFields(FieldVisitor& visitor) {
    Collider::VisitFields(visitor);
    visitor("center", _center);
    visitor("radius", _radius);
    visitor("height", _height);
    visitor("direction", _direction);
    if (visitor.mode() == FieldVisitor::Mode::Read || visitor.mode() == FieldVisitor::Mode::Apply) ShapeChanged();
}

}  // namespace platform
