#pragma once
// Owning holders of Recast and Detour objects, private to the navigation module: each frees its
// object with the library's own function, so no path out of a bake or a rebuild frees by hand.
#include <DetourAlloc.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <memory>

namespace platform {

template <class T, void (*Free)(T*)>
struct NavFree {
    void operator()(T* p) const { Free(p); }
};

using HeightfieldPtr = std::unique_ptr<rcHeightfield, NavFree<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfieldPtr =
    std::unique_ptr<rcCompactHeightfield, NavFree<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSetPtr = std::unique_ptr<rcContourSet, NavFree<rcContourSet, rcFreeContourSet>>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, NavFree<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetailPtr = std::unique_ptr<rcPolyMeshDetail, NavFree<rcPolyMeshDetail, rcFreePolyMeshDetail>>;
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavFree<dtNavMesh, dtFreeNavMesh>>;
using NavMeshQueryPtr = std::unique_ptr<dtNavMeshQuery, NavFree<dtNavMeshQuery, dtFreeNavMeshQuery>>;
using CrowdPtr = std::unique_ptr<dtCrowd, NavFree<dtCrowd, dtFreeCrowd>>;
// A tile's packed data from dtCreateNavMeshData, until a dtNavMesh takes it (release() then).
using TileDataPtr = std::unique_ptr<unsigned char, NavFree<void, dtFree>>;

}  // namespace platform
