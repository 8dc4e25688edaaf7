#pragma once
// MeshRenderer: draws the mesh of the MeshFilter on the same object, submesh i with material
// slot i. Slots beyond the submeshes draw nothing; submeshes without a live material are
// skipped. Bounds are the mesh's bounds carried into world space.
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"

namespace platform {

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(Ref<Material> material) { SetSharedMaterial(std::move(material)); }

    // The live mesh to draw, or null.
    Mesh* mesh() const;
    Bounds bounds() const override;

private:
    mutable Ref<MeshFilter> _filter;  // cached look-up of the sibling filter
};

// World bounds of local bounds under a transform matrix.
Bounds TransformBounds(const Bounds& local, const Matrix4x4& matrix);

}  // namespace platform
