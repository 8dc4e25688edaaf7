#pragma once
// Mesh: vertex data (positions, normals, uv, colours) and triangle lists split into submeshes,
// each drawn with the material in the renderer's slot of the same index. An asset: shared by
// every MeshFilter that points at it, so one change shows on all of them.
//
// Decisions:
// - Indices are 32-bit; every index is checked against the vertex count when triangles are set
//   (std::out_of_range), so a mesh never holds an index the GPU could read past.
// - Normals, uv and colours are optional: empty, or exactly one per vertex (std::invalid_argument
//   otherwise). A mesh without normals is drawn with RecalculateNormals' result only when asked;
//   without colours it is white.
// - bounds() is kept by RecalculateBounds, which SetVertices calls.
// - version() changes on every write; the renderer re-uploads a mesh whose version moved.
// - The generators build meshes with the sizes of the usual unit primitives: a cube of side 1,
//   a sphere of diameter 1, a cylinder of height 2 and diameter 1, a capsule of height 2 and
//   diameter 1, a cone of height 1 and base diameter 1 (apex up), a 10x10 plane in x/z facing +y
//   and a 1x1 quad in x/y facing -z (towards a camera that looks along +z). All are centred on
//   the origin except the plane (at y 0). Cube, cone and cylinder caps have their own vertices per
//   face (hard edges); sphere and capsule are smooth.
#include <cstdint>
#include <vector>

#include "platform/core/Object.h"
#include "platform/math/Math.h"

namespace platform {

struct SubMesh {
    int indexStart = 0;
    int indexCount = 0;
};

class Mesh : public Object {
public:
    Mesh() = default;
    ~Mesh() override;

    const std::vector<Vector3>& vertices() const { return _vertices; }
    const std::vector<Vector3>& normals() const { return _normals; }
    const std::vector<Vector2>& uv() const { return _uv; }
    const std::vector<Color32>& colors() const { return _colors; }
    // Every submesh's indices, in submesh order.
    const std::vector<uint32_t>& indices() const { return _indices; }
    const std::vector<SubMesh>& submeshes() const { return _submeshes; }
    int vertexCount() const { return static_cast<int>(_vertices.size()); }
    int subMeshCount() const { return static_cast<int>(_submeshes.size()); }
    // The triangles of one submesh; std::out_of_range for a bad index.
    std::vector<uint32_t> GetTriangles(int submesh) const;

    // Replaces the positions; normals, uv and colours of another length are cleared, and so are
    // triangles that no longer fit.
    void SetVertices(std::vector<Vector3> vertices);
    void SetNormals(std::vector<Vector3> normals);
    void SetUVs(std::vector<Vector2> uv);
    void SetColors(std::vector<Color32> colors);
    // One submesh with these triangles (a multiple of 3 indices).
    void SetTriangles(std::vector<uint32_t> triangles) { SetSubMeshes({std::move(triangles)}); }
    void SetSubMeshes(const std::vector<std::vector<uint32_t>>& submeshes);
    void Clear();

    void RecalculateBounds();
    // Face normals averaged at each vertex (a mesh with split vertices stays faceted).
    void RecalculateNormals();
    const Bounds& bounds() const { return _bounds; }
    uint64_t version() const { return _version; }

    static Ref<Mesh> CreateCube();
    static Ref<Mesh> CreateSphere(int longitudeSegments = 24, int latitudeSegments = 16);
    static Ref<Mesh> CreateCylinder(int segments = 24);
    static Ref<Mesh> CreateCapsule(int segments = 24, int capRings = 8);
    static Ref<Mesh> CreateCone(int segments = 24);
    static Ref<Mesh> CreatePlane(int subdivisions = 10);
    static Ref<Mesh> CreateQuad();

protected:
    void OnObjectDestroyed() override;

private:
    void Touch() { ++_version; }
    std::vector<Vector3> _vertices;
    std::vector<Vector3> _normals;
    std::vector<Vector2> _uv;
    std::vector<Color32> _colors;
    std::vector<uint32_t> _indices;
    std::vector<SubMesh> _submeshes;
    Bounds _bounds;
    uint64_t _version = 1;
};

}  // namespace platform
