#pragma once
// MeshFilter: which mesh its object's MeshRenderer draws. It holds the shared mesh asset; a
// change to that mesh shows on every object that uses it.
#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace platform {

class FieldVisitor;

class MeshFilter : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(Ref<Mesh> mesh) : _mesh(std::move(mesh)) {}

    // None when unset or destroyed.
    Ref<Mesh> sharedMesh() const { return _mesh ? _mesh : Ref<Mesh>(); }
    void SetSharedMesh(Ref<Mesh> mesh) { _mesh = std::move(mesh); }
    static void VisitFields(MeshFilter& filter, FieldVisitor& visitor);

private:
    Ref<Mesh> _mesh;
};

}  // namespace platform
