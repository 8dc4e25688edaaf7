#pragma once
// NavMesh: the engine's navigation mesh (one per engine, gone at shutdown), baked from the
// colliders of the loaded level whenever code asks for it; nothing is loaded from files.
//
// Decisions:
// - Bake takes every active, enabled, solid collider that belongs to no Rigidbody and is not a
//   character mover (triggers, bodies and movers move or are not there to stand on). Colliders on
//   `obstacleLayers` are obstacles: they block as solids and the ground under and around them is
//   unwalkable (their outline, widened by the agent radius, is cut out), whatever their height.
//   Other colliders on `walkableLayers` give the ground; their surfaces up to `agentSlope` from
//   level are walkable, steps up to `agentClimb` are climbed, places with less than `agentHeight`
//   of headroom are left out, and the mesh keeps `agentRadius` from walls and edges.
// - The level is baked in tiles of 128 by 128 cells, built side by side on worker threads (as
//   many as the machine has, at most 16); the call returns when the mesh is ready, and nothing but
//   plain geometry is touched off the main thread.
// - A bake replaces the previous mesh, and every agent is placed on the new one again (keeping
//   its destination). A bake that finds no walkable ground, or that Recast cannot build, logs an
//   error, leaves no mesh and returns false. Settings out of range raise std::invalid_argument.
// - One area exists, "Walkable" (area 0, mask bit 1u << 0); area masks with that bit clear find
//   nothing. AllAreas is -1.
// - Mapping points onto the mesh: a start (path start, agent placement, Warp, a moved agent) must
//   lie within NearExtents() of the mesh; a target may lie further off, and is replaced by the
//   nearest point of the mesh within 128 units, which makes its path partial when that point is
//   not near the target.
// - SamplePosition finds the nearest point of the mesh to a point, false when it lies further
//   than maxDistance (a straight-line distance); its normal is world up.
// - CalculatePath returns true for a complete or partial path; an invalid one (no mesh, a start
//   off the mesh, nothing reachable) returns false with status PathInvalid and no corners.
#include "platform/math/Math.h"
#include "platform/navigation/NavMeshPath.h"

namespace platform {

struct NavMeshBuildSettings {
    unsigned walkableLayers = 0xFFFFFFFFu;
    unsigned obstacleLayers = 0;
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;
    float agentSlope = 45.0f;  // degrees, 0..90
    // Voxel size of the bake: across (x, z) and up (y). Smaller is finer and slower.
    float cellSize = 0.25f;
    float cellHeight = 0.2f;
    // Islands of walkable ground smaller than this (square units) are dropped.
    float minRegionArea = 2.0f;
};

struct NavMeshHit {
    Vector3 position;
    Vector3 normal;
    float distance = 0;
    int mask = 0;
    bool hit = false;
};

class NavMesh {
public:
    static constexpr int AllAreas = -1;

    static bool Bake(const NavMeshBuildSettings& settings);
    static void Clear();
    static bool SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask);
    static bool CalculatePath(Vector3 sourcePosition, Vector3 targetPosition, int areaMask, NavMeshPath& path);
    // Half the size of the box around a start point in which the mesh must lie; it follows the
    // last bake's agent size: max(1, 2 * agentRadius) across, max(2, agentHeight) up and down.
    static Vector3 NearExtents();
};

}  // namespace platform
