#pragma once
// MeshCollider: a triangle mesh given directly as local-space vertices and three indices per
// triangle. Non-convex meshes are static geometry: a ray meets a triangle only from its front,
// the side from which its corners a, b, c run clockwise (the side Cross(b - a, c - a) points
// to), and they take no part in the shape of a moving (non-kinematic) Rigidbody. With `convex`
// set the shape is the convex hull of the vertices, solid, usable everywhere, rounded outwards by
// at most 1 cm. SetMesh raises std::invalid_argument for an index list that is not whole
// triangles or that names a vertex that does not exist, and keeps the previous mesh.
#include <vector>

#include "platform/physics/Collider.h"

namespace platform {

class MeshCollider : public Collider {
public:
    MeshCollider() = default;

    void SetMesh(std::vector<Vector3> vertices, std::vector<int> indices);
    const std::vector<Vector3>& vertices() const { return _vertices; }
    const std::vector<int>& indices() const { return _indices; }
    bool convex() const { return _convex; }
    void SetConvex(bool value);

    ColliderShape shape() const override;
    void VisitFields(FieldVisitor& visitor);

private:
    std::vector<Vector3> _vertices;
    std::vector<int> _indices;
    bool _convex = false;
};

}  // namespace platform
