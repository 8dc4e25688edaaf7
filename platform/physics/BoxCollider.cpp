/*
 * Setters store a box's centre and size only after checking them, and each change raises the shape
 * version; shape() packs the current values for the base class to work with.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>
#include <stdexcept>

#include "platform/core/FieldVisitor.h"

namespace platform {

namespace {
bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

void BoxCollider::SetCenter(Vector3 value) {
    if (!Finite(value)) throw std::invalid_argument("BoxCollider center must be finite, got " + value.ToString());
    _center = value;
    ShapeChanged();
}

void BoxCollider::SetSize(Vector3 value) {
    if (!Finite(value) || value.x < 0 || value.y < 0 || value.z < 0)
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
    // The base call raises the version before these two fields are visited, so it has to rise
    // again once they hold their new values, which no setter saw.
    if (visitor.mode() == FieldVisitor::Mode::Read || visitor.mode() == FieldVisitor::Mode::Apply) ShapeChanged();
}

}  // namespace platform
