/*
 * Holds mesh geometry and builds the primitive shapes. Vertices come first: SetVertices drops
 * attributes and triangles that no longer fit, while the setters for normals, uvs, colours and
 * submeshes check against the current vertex count and throw before changing anything. Submeshes
 * are ranges in one shared index list. The primitives gather their vertices in a Builder, whose
 * Triangle settles the winding, and Build passes the result through the mesh's setters.
 */
#include "platform/render/Mesh.h"

#include <stdexcept>
#include <string>

#include "platform/render/RenderPipeline.h"

namespace platform {

Mesh::~Mesh() {
    RenderPipeline::ResourceFreed(this);
}

void Mesh::OnObjectDestroyed() {
    RenderPipeline::ResourceFreed(this);
}

std::vector<uint32_t> Mesh::GetTriangles(int submesh) const {
    if (submesh < 0 || submesh >= subMeshCount())
        throw std::out_of_range("Mesh '" + name() + "' has no submesh " + std::to_string(submesh) + " (it has " +
                                std::to_string(subMeshCount()) + ")");
    const SubMesh& s = _submeshes[static_cast<size_t>(submesh)];
    return {_indices.begin() + s.indexStart, _indices.begin() + s.indexStart + s.indexCount};
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    _vertices = std::move(vertices);
    // Arrays of matching length are kept as they are, so moving vertices does not update the
    // normals; RecalculateNormals does.
    if (_normals.size() != _vertices.size()) _normals.clear();
    if (_uv.size() != _vertices.size()) _uv.clear();
    if (_colors.size() != _vertices.size()) _colors.clear();
    for (uint32_t i : _indices)
        if (i >= _vertices.size()) {
            // One index past the end drops all submeshes, not just its own triangle. The break is
            // required because clear() invalidates the loop's iterators.
            _indices.clear();
            _submeshes.clear();
            break;
        }
    RecalculateBounds();
    Touch();
}

namespace {
template <class T>
void CheckLength(const Mesh& mesh, const std::vector<T>& values, const char* what) {
    // An empty list passes and removes the attribute.
    if (!values.empty() && values.size() != mesh.vertices().size())
        throw std::invalid_argument(std::string("Mesh '") + mesh.name() + "': " + std::to_string(values.size()) + " " +
                                    what + " for " + std::to_string(mesh.vertices().size()) + " vertices");
}
}  // namespace

void Mesh::SetNormals(std::vector<Vector3> normals) {
    CheckLength(*this, normals, "normals");
    _normals = std::move(normals);
    Touch();
}

void Mesh::SetUVs(std::vector<Vector2> uv) {
    CheckLength(*this, uv, "uvs");
    _uv = std::move(uv);
    Touch();
}

void Mesh::SetColors(std::vector<Color32> colors) {
    CheckLength(*this, colors, "colours");
    _colors = std::move(colors);
    Touch();
}

void Mesh::SetSubMeshes(const std::vector<std::vector<uint32_t>>& submeshes) {
    // Built in locals and moved in at the end, so a throw leaves the old triangles in place.
    std::vector<uint32_t> indices;
    std::vector<SubMesh> ranges;
    for (size_t s = 0; s < submeshes.size(); ++s) {
        const auto& list = submeshes[s];
        if (list.size() % 3 != 0)
            throw std::invalid_argument("Mesh '" + name() + "': submesh " + std::to_string(s) + " has " +
                                        std::to_string(list.size()) + " indices, not a multiple of 3");
        for (uint32_t i : list)
            if (i >= _vertices.size())
                throw std::out_of_range("Mesh '" + name() + "': index " + std::to_string(i) + " in submesh " +
                                        std::to_string(s) + " is past the " + std::to_string(_vertices.size()) +
                                        " vertices");
        // The start is the number of indices gathered so far: lists of 6 and 3 give {0, 6} and {6,
        // 3}. An empty list still gets a range, so later submesh numbers do not shift.
        ranges.push_back({static_cast<int>(indices.size()), static_cast<int>(list.size())});
        indices.insert(indices.end(), list.begin(), list.end());
    }
    _indices = std::move(indices);
    _submeshes = std::move(ranges);
    Touch();
}

void Mesh::Clear() {
    _vertices.clear();
    _normals.clear();
    _uv.clear();
    _colors.clear();
    _indices.clear();
    _submeshes.clear();
    _bounds = Bounds();
    Touch();
}

void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        _bounds = Bounds();
        return;
    }
    // Starting from the first vertex, not from zero, keeps the origin out of the bounds of a mesh
    // that lies away from it.
    Vector3 lo = _vertices[0], hi = _vertices[0];
    for (const Vector3& v : _vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    _bounds.SetMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(_vertices.size(), Vector3::zero());
    for (size_t i = 0; i + 2 < _indices.size(); i += 3) {
        uint32_t a = _indices[i], b = _indices[i + 1], c = _indices[i + 2];
        // Clockwise triangles face the viewer in this left-handed space.
        Vector3 n = Vector3::Cross(_vertices[b] - _vertices[a], _vertices[c] - _vertices[a]);
        // The cross product is left unnormalized: its length is twice the triangle's area, so
        // larger triangles weigh more in the normal of a shared vertex.
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vector3& n : normals) n = n.normalized();
    _normals = std::move(normals);
    Touch();
}

