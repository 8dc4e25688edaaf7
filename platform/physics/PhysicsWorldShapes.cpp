/*
 * Turns a collider's shape values into the Bullet shape held by its physics entry, together with
 * the extents, radius and volume measured at the entry's scale. BuildShape takes the description
 * from the collider, has ShapeProblem judge it and passes only a usable one to BuildUsable, which
 * fills a fresh ShapeHolder. The entry becomes valid only when that holder received a shape.
 * entry.scale is read here and not computed, so it must be set before the call.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <numbers>
#include <string>

#include "platform/core/Log.h"
#include "platform/physics/BulletBridge.h"
#include "platform/physics/ShapeCheck.h"

namespace platform {

using namespace detail;

namespace {

constexpr float kBoxMargin = 0.01f;
constexpr float kHullMargin = 0.01f;

const char* KindName(const ColliderEntry& entry) {
    if (entry.upright) return "CharacterController";
    switch (entry.kind) {
        case ColliderShape::Kind::Box:
            return "BoxCollider";
        case ColliderShape::Kind::Sphere:
            return "SphereCollider";
        case ColliderShape::Kind::Capsule:
            return "CapsuleCollider";
        case ColliderShape::Kind::Mesh:
            return "MeshCollider";
    }
    return "Collider";
}

// Builds the Bullet shape of a usable `shape` at the entry's scale into `holder`, with the entry's
// measures (extents, radius, volume); leaves `holder` empty for a mesh that meets nothing.
void BuildUsable(ColliderEntry& entry, const ColliderShape& shape, ShapeHolder& holder) {
    const Vector3 scale = entry.scale;
    switch (shape.kind) {
        case ColliderShape::Kind::Box: {
            // Abs keeps the extents positive under a mirrored axis: size 2 at scale -3 gives a
            // half extent of 3.
            entry.halfExtents = Abs(Vector3::Scale(shape.size, scale)) * 0.5f;
            auto box = std::make_unique<btBoxShape>(ToBt(entry.halfExtents));
            const Vector3 h = entry.halfExtents;
            // The margin lies inside the box, so it must not exceed the smallest half extent: a
            // box 0.01 thick has 0.005 there and gets a margin of 0.005 instead of 0.01.
            box->setMargin(std::min({kBoxMargin, h.x, h.y, h.z}));
            entry.volume = 8.0f * h.x * h.y * h.z;
            holder.shape = std::move(box);
            return;
        }
        case ColliderShape::Kind::Sphere: {
            entry.radius = shape.radius * std::max({scale.x, scale.y, scale.z});
            entry.volume = 4.0f / 3.0f * std::numbers::pi_v<float> * entry.radius * entry.radius * entry.radius;
            holder.shape = std::make_unique<btSphereShape>(entry.radius);
            return;
        }
        case ColliderShape::Kind::Capsule: {
            // Used as an index into scale below, which relies on ShapeProblem having limited it to
            // 0..2.
            const int axis = shape.direction;
            float across = 0;
            // The radius follows the larger scale of the two axes across the capsule, the height
            // the scale along it: direction 1 at scale (2, 5, 3) multiplies the radius by 3 and
            // the height by 5.
            for (int i = 0; i < 3; ++i)
                if (i != axis) across = std::max(across, scale[i]);
            entry.axis = axis;
            entry.radius = shape.radius * across;
            const float length = shape.height * scale[axis];
            // The height includes both round ends. Height 2 with radius 0.5 leaves a half segment
            // of 0.5; height 0.8 with the same radius would give -0.1, so it becomes 0 and the
            // capsule is a sphere.
            entry.halfSegment = std::max(0.0f, length * 0.5f - entry.radius);
            const float r = entry.radius;
            // A cylinder of length 2 * halfSegment plus the two end caps, which make one whole
            // sphere. Bullet's capsule height is likewise the distance between the cap centres,
            // without the caps.
            entry.volume = std::numbers::pi_v<float> * r * r * (2.0f * entry.halfSegment + 4.0f / 3.0f * r);
            if (axis == 0) {
                holder.shape = std::make_unique<btCapsuleShapeX>(r, 2.0f * entry.halfSegment);
            } else if (axis == 2) {
                holder.shape = std::make_unique<btCapsuleShapeZ>(r, 2.0f * entry.halfSegment);
            } else {
                holder.shape = std::make_unique<btCapsuleShape>(r, 2.0f * entry.halfSegment);
            }
            return;
        }
        case ColliderShape::Kind::Mesh: {
            const auto& vertices = *shape.vertices;
            const auto& indices = *shape.indices;
            if (vertices.empty() || (indices.empty() && !shape.convex)) return;  // no mesh yet: nothing to meet
            Vector3 lo = vertices[0], hi = vertices[0];
            for (const Vector3& v : vertices) {
                lo = Vector3::Min(lo, v);
                hi = Vector3::Max(hi, v);
            }
            const Vector3 extent = Vector3::Scale(hi - lo, scale);
            if (shape.convex) {
                auto hull = std::make_unique<btConvexHullShape>();
                // Passing false puts off the bounds update, which is then done once for all points
                // instead of after each one.
                for (const Vector3& v : vertices) hull->addPoint(ToBt(v), false);
                hull->recalcLocalAabb();
                hull->setLocalScaling(ToBt(scale));
                hull->setMargin(kHullMargin);
                // The volume of the scaled bounding box, not of the hull: a tetrahedron filling
                // one corner of a unit cube counts as 1, not 1/6.
                entry.volume = extent.x * extent.y * extent.z;
                holder.shape = std::move(hull);
            } else {
                // Bullet's vertex array stores pointers, not copies, so the holder owns the
                // vertices, the indices and the array itself. They must stay unresized and alive
                // as long as the mesh shape.
                holder.vertices.reserve(vertices.size() * 3);
                for (const Vector3& v : vertices) holder.vertices.insert(holder.vertices.end(), {v.x, v.y, v.z});
                holder.indices = indices;
                holder.mesh = std::make_unique<btTriangleIndexVertexArray>(
                    static_cast<int>(indices.size() / 3), holder.indices.data(), static_cast<int>(3 * sizeof(int)),
                    static_cast<int>(vertices.size()), holder.vertices.data(), static_cast<int>(3 * sizeof(float)));
                auto mesh = std::make_unique<btBvhTriangleMeshShape>(holder.mesh.get(), true);
                mesh->setLocalScaling(ToBt(scale));
                entry.volume = 0;
                entry.concave = true;
                holder.shape = std::move(mesh);
            }
            return;
        }
    }
}

}  // namespace

// Rebuilds the entry from the collider's present values. The flags are cleared first, so each
// early return leaves the entry invalid.
void PhysicsWorld::BuildShape(ColliderEntry& entry) {
    Collider& collider = *entry.collider;
    const ColliderShape shape = collider.shape();
    // Compared before the stored version is overwritten. New values may be reported again, while
    // rebuilding the same bad values stays quiet after the first message.
    const bool versionChanged = entry.shapeVersion != collider._shapeVersion;
    entry.shapeVersion = collider._shapeVersion;
    if (versionChanged) entry.reported = false;
    entry.kind = shape.kind;
    entry.center = shape.center;
    entry.upright = shape.upright;
    entry.concave = false;
    entry.valid = false;
    auto holder = std::make_shared<ShapeHolder>();
    const std::string problem = ShapeProblem(shape);
    if (problem.empty()) BuildUsable(entry, shape, *holder);
    // Reached by an unusable shape and also by a mesh with nothing to meet; both drop the previous
    // shape, but only the first is logged.
    if (!holder->shape) {
        entry.shape.reset();
        if (problem.empty()) return;
        if (!entry.reported) {
            entry.reported = true;
            Log::Error(std::string(KindName(entry)) + " on '" + collider.objectName() + "' has an unusable " + problem +
                       "; it takes no part in physics until that is fixed.");
        }
        return;
    }
    entry.shape = std::move(holder);
    entry.valid = true;
}

}  // namespace platform
