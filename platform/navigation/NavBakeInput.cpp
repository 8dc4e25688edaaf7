// NavBakeInput: the colliders' geometry gathered for a bake, and the level's Recast configuration.
#include "platform/navigation/NavBakeInput.h"

#include <DetourNavMesh.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

namespace {

// The convex outline of points seen from above (monotone chain), counter-clockwise in x, z.
std::vector<Vector3> OutlineFromAbove(std::vector<Vector3> points) {
    // Sorts by x, then z, the order both passes below rely on. Height plays no part, so corners
    // above one another become neighbours.
    std::sort(points.begin(), points.end(),
              [](const Vector3& a, const Vector3& b) { return a.x != b.x ? a.x < b.x : a.z < b.z; });
    // Twice the signed area of triangle o, a, b seen in x and z. It is positive for a
    // counter-clockwise turn and zero when the three line up or two of them coincide.
    auto cross = [](const Vector3& o, const Vector3& a, const Vector3& b) {
        return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
    };
    // The two passes together push fewer than 2n points, so this size holds them. The list must
    // not be empty, because size() - 1 below would wrap; Collect skips empty colliders.
    std::vector<Vector3> hull(2 * points.size());
    size_t k = 0;
    // First pass, by rising x. A corner that does not turn left is popped before the next one goes
    // in. For the unit square, (0, 1) is popped when (1, 0) arrives, leaving (0, 0), (1, 0), (1,
    // 1).
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    // Second pass, back toward the start. t keeps it from popping the first pass's points; for the
    // unit square it adds (0, 1) and then (0, 0) again.
    for (size_t i = points.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0) --k;
        hull[k++] = points[i - 1];
    }
    // The last point repeats the first, so it is dropped: five entries become the square's four
    // corners.
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

// NaN and infinity are refused along with values outside the range. The high end is always
// allowed, the low end only when lowInclusive is set.
void CheckSetting(const char* name, float value, float low, float high, bool lowInclusive = true) {
    const bool aboveLow = lowInclusive ? value >= low : value > low;
    if (!std::isfinite(value) || !aboveLow || value > high)
        throw std::invalid_argument(std::string("NavMeshBuildSettings ") + name +
                                    " is out of range: " + std::to_string(value));
}

// Appends one x, z rectangle per triangle, so triangle i has its four floats at 4 * i provided out
// starts empty.
void AppendBounds(const std::vector<float>& verts, const std::vector<int>& tris, std::vector<float>& out) {
    for (size_t t = 0; t < tris.size(); t += 3) {
        float lo[2] = {INFINITY, INFINITY}, hi[2] = {-INFINITY, -INFINITY};
        for (size_t k = 0; k < 3; ++k) {
            const float* v = &verts[static_cast<size_t>(tris[t + k]) * 3];
            lo[0] = std::min(lo[0], v[0]);
            // v[2] is z; the height v[1] is left out.
            lo[1] = std::min(lo[1], v[2]);
            hi[0] = std::max(hi[0], v[0]);
            hi[1] = std::max(hi[1], v[2]);
        }
        out.insert(out.end(), {lo[0], lo[1], hi[0], hi[1]});
    }
}

}  // namespace

void NavBakeInput::CheckSettings(const NavMeshBuildSettings& s) {
    CheckSetting("cellSize", s.cellSize, 0.01f, 100.0f);
    CheckSetting("cellHeight", s.cellHeight, 0.01f, 100.0f);
    CheckSetting("agentRadius", s.agentRadius, 0.0f, 1000.0f);
    // Zero is excluded here: any positive height rounds up to at least one voxel in Configure,
    // zero would give none.
    CheckSetting("agentHeight", s.agentHeight, 0.0f, 1000.0f, false);
    CheckSetting("agentClimb", s.agentClimb, 0.0f, 1000.0f);
    CheckSetting("agentSlope", s.agentSlope, 0.0f, 90.0f);
    CheckSetting("minRegionArea", s.minRegionArea, 0.0f, 1e9f);
}

