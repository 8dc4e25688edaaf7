#include "platform/navigation/NavigationWorld.h"

#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <DetourPathQueue.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

namespace {

constexpr unsigned short kWalkableFlag = 1;  // poly flag of area 0, the only area
constexpr int kMaxPathPolys = 2048;
constexpr int kCorridorPolys = 255;  // the crowd's corridors hold fewer than 256
constexpr int kMaxCorners = 256;
constexpr int kQueryNodes = 8192;
constexpr float kFarTarget = 128.0f;
constexpr float kArrivalTolerance = 0.01f;
constexpr float kResumeDistance = 0.1f;
constexpr int kAvoidanceProfiles = 8;

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
void Copy(Vector3 v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
Vector3 ToVector(const float* v) {
    return {v[0], v[1], v[2]};
}
float Horizontal(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Collects Recast's errors so that a failed bake can say why.
class BakeContext : public rcContext {
public:
    BakeContext() : rcContext(true) {}
    std::string errors;

protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        if (category != RC_LOG_ERROR) return;
        if (!errors.empty()) errors += "; ";
        errors.append(message, static_cast<size_t>(length));
    }
};

template <class T, void (*Free)(T*)>
struct RecastPtr {
    T* p;
    explicit RecastPtr(T* value) : p(value) {}
    ~RecastPtr() { Free(p); }
    RecastPtr(const RecastPtr&) = delete;
    RecastPtr& operator=(const RecastPtr&) = delete;
    T& operator*() const { return *p; }
    T* operator->() const { return p; }
};

struct Obstacle {
    std::vector<float> outline;  // convex, x y z per corner (y unused)
    float low = 0;
    float high = 0;
};

// The convex outline of points seen from above (monotone chain), counter-clockwise in x, z.
std::vector<Vector3> OutlineFromAbove(std::vector<Vector3> points) {
    std::sort(points.begin(), points.end(),
              [](const Vector3& a, const Vector3& b) { return a.x != b.x ? a.x < b.x : a.z < b.z; });
    auto cross = [](const Vector3& o, const Vector3& a, const Vector3& b) {
        return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
    };
    std::vector<Vector3> hull(2 * points.size());
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    for (size_t i = points.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0) --k;
        hull[k++] = points[i - 1];
    }
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

void CheckSetting(const char* name, float value, float low, float high, bool lowInclusive = true) {
    const bool aboveLow = lowInclusive ? value >= low : value > low;
    if (!std::isfinite(value) || !aboveLow || value > high)
        throw std::invalid_argument(std::string("NavMeshBuildSettings ") + name +
                                    " is out of range: " + std::to_string(value));
}

}  // namespace

// ---- lifetime ----

NavigationWorld& NavigationWorld::Current() {
    NavigationWorld* world = Engine::Instance().Service<NavigationWorld>();
    if (!world) throw std::logic_error("Navigation: the engine has shut down");
    return *world;
}

NavigationWorld* NavigationWorld::TryCurrent() {
    return FindCurrentService<NavigationWorld>();
}

NavigationWorld::NavigationWorld(Engine& engine) : _engine(engine) {
    _hook = engine.AddFrameHook(FrameSlot::Navigation, [this] { Update(); });
}

NavigationWorld::~NavigationWorld() {
    _engine.RemoveFrameHook(_hook);
    for (NavMeshAgent* agent : _agents) {
        agent->_registered = false;
        agent->_crowdIndex = -1;
    }
    ReleaseMesh();
}

void NavigationWorld::Clear() {
    for (NavMeshAgent* agent : _agents) {
        agent->_hasPath = false;
        agent->_hasDestination = false;
        agent->_pathStatus = NavMeshPathStatus::PathInvalid;
        agent->_remaining = 0;
        agent->_remainingKnown = true;
    }
    ReleaseMesh();
}

void NavigationWorld::ReleaseMesh() {
    for (NavMeshAgent* agent : _agents) agent->_crowdIndex = -1;
    dtFreeCrowd(_crowd);
    _crowd = nullptr;
    _crowdCapacity = 0;
    dtFreeNavMeshQuery(_query);
    _query = nullptr;
    dtFreeNavMesh(_mesh);
    _mesh = nullptr;
}

Vector3 NavigationWorld::NearExtentsFor(const NavMeshBuildSettings& settings) {
    const float across = std::max(1.0f, 2.0f * settings.agentRadius);
    const float up = std::max(2.0f, settings.agentHeight);
    return {across, up, across};
}

// ---- baking ----

namespace {

constexpr int kTileCells = 128;  // cells along each side of a tile, borders excluded

// Everything one tile needs, gathered on the main thread; workers only read it.
struct BakeInput {
    rcConfig cfg{};  // the level's: bounds, cell sizes, agent values
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;  // per triangle: walkable or not, from its slope
    std::vector<float> triBounds;      // per triangle: min x, min z, max x, max z
    std::vector<float> obstacleVerts;
    std::vector<int> obstacleTris;
    std::vector<float> obstacleTriBounds;
    std::vector<Obstacle> obstacles;
    std::vector<float> obstacleBounds;  // per obstacle: min x, min z, max x, max z
};

void AppendBounds(const std::vector<float>& verts, const std::vector<int>& tris, std::vector<float>& out) {
    for (size_t t = 0; t < tris.size(); t += 3) {
        float lo[2] = {INFINITY, INFINITY}, hi[2] = {-INFINITY, -INFINITY};
        for (size_t k = 0; k < 3; ++k) {
            const float* v = &verts[static_cast<size_t>(tris[t + k]) * 3];
            lo[0] = std::min(lo[0], v[0]);
            lo[1] = std::min(lo[1], v[2]);
            hi[0] = std::max(hi[0], v[0]);
            hi[1] = std::max(hi[1], v[2]);
        }
        out.insert(out.end(), {lo[0], lo[1], hi[0], hi[1]});
    }
}

bool Overlaps(const float* box, const float* bmin, const float* bmax) {
    return box[0] <= bmax[0] && box[2] >= bmin[0] && box[1] <= bmax[2] && box[3] >= bmin[2];
}

struct TileResult {
    unsigned char* data = nullptr;
    int size = 0;
    std::string error;  // empty: built (data may still be null for a tile without ground)
};

// One tile through Recast's pipeline and into Detour's format. Runs on a worker thread.
TileResult BuildTile(const BakeInput& in, int tx, int ty) {
    TileResult result;
    rcConfig cfg = in.cfg;
    cfg.tileSize = kTileCells;
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    const float tileWidth = static_cast<float>(cfg.tileSize) * cfg.cs;
    const float pad = static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] = in.cfg.bmin[0] + static_cast<float>(tx) * tileWidth - pad;
    cfg.bmin[2] = in.cfg.bmin[2] + static_cast<float>(ty) * tileWidth - pad;
    cfg.bmax[0] = in.cfg.bmin[0] + static_cast<float>(tx + 1) * tileWidth + pad;
    cfg.bmax[2] = in.cfg.bmin[2] + static_cast<float>(ty + 1) * tileWidth + pad;

