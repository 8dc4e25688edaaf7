#pragma once
// NavTile: one tile of a bake, built by Recast from the bake's input and packed for Detour; private
// to the navigation module.
#include <string>

#include "platform/navigation/NavBakeInput.h"
#include "platform/navigation/NavHandles.h"

namespace platform {

struct NavTile {
    static constexpr int kCells = 128;  // cells along each side of a tile, borders excluded

    TileDataPtr data;   // null for a tile without walkable ground
    int size = 0;       // bytes of data
    std::string error;  // empty: built; otherwise what failed, with Recast's own messages

    // Builds tile (tx, ty) of the grid that starts at in.cfg.bmin. Only reads `in`, so tiles may be
    // built on several threads at once.
    static NavTile Build(const NavBakeInput& in, int tx, int ty);
};

}  // namespace platform
