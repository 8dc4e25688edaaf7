// NavTile: one tile of a bake through Recast's pipeline (voxels, regions, contours, polygons, height
// detail) and into Detour's packed format.
#include "platform/navigation/NavTile.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>

#include <string>
#include <utility>
#include <vector>

namespace platform {

namespace {

constexpr unsigned short kWalkableFlag = 1;  // poly flag of area 0, the only area

// Collects Recast's errors so that a failed bake can say why.
class BakeContext : public rcContext {
public:
    // Logging has to be on, or rcContext drops messages before they reach doLog.
    BakeContext() : rcContext(true) {}
    std::string errors;

protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        if (category != RC_LOG_ERROR) return;
        if (!errors.empty()) errors += "; ";
        errors.append(message, static_cast<size_t>(length));
    }
};

// box holds min x, min z, max x, max z, while bmin and bmax are x, y, z triples, hence index 2
// against 1 and 3. Height is ignored and touching edges count as overlap.
bool Overlaps(const float* box, const float* bmin, const float* bmax) {
    return box[0] <= bmax[0] && box[2] >= bmin[0] && box[1] <= bmax[2] && box[3] >= bmin[2];
}

}  // namespace

NavTile NavTile::Build(const NavBakeInput& in, int tx, int ty) {
    NavTile result;
    rcConfig cfg = in.cfg;
    cfg.tileSize = kCells;
    // The border lets erosion and region building see the ground beyond the tile's edge; without
    // it tiles would be eroded at their seams and neighbours would not join. A walkable radius of
    // 2 cells gives a border of 5 and a grid of 138 by 138.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    const float tileWidth = static_cast<float>(cfg.tileSize) * cfg.cs;
    const float pad = static_cast<float>(cfg.borderSize) * cfg.cs;
    // With cs 0.25 and a border of 5 cells, tile 1 spans 32 to 64 from the origin and is voxelised
    // from 30.75 to 65.25. The y bounds stay those of the whole bake, so tiles share one height
    // origin.
    cfg.bmin[0] = in.cfg.bmin[0] + static_cast<float>(tx) * tileWidth - pad;
    cfg.bmin[2] = in.cfg.bmin[2] + static_cast<float>(ty) * tileWidth - pad;
    cfg.bmax[0] = in.cfg.bmin[0] + static_cast<float>(tx + 1) * tileWidth + pad;
    cfg.bmax[2] = in.cfg.bmin[2] + static_cast<float>(ty + 1) * tileWidth + pad;

    BakeContext ctx;
    // Moves the result out, so this must be its last use: callers return the value at once.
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
    // No data and no error marks an empty tile, which the baker skips rather than fails on.
    if (picked.empty()) return result;

    HeightfieldPtr solid(rcAllocHeightfield());
    if (!solid) return fail("out of memory for the height field");
    if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("out of memory for the height field");
    for (int t : picked) {
        const int* tri = &in.tris[static_cast<size_t>(t) * 3];
        if (!rcRasterizeTriangle(&ctx, &in.verts[static_cast<size_t>(tri[0]) * 3],
                                 &in.verts[static_cast<size_t>(tri[1]) * 3], &in.verts[static_cast<size_t>(tri[2]) * 3],
                                 in.areas[static_cast<size_t>(t)], *solid, cfg.walkableClimb))
            return fail("rasterising the ground");
    }
    // Turns an unwalkable span walkable when it rises no more than the climb above a walkable one
    // beneath it, such as a kerb.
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
    // Both filters run with the obstacles in place, so ground beneath an obstacle with too little
    // headroom is lost too.
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    CompactHeightfieldPtr chf(rcAllocCompactHeightfield());
    if (!chf) return fail("out of memory for the compact height field");
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return fail("building the compact height field");
    for (size_t i = 0; i < in.obstacles.size(); ++i) {
        if (!Overlaps(&in.obstacleBounds[i * 4], cfg.bmin, cfg.bmax)) continue;
        const NavBakeInput::Obstacle& o = in.obstacles[i];
        // Spans merged with tops within the climb of each other keep the walkable area, so
        // rasterising alone can leave a low obstacle's top walkable. Marking by outline takes it
        // out, with one cell height of slack for voxel rounding.
        rcMarkConvexPolyArea(&ctx, o.outline.data(), static_cast<int>(o.outline.size() / 3), o.low - cfg.ch,
                             o.high + cfg.ch, RC_NULL_AREA, *chf);
    }
    // Erosion follows the marking so that agents' centres keep the radius from marked obstacles as
    // well as from edges.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("eroding by the agent radius");
    if (!rcBuildDistanceField(&ctx, *chf)) return fail("building the distance field");
    // Cells in the border get regions that yield no contours, so the polygons end at the tile's
    // own edge.
    if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
        return fail("building regions");
    ContourSetPtr contours(rcAllocContourSet());
    if (!contours) return fail("out of memory for the contours");
    if (!rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return fail("tracing contours");
    if (contours->nconts == 0) return result;
    PolyMeshPtr pmesh(rcAllocPolyMesh());
    if (!pmesh) return fail("out of memory for the polygons");
    if (!rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh)) return fail("building polygons");
    if (pmesh->npolys == 0) return result;
    PolyMeshDetailPtr dmesh(rcAllocPolyMeshDetail());
    if (!dmesh) return fail("out of memory for the height detail");
    if (!rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return fail("building the height detail");
    // The detail builder lifts its sampled points by one cell height above the surface it
    // sampled, while Detour takes polygon corners unlifted: put the samples back on the surface.
    for (int i = 0; i < dmesh->nverts; ++i) dmesh->verts[i * 3 + 1] -= cfg.ch;
    for (int i = 0; i < pmesh->npolys; ++i) {
        // The flag is read from the area before the area is overwritten. A polygon with flag 0
        // matches no include mask, so filters reject it.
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
    // Detour wants world units here, not voxels: 10 cells of 0.2 make 2.0.
    params.walkableHeight = static_cast<float>(cfg.walkableHeight) * cfg.ch;
    params.walkableRadius = static_cast<float>(cfg.walkableRadius) * cfg.cs;
    params.walkableClimb = static_cast<float>(cfg.walkableClimb) * cfg.ch;
    params.tileX = tx;
    params.tileY = ty;
    params.tileLayer = 0;
    // Recast has already taken the border off these bounds; cfg.bmin and cfg.bmax still include it
    // and would misplace the tile's edges.
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    if (!dtCreateNavMeshData(&params, &data, &result.size)) return fail("packing a tile for Detour");
    // Takes over the buffer Detour allocated; the polygons and height detail were copied into it,
    // so their meshes can go.
    result.data.reset(data);
    return result;
}

}  // namespace platform