    BakeContext ctx;
    auto fail = [&](const std::string& what) {
        result.error = what + (ctx.errors.empty() ? "" : " (" + ctx.errors + ")");
        return std::move(result);
    };
    auto select = [&](const std::vector<int>& tris, const std::vector<float>& bounds, std::vector<int>& picked) {
        for (size_t t = 0; t * 3 < tris.size(); ++t)
            if (Overlaps(&bounds[t * 4], cfg.bmin, cfg.bmax)) picked.push_back(static_cast<int>(t));
    };
    std::vector<int> picked;
    select(in.tris, in.triBounds, picked);
    if (picked.empty()) return result;

    RecastPtr<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("out of memory for the height field");
    for (int t : picked) {
        const int* tri = &in.tris[static_cast<size_t>(t) * 3];
        if (!rcRasterizeTriangle(&ctx, &in.verts[static_cast<size_t>(tri[0]) * 3],
                                 &in.verts[static_cast<size_t>(tri[1]) * 3], &in.verts[static_cast<size_t>(tri[2]) * 3],
                                 in.areas[static_cast<size_t>(t)], *solid, cfg.walkableClimb))
            return fail("rasterising the ground");
    }
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    // Obstacles go in after that filter so that a low one is never stepped onto.
    picked.clear();
    select(in.obstacleTris, in.obstacleTriBounds, picked);
    for (int t : picked) {
        const int* tri = &in.obstacleTris[static_cast<size_t>(t) * 3];
        if (!rcRasterizeTriangle(&ctx, &in.obstacleVerts[static_cast<size_t>(tri[0]) * 3],
                                 &in.obstacleVerts[static_cast<size_t>(tri[1]) * 3],
                                 &in.obstacleVerts[static_cast<size_t>(tri[2]) * 3], RC_NULL_AREA, *solid,
                                 cfg.walkableClimb))
            return fail("rasterising the obstacles");
    }
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return fail("building the compact height field");
    for (size_t i = 0; i < in.obstacles.size(); ++i) {
        if (!Overlaps(&in.obstacleBounds[i * 4], cfg.bmin, cfg.bmax)) continue;
        const Obstacle& o = in.obstacles[i];
        rcMarkConvexPolyArea(&ctx, o.outline.data(), static_cast<int>(o.outline.size() / 3), o.low - cfg.ch,
                             o.high + cfg.ch, RC_NULL_AREA, *chf);
    }
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("eroding by the agent radius");
    if (!rcBuildDistanceField(&ctx, *chf)) return fail("building the distance field");
    if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
        return fail("building regions");
    RecastPtr<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
    if (!rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return fail("tracing contours");
    if (contours->nconts == 0) return result;
    RecastPtr<rcPolyMesh, rcFreePolyMesh> pmesh(rcAllocPolyMesh());
    if (!rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh)) return fail("building polygons");
    if (pmesh->npolys == 0) return result;
    RecastPtr<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return fail("building the height detail");
    // The detail builder lifts its sampled points by one cell height above the surface it
    // sampled, while Detour takes polygon corners unlifted: put the samples back on the surface.
    for (int i = 0; i < dmesh->nverts; ++i) dmesh->verts[i * 3 + 1] -= cfg.ch;
    for (int i = 0; i < pmesh->npolys; ++i) {
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
        pmesh->areas[i] = 0;
    }

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    params.walkableHeight = static_cast<float>(cfg.walkableHeight) * cfg.ch;
    params.walkableRadius = static_cast<float>(cfg.walkableRadius) * cfg.cs;
    params.walkableClimb = static_cast<float>(cfg.walkableClimb) * cfg.ch;
    params.tileX = tx;
    params.tileY = ty;
    params.tileLayer = 0;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    if (!dtCreateNavMeshData(&params, &result.data, &result.size)) return fail("packing a tile for Detour");
    return result;
}

}  // namespace

