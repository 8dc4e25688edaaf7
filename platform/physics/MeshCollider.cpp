/*
 * Stores a triangle mesh with its convex flag and calls ShapeChanged() when either is set, so that
 * the physics world builds its shape again.
 */
#include "platform/physics/MeshCollider.h"

#include <stdexcept>
#include <string>

#include "platform/core/FieldVisitor.h"

namespace platform {

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
    if (indices.size() % 3 != 0)
        throw std::invalid_argument("MeshCollider indices come in threes, got " + std::to_string(indices.size()));
    for (int i : indices)
        if (i < 0 || static_cast<size_t>(i) >= vertices.size())
            throw std::invalid_argument("MeshCollider index " + std::to_string(i) + " names no vertex of " +
                                        std::to_string(vertices.size()));
    // Nothing is assigned until both checks have passed, so a throw cannot leave new vertices with
    // old indices.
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
    // Loading writes the members directly, past the checks in SetMesh();
    // PhysicsWorld::BuildShape() tests the indices again before it uses them.
    if (visitor.mode() == FieldVisitor::Mode::Read || visitor.mode() == FieldVisitor::Mode::Apply) ShapeChanged();
}

}  // namespace platform
