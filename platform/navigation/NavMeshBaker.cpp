// NavMeshBaker: the tile grid, the worker pool that builds the tiles and the Detour mesh they go into.
#include "platform/navigation/NavMeshBaker.h"

#include <DetourNavMesh.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/navigation/NavTile.h"

namespace platform {

namespace {

NavMeshBaker::Result Failed(std::string error) {
    NavMeshBaker::Result result;
    result.error = std::move(error);
    return result;
}

}  // namespace

NavMeshBaker::Result NavMeshBaker::Bake(const NavBakeInput& in) {
    const rcConfig& cfg = in.cfg;
    constexpr int kTileCells = NavTile::kCells;
    int gridWidth = 0, gridHeight = 0;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &gridWidth, &gridHeight);
    // Rounds up to whole tiles, so a partly filled last column or row still gets one: 300 cells
    // give (300 + 127) / 128 = 3 tiles.
    const int tilesX = (gridWidth + kTileCells - 1) / kTileCells;
    const int tilesY = (gridHeight + kTileCells - 1) / kTileCells;
    int tileBits = 0;
    while ((1 << tileBits) < tilesX * tilesY) ++tileBits;
    // Detour's 32-bit polygon references hold tile, polygon and salt bits, and init refuses fewer
    // than 10 salt bits. That leaves 22 to share: 14 tile bits leave 8, or 256 polygons a tile.
    if (tileBits > 14)
        return Failed("the level is " + std::to_string(gridWidth) + " by " + std::to_string(gridHeight) +
                      " cells, more than the mesh can hold; use a larger cellSize");

    // Tiles are independent: build them on worker threads, then hand them to Detour here.
    const int tileCount = tilesX * tilesY;
    std::vector<NavTile> tiles(static_cast<size_t>(tileCount));
    // Each index is handed out once, so a slot of tiles has a single writer and needs no lock. The
    // vector must not be resized while the workers run.
    std::atomic<int> next{0};
    auto work = [&] {
        for (int i; (i = next.fetch_add(1)) < tileCount;)
            tiles[static_cast<size_t>(i)] = NavTile::Build(in, i % tilesX, i / tilesX);
    };
    // hardware_concurrency may return 0, which the clamp raises to 1; more workers than tiles
    // would have nothing to do.
    const int workers =
        std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, std::min(tileCount, kMaxWorkers));
    std::vector<std::thread> threads;
    for (int i = 1; i < workers; ++i) threads.emplace_back(work);
    work();
    for (auto& thread : threads) thread.join();
    // Checked in grid order after the joins, so the tile reported does not depend on thread
    // timing.
    for (const NavTile& tile : tiles)
        if (!tile.error.empty()) return Failed(tile.error);

    dtNavMeshParams params{};
    rcVcopy(params.orig, cfg.bmin);
    params.tileWidth = static_cast<float>(kTileCells) * cfg.cs;
    params.tileHeight = params.tileWidth;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (22 - tileBits);
    NavMeshPtr mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(&params))) return Failed("Detour could not hold the mesh");
    bool any = false;
    for (NavTile& tile : tiles) {
        if (!tile.data) continue;
        // DT_TILE_FREE_DATA makes the mesh free the bytes once addTile has succeeded; until
        // release() the tile still owns them, so a refusal does not lose them.
        if (dtStatusFailed(mesh->addTile(tile.data.get(), tile.size, DT_TILE_FREE_DATA, 0, nullptr)))
            return Failed("Detour refused a tile");
        (void)tile.data.release();  // the mesh owns it now
        any = true;
    }
    if (!any) return Failed("no walkable polygons are left after the agent's radius and height");
    NavMeshQueryPtr query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh.get(), kQueryNodes)))
        return Failed("path queries could not be prepared");
    Result result;
    result.mesh = std::move(mesh);
    result.query = std::move(query);
    return result;
}

}  // namespace platform
