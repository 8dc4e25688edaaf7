#pragma once
// The rules a collider's shape values must meet, in one place: the setters refuse values that
// break them, and the physics world keeps a shape that breaks them (loaded through a field table)
// out of the world. Private to the physics module.
#include <string>
#include <vector>

#include "platform/physics/Collider.h"

namespace platform::detail {

// Finite and at least zero (radius, height, each axis of a size).
bool UsableLength(float value);
bool UsableSize(Vector3 value);
bool UsableCenter(Vector3 value);
// A capsule's axis: 0 (x), 1 (y) or 2 (z).
bool UsableDirection(int value);
// What is wrong with a mesh, as words for a message ("mesh (index 7 names no vertex of 3)"); empty
// when its indices are whole triangles naming its vertices and every vertex is finite.
std::string MeshProblem(const std::vector<Vector3>& vertices, const std::vector<int>& indices);

// What makes `shape` unusable, as words for a message ("size (-1.00, 1.00, 1.00)", "direction 3");
// empty when it is usable. A mesh without vertices (or without triangles, unless convex) is usable:
// it meets nothing.
std::string ShapeProblem(const ColliderShape& shape);

}  // namespace platform::detail