NavBakeInput NavBakeInput::Collect(const NavMeshBuildSettings& s) {
    NavBakeInput in;
    std::vector<Vector3> v;
    std::vector<int> t;
    for (Collider* collider : SceneObject::FindObjectsOfType<Collider>()) {
        if (!collider->isActiveAndEnabled() || !collider->inWorld() || collider->isTrigger()) continue;
        if (dynamic_cast<CharacterController*>(collider) || collider->attachedRigidbody()) continue;
        const unsigned bit = 1u << collider->ownerOrNull()->layer();
        // The obstacle test comes first because walkableLayers has every bit set by default; a
        // layer in both masks counts as an obstacle.
        const bool obstacle = (s.obstacleLayers & bit) != 0;
        if (!obstacle && !(s.walkableLayers & bit)) continue;
        v.clear();
        t.clear();
        collider->AppendWorldTriangles(v, t);
        if (v.empty() || t.empty()) continue;
        auto& outVerts = obstacle ? in.obstacleVerts : in.verts;
        auto& outTris = obstacle ? in.obstacleTris : in.tris;
        // The collider's indices count from its own first vertex and are shifted to the shared
        // list. With 12 floats stored, base is 4 and local index 0 becomes 4.
        const int base = static_cast<int>(outVerts.size() / 3);
        for (const Vector3& p : v) outVerts.insert(outVerts.end(), {p.x, p.y, p.z});
        for (int i : t) outTris.push_back(base + i);
        if (obstacle) {
            NavBakeInput::Obstacle o;
            o.low = o.high = v[0].y;
            float box[4] = {v[0].x, v[0].z, v[0].x, v[0].z};
            for (const Vector3& p : v) {
                o.low = std::min(o.low, p.y);
                o.high = std::max(o.high, p.y);
                box[0] = std::min(box[0], p.x);
                box[1] = std::min(box[1], p.z);
                box[2] = std::max(box[2], p.x);
                box[3] = std::max(box[3], p.z);
            }
            for (const Vector3& p : OutlineFromAbove(v)) o.outline.insert(o.outline.end(), {p.x, p.y, p.z});
            // Fewer than nine floats means fewer than three corners, as for a flat wall seen
            // edge-on. It gets no outline, but its triangles are already in the obstacle lists.
            if (o.outline.size() < 9) continue;
            // Outline and box are added together, after the test above, so obstacle i has its box
            // at 4 * i.
            in.obstacles.push_back(std::move(o));
            in.obstacleBounds.insert(in.obstacleBounds.end(), box, box + 4);
        }
    }
    return in;
}

void NavBakeInput::Configure(const NavMeshBuildSettings& s) {
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentSlope;
    // Recast takes these in voxels. Height and radius round up and climb rounds down, so the agent
    // is never treated as smaller or more able than asked. The defaults give 10 high, 2 climb and
    // 2 radius.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Areas are counted in cells: 2 square units with 0.25 cells is 2 / 0.0625 = 32.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(20.0f / (cfg.cs * cfg.cs));
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch * 0.5f;
    const int nverts = static_cast<int>(verts.size() / 3);
    const int ntris = static_cast<int>(tris.size() / 3);
    // Only ground vertices shape the bounds, so obstacles outside them do not enlarge the bake.
    rcCalcBounds(verts.data(), nverts, cfg.bmin, cfg.bmax);
    // Recast rounds the top of every surface up to the next voxel boundary. With the boundaries
    // just under world multiples of cellHeight, surfaces at those heights (a floor at y = 0) keep
    // their height instead of floating up to a voxel above it.
    cfg.bmin[1] = (std::floor(cfg.bmin[1] / cfg.ch) - 1.0f) * cfg.ch + 0.001f * cfg.ch;
    cfg.bmax[1] += s.agentHeight;  // headroom above the highest ground
    // Marking only writes the triangles that pass the slope test, so the rest must already hold
    // the null area.
    areas.assign(static_cast<size_t>(ntris), RC_NULL_AREA);
    {
        rcContext ctx(false);
        rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, tris.data(), ntris, areas.data());
    }
    AppendBounds(verts, tris, triBounds);
    AppendBounds(obstacleVerts, obstacleTris, obstacleTriBounds);
}

}  // namespace platform
