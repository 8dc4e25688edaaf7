#pragma once
// NavMeshBaker: turns a bake's input into a tiled Detour mesh and its query object, private to the
// navigation module. The tiles are built side by side on worker threads, then added to the mesh
// on the calling thread.
#include <string>

#include "platform/navigation/NavBakeInput.h"
#include "platform/navigation/NavHandles.h"

namespace platform {

struct NavMeshBaker {
    struct Result {
        NavMeshPtr mesh;        // null when the bake failed
        NavMeshQueryPtr query;  // ready for queries on mesh
        std::string error;      // why it failed, a sentence without its full stop
        bool ok() const { return mesh != nullptr; }
    };

    static constexpr int kQueryNodes = 8192;
    static constexpr int kMaxWorkers = 16;

    // Bakes `in`, which Configure has prepared from at least one ground triangle. A failure (too
    // many tiles for the mesh, Recast or Detour refusing a step, no walkable polygons left) gives a
    // result with no mesh and the reason; nothing is leaked on any path.
    static Result Bake(const NavBakeInput& in);
};

}  // namespace platform
