/*
 * Holds a triangle mesh and lends it to the physics module: changes made through the setters or a
 * field visitor end in ShapeChanged, and shape() then describes the current data by pointer
 * instead of copying it.
 */
#include "platform/physics/MeshCollider.h"

#include <stdexcept>
#include <string>

#include "platform/core/FieldVisitor.h"
#include "platform/physics/ShapeCheck.h"

namespace platform {

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
    if (const std::string problem = detail::MeshProblem(vertices, indices); !problem.empty())
        throw std::invalid_argument("MeshCollider refuses an unusable " + problem);
    _vertices = std::move(vertices);
    _indices = std::move(indices);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool value) {
    if (_convex == value) return;
    _convex = value;
    ShapeChanged();
}

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    // Points into this collider, so the description must not be used after the collider is gone.
    s.vertices = &_vertices;
    s.indices = &_indices;
    s.convex = _convex;
    return s;
}

void MeshCollider::VisitFields(FieldVisitor& visitor) {
    Collider::VisitFields(visitor);
    visitor("vertices", _vertices);
    visitor("indices", _indices);
    visitor("convex", _convex);
    // Only these two modes announce a new shape; other modes leave it untouched.
    if (visitor.mode() == FieldVisitor::Mode::Read || visitor.mode() == FieldVisitor::Mode::Apply) ShapeChanged();
}

}  // namespace platform