bool NavigationWorld::Bake(const NavMeshBuildSettings& s) {
    CheckSetting("cellSize", s.cellSize, 0.01f, 100.0f);
    CheckSetting("cellHeight", s.cellHeight, 0.01f, 100.0f);
    CheckSetting("agentRadius", s.agentRadius, 0.0f, 1000.0f);
    CheckSetting("agentHeight", s.agentHeight, 0.0f, 1000.0f, false);
    CheckSetting("agentClimb", s.agentClimb, 0.0f, 1000.0f);
    CheckSetting("agentSlope", s.agentSlope, 0.0f, 90.0f);
    CheckSetting("minRegionArea", s.minRegionArea, 0.0f, 1e9f);

    // Geometry: world-space triangles of the walkable ground and of the obstacles, and the
    // obstacles' outlines seen from above.
    BakeInput in;
    std::vector<Vector3> v;
    std::vector<int> t;
    for (Collider* collider : SceneObject::FindObjectsOfType<Collider>()) {
        if (!collider->isActiveAndEnabled() || !collider->inWorld() || collider->isTrigger()) continue;
        if (dynamic_cast<CharacterController*>(collider) || collider->attachedRigidbody()) continue;
        const unsigned bit = 1u << collider->ownerOrNull()->layer();
        const bool obstacle = (s.obstacleLayers & bit) != 0;
        if (!obstacle && !(s.walkableLayers & bit)) continue;
        v.clear();
        t.clear();
        collider->AppendWorldTriangles(v, t);
        if (v.empty() || t.empty()) continue;
        auto& outVerts = obstacle ? in.obstacleVerts : in.verts;
        auto& outTris = obstacle ? in.obstacleTris : in.tris;
        const int base = static_cast<int>(outVerts.size() / 3);
        for (const Vector3& p : v) outVerts.insert(outVerts.end(), {p.x, p.y, p.z});
        for (int i : t) outTris.push_back(base + i);
        if (obstacle) {
            Obstacle o;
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
            if (o.outline.size() < 9) continue;
            in.obstacles.push_back(std::move(o));
            in.obstacleBounds.insert(in.obstacleBounds.end(), box, box + 4);
        }
    }

    ReleaseMesh();
    _settings = s;
    if (in.tris.empty()) {
        Log::Error("NavMesh bake found no walkable ground: no enabled solid collider on the walkable layers.");
        return false;
    }

    rcConfig& cfg = in.cfg;
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(20.0f / (cfg.cs * cfg.cs));
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch * 0.5f;
    const int nverts = static_cast<int>(in.verts.size() / 3);
    const int ntris = static_cast<int>(in.tris.size() / 3);
    rcCalcBounds(in.verts.data(), nverts, cfg.bmin, cfg.bmax);
    // Recast rounds the top of every surface up to the next voxel boundary. With the boundaries
    // just under world multiples of cellHeight, surfaces at those heights (a floor at y = 0) keep
    // their height instead of floating up to a voxel above it.
    cfg.bmin[1] = (std::floor(cfg.bmin[1] / cfg.ch) - 1.0f) * cfg.ch + 0.001f * cfg.ch;
    cfg.bmax[1] += s.agentHeight;  // headroom above the highest ground
    in.areas.assign(static_cast<size_t>(ntris), RC_NULL_AREA);
    {
        rcContext ctx(false);
        rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, in.verts.data(), nverts, in.tris.data(), ntris,
                                in.areas.data());
    }
    AppendBounds(in.verts, in.tris, in.triBounds);
    AppendBounds(in.obstacleVerts, in.obstacleTris, in.obstacleTriBounds);

    int gridWidth = 0, gridHeight = 0;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &gridWidth, &gridHeight);
    const int tilesX = (gridWidth + kTileCells - 1) / kTileCells;
    const int tilesY = (gridHeight + kTileCells - 1) / kTileCells;
    int tileBits = 0;
    while ((1 << tileBits) < tilesX * tilesY) ++tileBits;
    if (tileBits > 14) {
        Log::Error("NavMesh bake failed: the level is " + std::to_string(gridWidth) + " by " +
                   std::to_string(gridHeight) + " cells, more than the mesh can hold; use a larger cellSize.");
        return false;
    }

    // Tiles are independent: build them on worker threads, then hand them to Detour here.
    const int tileCount = tilesX * tilesY;
    std::vector<TileResult> results(static_cast<size_t>(tileCount));
    std::atomic<int> next{0};
    auto work = [&] {
        for (int i; (i = next.fetch_add(1)) < tileCount;)
            results[static_cast<size_t>(i)] = BuildTile(in, i % tilesX, i / tilesX);
    };
    const int workers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, std::min(tileCount, 16));
    std::vector<std::thread> threads;
    for (int i = 1; i < workers; ++i) threads.emplace_back(work);
    work();
    for (auto& thread : threads) thread.join();

    auto freeAll = [&] {
        for (auto& r : results) dtFree(std::exchange(r.data, nullptr));
    };
    for (auto& r : results)
        if (!r.error.empty()) {
            const std::string error = r.error;
            freeAll();
            Log::Error("NavMesh bake failed: " + error + ".");
            return false;
        }
    dtNavMeshParams params{};
    rcVcopy(params.orig, cfg.bmin);
    params.tileWidth = static_cast<float>(kTileCells) * cfg.cs;
    params.tileHeight = params.tileWidth;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (22 - tileBits);
    dtNavMesh* mesh = dtAllocNavMesh();
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        dtFreeNavMesh(mesh);
        freeAll();
        Log::Error("NavMesh bake failed: Detour could not hold the mesh.");
        return false;
    }
    bool any = false;
    for (auto& r : results) {
        if (!r.data) continue;
        if (dtStatusFailed(mesh->addTile(r.data, r.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFreeNavMesh(mesh);
            freeAll();
            Log::Error("NavMesh bake failed: Detour refused a tile.");
            return false;
        }
        r.data = nullptr;  // the mesh owns it now
        any = true;
    }
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    if (!any || !query || dtStatusFailed(query->init(mesh, kQueryNodes))) {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
        Log::Error(any ? "NavMesh bake failed: path queries could not be prepared."
                       : "NavMesh bake failed: no walkable polygons are left after the agent's radius and height.");
        return false;
    }
    _mesh = mesh;
    _query = query;
    RebuildCrowd(0, 0);
    return true;
}

// ---- mapping and paths ----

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
    if (dtStatusFailed(_query->findNearestPoly(center, extents, &filter, &ref, nearest)) || !ref) return std::nullopt;
    return Mapped{ref, ToVector(nearest), true};
}

