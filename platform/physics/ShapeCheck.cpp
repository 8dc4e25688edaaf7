/*
 * Tests shape values for range and finiteness and words the first failure found. ShapeProblem
 * chooses the tests by kind and leaves filled meshes to MeshProblem, while the small predicates
 * also serve setters such as those of SphereCollider.
 */
#include "platform/physics/ShapeCheck.h"

#include <algorithm>
#include <cmath>

namespace platform::detail {

bool UsableLength(float value) {
    // NaN and infinity fail isfinite; zero passes, so a shape may be flat or a point.
    return std::isfinite(value) && value >= 0;
}

bool UsableSize(Vector3 value) {
    return UsableLength(value.x) && UsableLength(value.y) && UsableLength(value.z);
}

bool UsableCenter(Vector3 value) {
    return std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z);
}

bool UsableDirection(int value) {
    return value >= 0 && value <= 2;
}

std::string MeshProblem(const std::vector<Vector3>& vertices, const std::vector<int>& indices) {
    // Makes the triangle count, size / 3, exact when the Bullet mesh is built: 7 indices leave 1
    // over and are refused.
    if (indices.size() % 3 != 0) return "mesh (" + std::to_string(indices.size()) + " indices are not whole triangles)";
    const auto bad = std::find_if(indices.begin(), indices.end(),
                                  [&](int i) { return i < 0 || static_cast<size_t>(i) >= vertices.size(); });
    if (bad != indices.end())
        return "mesh (index " + std::to_string(*bad) + " names no vertex of " + std::to_string(vertices.size()) + ")";
    if (!std::all_of(vertices.begin(), vertices.end(), UsableCenter)) return "mesh (a vertex is not finite)";
    return {};
}

std::string ShapeProblem(const ColliderShape& shape) {
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            if (!UsableSize(shape.size) || !UsableCenter(shape.center)) return "size " + shape.size.ToString();
            return {};
        case ColliderShape::Kind::Sphere:
            if (!UsableLength(shape.radius) || !UsableCenter(shape.center))
                return "radius " + std::to_string(shape.radius);
            return {};
        case ColliderShape::Kind::Capsule:
            if (!UsableDirection(shape.direction)) return "direction " + std::to_string(shape.direction);
            if (!UsableLength(shape.radius) || !UsableLength(shape.height) || !UsableCenter(shape.center))
                return "radius or height";
            return {};
        case ColliderShape::Kind::Mesh:
            // A convex mesh without indices goes on: 0 % 3 is 0 and no index can be bad, so only
            // its vertices are tested.
            if (shape.vertices->empty() || (shape.indices->empty() && !shape.convex)) return {};
            return MeshProblem(*shape.vertices, *shape.indices);
    }
    return {};
}

}  // namespace platform::detail