// ---- primitives ----
// Triangles wind clockwise as seen from outside: in a left-handed space Cross(b - a, c - a) then
// points outwards.

namespace {

// Collects the geometry of one primitive. Add grows the three vertex lists together, so their
// lengths match as the mesh's setters require.
struct Builder {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<uint32_t> indices;

    uint32_t Add(Vector3 p, Vector3 n, Vector2 t) {
        positions.push_back(p);
        normals.push_back(n);
        uv.push_back(t);
        return static_cast<uint32_t>(positions.size() - 1);
    }
    // A quad a-b-c-d clockwise from outside.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) { indices.insert(indices.end(), {a, b, c, a, c, d}); }
    // A triangle; flips it when its winding points against `outward`.
    void Triangle(uint32_t a, uint32_t b, uint32_t c, Vector3 outward) {
        Vector3 n = Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
        // Swapping two corners reverses the winding, so callers may list them in either order as
        // long as `outward` is right.
        if (Vector3::Dot(n, outward) < 0) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
    Ref<Mesh> Build(const char* name) {
        auto mesh = New<Mesh>();
        mesh->SetName(name);
        // Vertices go first because the later setters check against their count. The moves give
        // the lists away, so a builder is used for one Build.
        mesh->SetVertices(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetUVs(std::move(uv));
        mesh->SetTriangles(std::move(indices));
        return mesh;
    }
};

// A ring of `segments` vertices at height y, radius r, with the given normal function.
void Cap(Builder& b, int segments, float y, float r, Vector3 normal) {
    // The cap has its own vertices with one flat normal; sharing the side's vertices would round
    // off the rim.
    uint32_t centre = b.Add({0, y, 0}, normal, {0.5f, 0.5f});
    std::vector<uint32_t> ring;
    // One vertex more than `segments`: the last repeats the first position, so ring[i + 1] needs
    // no wrapping.
    for (int i = 0; i <= segments; ++i) {
        float a = 2 * Mathf::PI * i / segments;
        float x = std::cos(a), z = std::sin(a);
        ring.push_back(b.Add({x * r, y, z * r}, normal, {0.5f + 0.5f * x, 0.5f + 0.5f * z}));
    }
    for (int i = 0; i < segments; ++i) b.Triangle(centre, ring[i], ring[i + 1], normal);
}

// A smooth surface of revolution from a profile of (radius, y, normal radial, normal y) points.
struct ProfilePoint {
    float radius, y, nr, ny, v;
};
// Sweeps each profile point around the y axis into a row of vertices, then joins neighbouring rows
// with up to two triangles per segment. The vertex normals decide the winding, so the profile's
// normals must point outwards.
void Revolve(Builder& b, int segments, const std::vector<ProfilePoint>& profile) {
    uint32_t first = static_cast<uint32_t>(b.positions.size());
    for (const ProfilePoint& p : profile)
        for (int i = 0; i <= segments; ++i) {
            float a = 2 * Mathf::PI * i / segments;
            float x = std::cos(a), z = std::sin(a);
            // The last vertex of a row repeats the first position but has u = 1, so the texture
            // does not run backwards across the seam.
            b.Add({x * p.radius, p.y, z * p.radius}, Vector3(x * p.nr, p.ny, z * p.nr).normalized(),
                  {static_cast<float>(i) / segments, p.v});
        }
    uint32_t row = static_cast<uint32_t>(segments + 1);
    for (size_t r = 0; r + 1 < profile.size(); ++r)
        for (int i = 0; i < segments; ++i) {
            // c sits at the same angle as a, one row further. With 3 segments a row has 4
            // vertices, so r = 1, i = 2 gives a = first + 6 and c = first + 10.
            uint32_t a = first + static_cast<uint32_t>(r) * row + i, c = a + row;
            Vector3 mid = (b.positions[a] + b.positions[c + 1]) * 0.5f;
            Vector3 out(mid.x, 0, mid.z);
            if (out.sqrMagnitude() < 1e-12f) out = Vector3(0, profile[r].ny + profile[r + 1].ny, 0);
            // Degenerate triangles at the poles are skipped.
            if (profile[r].radius > 1e-6f) b.Triangle(a, a + 1, c + 1, b.normals[a] + b.normals[c + 1]);
            // This triangle has an edge on row r + 1, the one before it on row r, so each is left
            // out where that row shrinks to a point. The limit is above 0 because std::sin of a
            // float pi is not exactly 0.
            if (profile[r + 1].radius > 1e-6f) b.Triangle(a, c + 1, c, b.normals[a] + b.normals[c]);
        }
}

}  // namespace

// Each face has its own 4 vertices, 24 in all, so it keeps a flat normal and a full 0..1 texture
// square.
Ref<Mesh> Mesh::CreateCube() {
    Builder b;
    const Vector3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : axes) {
        // Two directions spanning the face, so that u x v points along the normal.
        Vector3 u = std::fabs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3::Cross(Vector3::up(), n);
        // For n = (0, 0, 1), u is (1, 0, 0) and v is (0, 1, 0), which puts i0 at (-0.5, -0.5,
        // 0.5). The top and bottom faces take the x axis as u because up x n is zero there.
        Vector3 v = Vector3::Cross(n, u);
        Vector3 c = n * 0.5f;
        uint32_t i0 = b.Add(c - u * 0.5f - v * 0.5f, n, {0, 0});
        uint32_t i1 = b.Add(c - u * 0.5f + v * 0.5f, n, {0, 1});
        uint32_t i2 = b.Add(c + u * 0.5f + v * 0.5f, n, {1, 1});
        uint32_t i3 = b.Add(c + u * 0.5f - v * 0.5f, n, {1, 0});
        // These corners wind against n, since v x (u + v) = -n, and rely on Triangle to flip them.
        b.Triangle(i0, i1, i2, n);
        b.Triangle(i0, i2, i3, n);
    }
    return b.Build("Cube");
}

Ref<Mesh> Mesh::CreateSphere(int longitudeSegments, int latitudeSegments) {
    longitudeSegments = std::max(3, longitudeSegments);
    latitudeSegments = std::max(2, latitudeSegments);
    Builder b;
    std::vector<ProfilePoint> profile;
    // Rows run from pole to pole: 2 latitude segments give y = -0.5, 0 and 0.5 with radii 0, 0.5
    // and 0. The unit direction (r, y) also serves as the normal.
    for (int j = 0; j <= latitudeSegments; ++j) {
        float theta = Mathf::PI * j / latitudeSegments;  // 0 at the bottom pole
        float r = std::sin(theta), y = -std::cos(theta);
        profile.push_back({0.5f * r, 0.5f * y, r, y, static_cast<float>(j) / latitudeSegments});
    }
    Revolve(b, longitudeSegments, profile);
    return b.Build("Sphere");
}

Ref<Mesh> Mesh::CreateCylinder(int segments) {
    segments = std::max(3, segments);
    Builder b;
    Revolve(b, segments, {{0.5f, -1, 1, 0, 0}, {0.5f, 1, 1, 0, 1}});
    Cap(b, segments, 1, 0.5f, Vector3::up());
    Cap(b, segments, -1, 0.5f, Vector3::down());
    return b.Build("Cylinder");
}

Ref<Mesh> Mesh::CreateCapsule(int segments, int capRings) {
    segments = std::max(3, segments);
    capRings = std::max(1, capRings);
    Builder b;
    std::vector<ProfilePoint> profile;
    for (int j = 0; j <= capRings; ++j) {  // bottom hemisphere, pole first
        float theta = 0.5f * Mathf::PI * j / capRings;
        float r = std::sin(theta), y = -std::cos(theta);
        profile.push_back({0.5f * r, -0.5f + 0.5f * y, r, y, 0.25f * j / capRings});
    }
    for (int j = 0; j <= capRings; ++j) {  // top hemisphere, equator first
        float theta = 0.5f * Mathf::PI * j / capRings;
        float r = std::cos(theta), y = std::sin(theta);
        profile.push_back({0.5f * r, 0.5f + 0.5f * y, r, y, 0.75f + 0.25f * j / capRings});
    }
    // The bottom half ends at radius 0.5, y = -0.5 and the top half begins at radius 0.5, y = 0.5,
    // so joining those two rows makes the straight side, with v from 0.25 to 0.75.
    Revolve(b, segments, profile);
    return b.Build("Capsule");
}

// The apex is a row of segments + 1 vertices at one point, each with its own slanted normal, so
// the side stays smoothly shaded up to the tip.
Ref<Mesh> Mesh::CreateCone(int segments) {
    segments = std::max(3, segments);
    Builder b;
    // Side normals lean up by the slope of a cone of radius 0.5 and height 1.
    Revolve(b, segments, {{0.5f, -0.5f, 1, 0.5f, 0}, {0.0f, 0.5f, 1, 0.5f, 1}});
    Cap(b, segments, -0.5f, 0.5f, Vector3::down());
    return b.Build("Cone");
}

Ref<Mesh> Mesh::CreatePlane(int subdivisions) {
    subdivisions = std::max(1, subdivisions);
    Builder b;
    for (int j = 0; j <= subdivisions; ++j)
        for (int i = 0; i <= subdivisions; ++i) {
            float u = static_cast<float>(i) / subdivisions, v = static_cast<float>(j) / subdivisions;
            // Spans -5 to 5 on x and z; 10 subdivisions give 11 x 11 = 121 vertices and 200
            // triangles.
            b.Add({-5 + 10 * u, 0, -5 + 10 * v}, Vector3::up(), {u, v});
        }
    uint32_t row = static_cast<uint32_t>(subdivisions + 1);
    for (int j = 0; j < subdivisions; ++j)
        for (int i = 0; i < subdivisions; ++i) {
            uint32_t a = j * row + i;
            b.Triangle(a, a + row, a + row + 1, Vector3::up());
            b.Triangle(a, a + row + 1, a + 1, Vector3::up());
        }
    return b.Build("Plane");
}

Ref<Mesh> Mesh::CreateQuad() {
    Builder b;
    // The quad lies in the plane z = 0, and both triangles are wound to face this normal.
    Vector3 n = Vector3::back();
    uint32_t i0 = b.Add({-0.5f, -0.5f, 0}, n, {0, 0});
    uint32_t i1 = b.Add({-0.5f, 0.5f, 0}, n, {0, 1});
    uint32_t i2 = b.Add({0.5f, 0.5f, 0}, n, {1, 1});
    uint32_t i3 = b.Add({0.5f, -0.5f, 0}, n, {1, 0});
    b.Triangle(i0, i1, i2, n);
    b.Triangle(i0, i2, i3, n);
    return b.Build("Quad");
}

}  // namespace platform
