// NavigationWorld, mapping points onto the mesh and paths over it: the queries behind NavMesh and
// the agents' paths.
#include "platform/navigation/NavigationWorld.h"

#include <algorithm>

#include "platform/navigation/NavVectors.h"

namespace platform {

namespace {

// Capacity of the polygon buffer given to Detour. A longer route is cut off there, and FindPath
// reports it as partial because its last polygon is not the goal's.
constexpr int kMaxPathPolys = 2048;
// Used twice in MapTarget: as the half-size of the last search box and as the longest straight
// distance accepted.
constexpr float kFarTarget = 128.0f;

}  // namespace

// Only the low 16 bits of the mask survive, since Detour's polygon flags are 16 bits wide. A mask
// of -1 becomes 0xFFFF and admits polygons with any flag set; 0 admits none.
dtQueryFilter NavigationWorld::FilterFor(int areaMask) {
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xFFFFu));
    filter.setExcludeFlags(0);
    return filter;
}

std::optional<NavigationWorld::Mapped> NavigationWorld::MapStart(Vector3 point, const dtQueryFilter& filter) const {
    if (!_query || !Finite(point)) return std::nullopt;
    float center[3], extents[3], nearest[3];
    Copy(point, center);
    Copy(NearExtents(), extents);
    dtPolyRef ref = 0;
    // Detour reports success with a zero ref when the box holds no matching polygon, so both have
    // to be checked.
    if (dtStatusFailed(_query->findNearestPoly(center, extents, &filter, &ref, nearest)) || !ref) return std::nullopt;
    return Mapped{ref, ToVector(nearest), true};
}

// Tries the near box first and marks only that result as near. FindPath relies on the mark to call
// a path to a far substitute partial.
std::optional<NavigationWorld::Mapped> NavigationWorld::MapTarget(Vector3 point, const dtQueryFilter& filter) const {
    if (auto near = MapStart(point, filter)) return near;
    if (!_query || !Finite(point)) return std::nullopt;
    float center[3], nearest[3];
    Copy(point, center);
    // The half-size runs through 8, 32 and 128, so the widest search happens only when the smaller
    // ones find nothing. A corner of the last box is about 221 away, hence the separate distance
    // check.
    for (float reach = 8.0f; reach <= kFarTarget; reach *= 4.0f) {
        const float extents[3] = {reach, reach, reach};
        dtPolyRef ref = 0;
        if (dtStatusSucceed(_query->findNearestPoly(center, extents, &filter, &ref, nearest)) && ref &&
            Vector3::Distance(ToVector(nearest), point) <= kFarTarget)
            return Mapped{ref, ToVector(nearest), false};
    }
    return std::nullopt;
}

// The polygon list is grown to full capacity for Detour and cut to the real count only on success,
// so the outputs mean something only when this returns true.
bool NavigationWorld::FindPath(dtPolyRef startRef, Vector3 start, Vector3 target, const dtQueryFilter& filter,
                               std::vector<dtPolyRef>& polys, Vector3& end, bool& partial,
                               Vector3& mappedTarget) const {
    const auto goal = MapTarget(target, filter);
    if (!goal) return false;
    mappedTarget = goal->point;
    float from[3], to[3];
    Copy(start, from);
    Copy(goal->point, to);
    polys.resize(kMaxPathPolys);
    int count = 0;
    const dtStatus status =
        _query->findPath(startRef, goal->ref, from, to, &filter, polys.data(), &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return false;
    polys.resize(static_cast<size_t>(count));
    const bool reached = polys.back() == goal->ref;
    partial = !reached || !goal->near || dtStatusDetail(status, DT_PARTIAL_RESULT);
    end = goal->point;
    // Without a full route the corridor stops short of the goal, so the end is pulled onto its
    // last polygon. If that lookup fails, the end stays at the goal's point.
    if (!reached) {
        float closest[3];
        if (dtStatusSucceed(_query->closestPointOnPoly(polys.back(), to, closest, nullptr))) end = ToVector(closest);
    }
    return true;
}

bool NavigationWorld::SamplePosition(Vector3 point, NavMeshHit& hit, float maxDistance, int areaMask) const {
    hit = NavMeshHit();
    // Writing the test as a negated comparison also turns away a NaN distance.
    if (!_query || !Finite(point) || !(maxDistance >= 0)) return false;
    const dtQueryFilter filter = FilterFor(areaMask);
    float center[3], nearest[3];
    Copy(point, center);
    // Keeps the box finite when the caller passes infinity; the distance test below still uses the
    // caller's own limit.
    const float reach = std::min(maxDistance, 1e6f);
    const float extents[3] = {reach, reach, reach};
    dtPolyRef ref = 0;
    if (dtStatusFailed(_query->findNearestPoly(center, extents, &filter, &ref, nearest)) || !ref) return false;
    const float distance = Vector3::Distance(ToVector(nearest), point);
    // The box reaches further at its corners than the limit: with a limit of 1, a corner is about
    // 1.73 away.
    if (distance > maxDistance) return false;
    hit.position = ToVector(nearest);
    hit.normal = Vector3::up();
    hit.distance = distance;
    hit.mask = 1;
    hit.hit = true;
    return true;
}

bool NavigationWorld::CalculatePath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path) const {
    path.ClearCorners();
    const dtQueryFilter filter = FilterFor(areaMask);
    const auto start = MapStart(from, filter);
    if (!start) return false;
    // The list is a member reused between calls, so two path queries on one world must not run at
    // the same time.
    std::vector<dtPolyRef>& polys = _pathPolys;
    Vector3 end, mapped;
    bool partial = false;
    if (!FindPath(start->ref, start->point, to, filter, polys, end, partial, mapped)) return false;
    float a[3], b[3];
    Copy(start->point, a);
    Copy(end, b);
    std::vector<float>& corners = CornerScratch();
    int count = 0;
    if (dtStatusFailed(_query->findStraightPath(a, b, polys.data(), static_cast<int>(polys.size()), corners.data(),
                                                nullptr, nullptr, &count, kMaxCorners)))
        return false;
    // Corners are packed as three floats each, so corner 2 starts at index 6.
    for (int i = 0; i < count; ++i) path.corners.push_back(ToVector(&corners[static_cast<size_t>(i) * 3]));
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

}  // namespace platform