std::optional<NavigationWorld::Mapped> NavigationWorld::MapTarget(Vector3 point, const dtQueryFilter& filter) const {
    if (auto near = MapStart(point, filter)) return near;
    if (!_query || !Finite(point)) return std::nullopt;
    float center[3], nearest[3];
    Copy(point, center);
    for (float reach = 8.0f; reach <= kFarTarget; reach *= 4.0f) {
        const float extents[3] = {reach, reach, reach};
        dtPolyRef ref = 0;
        if (dtStatusSucceed(_query->findNearestPoly(center, extents, &filter, &ref, nearest)) && ref &&
            Vector3::Distance(ToVector(nearest), point) <= kFarTarget)
            return Mapped{ref, ToVector(nearest), false};
    }
    return std::nullopt;
}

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
    if (!reached) {
        float closest[3];
        if (dtStatusSucceed(_query->closestPointOnPoly(polys.back(), to, closest, nullptr))) end = ToVector(closest);
    }
    return true;
}

bool NavigationWorld::SamplePosition(Vector3 point, NavMeshHit& hit, float maxDistance, int areaMask) const {
    hit = NavMeshHit();
    if (!_query || !Finite(point) || !(maxDistance >= 0)) return false;
    const dtQueryFilter filter = FilterFor(areaMask);
    float center[3], nearest[3];
    Copy(point, center);
    const float reach = std::min(maxDistance, 1e6f);
    const float extents[3] = {reach, reach, reach};
    dtPolyRef ref = 0;
    if (dtStatusFailed(_query->findNearestPoly(center, extents, &filter, &ref, nearest)) || !ref) return false;
    const float distance = Vector3::Distance(ToVector(nearest), point);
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
    for (int i = 0; i < count; ++i) path.corners.push_back(ToVector(&corners[static_cast<size_t>(i) * 3]));
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

// ---- the crowd ----

dtCrowdAgent* NavigationWorld::CrowdAgent(const NavMeshAgent& agent) const {
    if (!_crowd || agent._crowdIndex < 0) return nullptr;
    dtCrowdAgent* ag = _crowd->getEditableAgent(agent._crowdIndex);
    return ag && ag->active ? ag : nullptr;
}

dtCrowdAgentParams NavigationWorld::ParamsFor(const NavMeshAgent& agent, float maxSpeed) const {
    dtCrowdAgentParams p{};
    p.radius = agent._radius;
    p.height = agent._height;
    p.maxAcceleration = agent._acceleration;
    p.maxSpeed = maxSpeed;
    p.collisionQueryRange = std::max(agent._radius * 12.0f, 1.0f);
    p.pathOptimizationRange = std::max(agent._radius * 30.0f, 1.0f);
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                    DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    p.obstacleAvoidanceType =
        static_cast<unsigned char>(std::clamp(agent._avoidancePriority * kAvoidanceProfiles / 100, 0, 7));
    p.queryFilterType = (agent._areaMask & 1) ? 0 : 1;
    return p;
}

void NavigationWorld::RebuildCrowd(int capacity, float maxRadius) {
    if (!_mesh) return;
    for (NavMeshAgent* agent : _agents) agent->_crowdIndex = -1;
    dtFreeCrowd(_crowd);
    _crowd = nullptr;
    float radius = std::max({maxRadius, _settings.agentRadius, 0.1f});
    for (NavMeshAgent* agent : _agents) radius = std::max(radius, agent->_radius);
    _crowdRadius = radius * 1.5f;
    _crowdCapacity = std::max({capacity, static_cast<int>(_agents.size()) * 2, 64});
    _crowd = dtAllocCrowd();
    if (!_crowd || !_crowd->init(_crowdCapacity, _crowdRadius, _mesh)) {
        dtFreeCrowd(_crowd);
        _crowd = nullptr;
        Log::Error("Navigation agents cannot be steered: the crowd could not be created.");
        return;
    }
    _crowd->getEditableFilter(0)->setIncludeFlags(0xFFFF);
    _crowd->getEditableFilter(1)->setIncludeFlags(0);
    // Profile 0 belongs to the most important agents: they weigh their own course most and
    // collisions least; profile 7 gives way the most.
    for (int i = 0; i < kAvoidanceProfiles; ++i) {
        const float yielding = static_cast<float>(i) / (kAvoidanceProfiles - 1);
        dtObstacleAvoidanceParams p{};
        p.velBias = 0.5f;
        p.weightDesVel = 2.0f * (1.75f - 1.5f * yielding);
        p.weightCurVel = 0.75f;
        p.weightSide = 0.75f;
        p.weightToi = 2.5f * (0.25f + 1.5f * yielding);
        p.horizTime = 2.5f;
        p.gridSize = 33;
        p.adaptiveDivs = 5;
        p.adaptiveRings = 2;
        p.adaptiveDepth = 1;
        _crowd->setObstacleAvoidanceParams(i, &p);
    }
    for (NavMeshAgent* agent : _agents) {
        agent->_placementSerial = 0;
        Place(*agent);
    }
}

void NavigationWorld::Place(NavMeshAgent& agent) {
    if (!_crowd || agent._crowdIndex >= 0) return;
    Transform& t = agent.transform();
    const auto spot = MapStart(t.position() - Vector3::up() * agent._baseOffset, FilterFor(agent._areaMask));
    if (!spot) {
        agent._placementSerial = t.writeSerial();
        return;
    }
    if (agent._radius > _crowdRadius || static_cast<int>(_agents.size()) > _crowdCapacity) {
        RebuildCrowd(_crowdCapacity * 2, agent._radius);
        return;
    }
    float pos[3];
    Copy(spot->point, pos);
    const dtCrowdAgentParams params = ParamsFor(agent, agent._speed);
    const int index = _crowd->addAgent(pos, &params);
    if (index < 0) {
        RebuildCrowd(_crowdCapacity * 2, 0);
        return;
    }
    agent._crowdIndex = index;
    agent._paramsDirty = false;
    agent._arrived = false;
    if (agent._updatePosition) t.SetPosition(spot->point + Vector3::up() * agent._baseOffset);
    agent._seenSerial = t.writeSerial();
    if (agent._hasPath) Replan(agent);
}

void NavigationWorld::Unplace(NavMeshAgent& agent) {
    if (_crowd && agent._crowdIndex >= 0) _crowd->removeAgent(agent._crowdIndex);
    agent._crowdIndex = -1;
}

void NavigationWorld::AddAgent(NavMeshAgent& agent) {
    if (agent._registered) return;
    agent._registered = true;
    agent._crowdIndex = -1;
    agent._placementSerial = 0;
    _agents.push_back(&agent);
    Place(agent);
}

void NavigationWorld::RemoveAgent(NavMeshAgent& agent) {
    if (!agent._registered) return;
    Unplace(agent);
    agent._registered = false;
    agent._hasPath = false;
    agent._pathStatus = NavMeshPathStatus::PathInvalid;
    agent._remaining = 0;
    agent._remainingKnown = true;
    std::erase(_agents, &agent);
}

bool NavigationWorld::OnMesh(const NavMeshAgent& agent) const {
    const dtCrowdAgent* ag = CrowdAgent(agent);
    return ag && ag->state == DT_CROWDAGENT_STATE_WALKING;
}

bool NavigationWorld::SetDestination(NavMeshAgent& agent, Vector3 target) {
    dtCrowdAgent* ag = CrowdAgent(agent);
    if (!ag || ag->state != DT_CROWDAGENT_STATE_WALKING || !Finite(target)) return false;
    const dtPolyRef startRef = ag->corridor.getFirstPoly();
    if (!startRef) return false;
    const dtQueryFilter& filter = *_crowd->getFilter(ag->params.queryFilterType);
    std::vector<dtPolyRef>& polys = _pathPolys;
    Vector3 end, mapped;
    bool partial = false;
    if (!FindPath(startRef, ToVector(ag->npos), target, filter, polys, end, partial, mapped)) return false;
    const int count = std::min(static_cast<int>(polys.size()), kCorridorPolys);
    agent._truncated = static_cast<int>(polys.size()) > kCorridorPolys;
    float corridorEnd[3];
    Copy(end, corridorEnd);
    if (agent._truncated) {
        float closest[3];
        if (dtStatusSucceed(
                _query->closestPointOnPoly(polys[static_cast<size_t>(count - 1)], corridorEnd, closest, nullptr)))
            dtVcopy(corridorEnd, closest);
    }
    ag->corridor.setCorridor(corridorEnd, polys.data(), count);
    ag->boundary.reset();
    ag->partial = partial;
    ag->targetRef = polys[static_cast<size_t>(count - 1)];
    ag->targetPathqRef = DT_PATHQ_INVALID;
    ag->targetReplan = false;
    ag->targetReplanTime = 0;
    dtVcopy(ag->targetPos, corridorEnd);
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
    agent._hasPath = true;
    agent._arrived = false;
    agent._destination = mapped;
    agent._hasDestination = true;
    agent._pathStatus = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    ComputeRemaining(agent, kMaxCorners);
    return true;
}

bool NavigationWorld::Replan(NavMeshAgent& agent) {
    if (agent._hasDestination && SetDestination(agent, agent._destination)) return true;
    ResetPath(agent);
    return false;
}

bool NavigationWorld::CalculateAgentPath(const NavMeshAgent& agent, Vector3 target, NavMeshPath& path) const {
    path.ClearCorners();
    const dtCrowdAgent* ag = CrowdAgent(agent);
    if (!ag || ag->state != DT_CROWDAGENT_STATE_WALKING) return false;
    const dtQueryFilter& filter = *_crowd->getFilter(ag->params.queryFilterType);
    std::vector<dtPolyRef>& polys = _pathPolys;
    Vector3 end, mapped;
    bool partial = false;
    if (!FindPath(ag->corridor.getFirstPoly(), ToVector(ag->npos), target, filter, polys, end, partial, mapped))
        return false;
    float b[3];
    Copy(end, b);
    std::vector<float>& corners = CornerScratch();
    int count = 0;
    if (dtStatusFailed(_query->findStraightPath(ag->npos, b, polys.data(), static_cast<int>(polys.size()),
                                                corners.data(), nullptr, nullptr, &count, kMaxCorners)))
        return false;
    for (int i = 0; i < count; ++i) path.corners.push_back(ToVector(&corners[static_cast<size_t>(i) * 3]));
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

bool NavigationWorld::Warp(NavMeshAgent& agent, Vector3 position) {
    if (!_crowd) return false;
    const auto spot = MapStart(position, FilterFor(agent._areaMask));
    if (!spot) return false;
    if (agent._crowdIndex < 0) {
        Transform& t = agent.transform();
        t.SetPosition(spot->point + Vector3::up() * agent._baseOffset);
        agent._hasPath = false;
        Place(agent);
        return agent._crowdIndex >= 0;
    }
    dtCrowdAgent* ag = CrowdAgent(agent);
    float pos[3];
    Copy(spot->point, pos);
    ag->corridor.reset(spot->ref, pos);
    ag->boundary.reset();
    ag->partial = false;
    ag->topologyOptTime = 0;
    ag->targetReplanTime = 0;
    ag->state = DT_CROWDAGENT_STATE_WALKING;
    dtVcopy(ag->npos, pos);
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    ResetPath(agent);
    Transform& t = agent.transform();
    t.SetPosition(spot->point + Vector3::up() * agent._baseOffset);
    agent._seenSerial = t.writeSerial();
    return true;
}

void NavigationWorld::ResetPath(NavMeshAgent& agent) {
    if (CrowdAgent(agent)) _crowd->resetMoveTarget(agent._crowdIndex);
    agent._hasPath = false;
    agent._arrived = false;
    agent._truncated = false;
    agent._pathStatus = NavMeshPathStatus::PathInvalid;
    agent._remaining = 0;
    agent._remainingKnown = true;
}

void NavigationWorld::StoppedChanged(NavMeshAgent& agent) {
    agent._paramsDirty = true;
}

Vector3 NavigationWorld::Velocity(const NavMeshAgent& agent) const {
    const dtCrowdAgent* ag = CrowdAgent(agent);
    return ag ? ToVector(ag->vel) : Vector3::zero();
}

void NavigationWorld::SetVelocity(NavMeshAgent& agent, Vector3 velocity) {
    dtCrowdAgent* ag = CrowdAgent(agent);
    if (!ag) return;
    Copy(velocity, ag->vel);
    Copy(velocity, ag->nvel);
    Copy(velocity, ag->dvel);
}

void NavigationWorld::ComputeRemaining(const NavMeshAgent& agent, int maxCorners) const {
    agent._remaining = 0;
    agent._remainingKnown = true;
    const dtCrowdAgent* ag = CrowdAgent(agent);
    if (!ag || !agent._hasPath || ag->corridor.getPathCount() == 0) return;
    maxCorners = std::min(maxCorners, kMaxCorners);
    std::vector<float>& corners = CornerScratch();
    std::vector<unsigned char>& flags = _cornerFlags;
    flags.resize(static_cast<size_t>(kMaxCorners));
    int count = 0;
    _query->findStraightPath(ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(), ag->corridor.getPathCount(),
                             corners.data(), flags.data(), nullptr, &count, maxCorners);
    Vector3 previous = ToVector(ag->npos);
    float total = 0;
    for (int i = 0; i < count; ++i) {
        const Vector3 corner = ToVector(&corners[static_cast<size_t>(i) * 3]);
        total += Vector3::Distance(previous, corner);
        previous = corner;
    }
    const bool complete = count > 0 && (flags[static_cast<size_t>(count - 1)] & DT_STRAIGHTPATH_END);
    if (agent._truncated) total += Vector3::Distance(previous, agent._destination);
    agent._remaining = total;
    agent._remainingKnown = complete;
}

std::vector<float>& NavigationWorld::CornerScratch() const {
    _corners.resize(static_cast<size_t>(kMaxCorners) * 3);
    return _corners;
}

float NavigationWorld::Remaining(const NavMeshAgent& agent) const {
    if (!agent._remainingKnown) ComputeRemaining(agent, kMaxCorners);
    return agent._remaining;
}

// ---- the frame ----

void NavigationWorld::Resync(NavMeshAgent& agent) {
    Transform& t = agent.transform();
    dtCrowdAgent* ag = CrowdAgent(agent);
    const dtQueryFilter& filter = *_crowd->getFilter(ag->params.queryFilterType);
    const Vector3 wanted = t.position() - Vector3::up() * agent._baseOffset;
    const auto spot = MapStart(wanted, filter);
    if (!spot) {
        Unplace(agent);
        agent._placementSerial = t.writeSerial();
        return;
    }
    float pos[3];
    Copy(spot->point, pos);
    // A short move walks the corridor along; anything the surface walk cannot reach is a
    // teleport, with the path recomputed from there.
    ag->corridor.movePosition(pos, _query, &filter);
    if (Horizontal(ToVector(ag->corridor.getPos()), spot->point) < 0.01f) {
        dtVcopy(ag->npos, ag->corridor.getPos());
    } else {
        ag->corridor.reset(spot->ref, pos);
        ag->boundary.reset();
        dtVcopy(ag->npos, pos);
        if (agent._hasPath) Replan(agent);
    }
    agent._seenSerial = t.writeSerial();
}

// A halted agent (stopped, or arrived) keeps steering along its path at a top speed of zero:
// the crowd drops the corridor of an agent that is given a velocity instead of a target.
void NavigationWorld::Steer(NavMeshAgent& agent) {
    dtCrowdAgent* ag = CrowdAgent(agent);
    if (!ag) return;
    float maxSpeed = agent._speed;
    if (agent._isStopped) {
        maxSpeed = 0;
    } else if (agent._hasPath) {
        // The remaining distance from the last update is exact near the end (the whole rest of
        // the path is among the first corners); further away only the braking distance matters.
        const float brakingDistance = agent._speed * agent._speed / (2.0f * std::max(agent._acceleration, 1e-3f));
        if (!agent._remainingKnown && agent._remaining < agent._stoppingDistance + brakingDistance)
            ComputeRemaining(agent, kMaxCorners);
        const float beyond = agent._remaining - agent._stoppingDistance;
        if (agent._truncated) {
            // Near the end of the part of the path the corridor holds: plan the rest.
            if (agent._remaining - Vector3::Distance(ToVector(ag->corridor.getTarget()), agent._destination) <
                agent._radius)
                Replan(agent);
        } else {
            if (!agent._arrived && beyond <= kArrivalTolerance)
                agent._arrived = true;
            else if (agent._arrived && beyond > kResumeDistance)
                agent._arrived = false;
            if (agent._arrived)
                maxSpeed = 0;
            else if (beyond < brakingDistance)
                maxSpeed = std::min(maxSpeed, std::sqrt(2.0f * agent._acceleration * std::max(beyond, 0.0f)) + 0.05f);
        }
    }
    if (agent._paramsDirty || ag->params.maxSpeed != maxSpeed) {
        const dtCrowdAgentParams params = ParamsFor(agent, maxSpeed);
        _crowd->updateAgentParameters(agent._crowdIndex, &params);
        agent._paramsDirty = false;
    }
}

void NavigationWorld::WriteBack(NavMeshAgent& agent, float dt) {
    dtCrowdAgent* ag = CrowdAgent(agent);
    if (!ag) return;
    Transform& t = agent.transform();
    if (agent._updatePosition) t.SetPosition(ToVector(ag->npos) + Vector3::up() * agent._baseOffset);
    const Vector3 heading(ag->vel[0], 0, ag->vel[2]);
    if (agent._updateRotation && heading.sqrMagnitude() > 1e-4f && dt > 0) {
        const Quaternion target = Quaternion::LookRotation(heading);
        t.SetRotation(Quaternion::RotateTowards(t.rotation(), target, agent._angularSpeed * dt));
    }
    agent._seenSerial = t.writeSerial();
    if (agent._hasPath) ComputeRemaining(agent, DT_CROWDAGENT_MAX_CORNERS);
}

void NavigationWorld::Update() {
    if (!_crowd || _agents.empty()) return;
    const float dt = Time::deltaTime();
    std::vector<NavMeshAgent*>& agents = _updating;  // placing an agent may rebuild the crowd
    agents.assign(_agents.begin(), _agents.end());
    for (NavMeshAgent* agent : agents) {
        if (!agent->_registered) continue;
        Transform& t = agent->transform();
        if (agent->_crowdIndex < 0) {
            if (t.writeSerial() != agent->_placementSerial) Place(*agent);
            continue;
        }
        if (agent->_updatePosition && t.writeSerial() != agent->_seenSerial) Resync(*agent);
        Steer(*agent);
    }
    if (dt <= 0) return;
    _crowd->update(dt, nullptr);
    for (NavMeshAgent* agent : _agents) WriteBack(*agent, dt);
}

}  // namespace platform
