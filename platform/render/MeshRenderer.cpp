/*
 * Finds the mesh on a renderer's own object and carries its local bounds into world space, giving
 * a zero-size box at the object's position when there is no mesh.
 */
#include "platform/render/MeshRenderer.h"

#include <cmath>

#include "platform/core/SceneObject.h"

namespace platform {

Mesh* MeshRenderer::mesh() const {
    SceneObject* owner = ownerOrNull();
    if (!owner) return nullptr;
    // The cached filter is looked up again when it is gone or no longer belongs to this object.
    if (!_filter || _filter->ownerOrNull() != owner) _filter = owner->GetComponent<MeshFilter>();
    if (!_filter) return nullptr;
    Ref<Mesh> m = _filter->sharedMesh();
    return m ? m.get() : nullptr;
}

Bounds TransformBounds(const Bounds& local, const Matrix4x4& m) {
    Vector3 c = m.MultiplyPoint3x4(local.center);
    Vector3 e = local.extents;
    // Absolute values keep the box enclosing every corner: a quarter turn about z takes extents
    // (1, 2, 3) to (2, 1, 3).
    Vector3 out(std::fabs(m(0, 0)) * e.x + std::fabs(m(0, 1)) * e.y + std::fabs(m(0, 2)) * e.z,
                std::fabs(m(1, 0)) * e.x + std::fabs(m(1, 1)) * e.y + std::fabs(m(1, 2)) * e.z,
                std::fabs(m(2, 0)) * e.x + std::fabs(m(2, 1)) * e.y + std::fabs(m(2, 2)) * e.z);
    Bounds b;
    b.center = c;
    b.extents = out;
    return b;
}

Bounds MeshRenderer::bounds() const {
    SceneObject* owner = ownerOrNull();
    if (!owner) return {};
    const Matrix4x4& m = owner->transform().localToWorldMatrix();
    Mesh* mesh = this->mesh();
    if (!mesh) return Bounds(m.GetPosition(), Vector3::zero());
    return TransformBounds(mesh->bounds(), m);
}

}  // namespace platform

#include "platform/core/FieldVisitor.h"

namespace platform {
void MeshFilter::VisitFields(MeshFilter& filter, FieldVisitor& visitor) {
    visitor("mesh", filter._mesh);
}
}  // namespace platform
