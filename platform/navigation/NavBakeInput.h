#pragma once
// NavBakeInput: everything a bake's tiles need, private to the navigation module. It is gathered
// on the main thread from the level's colliders; the workers that build tiles only read it.
#include <Recast.h>

#include <vector>

#include "platform/navigation/NavMesh.h"

namespace platform {

struct NavBakeInput {
    struct Obstacle {
        std::vector<float> outline;  // convex, x y z per corner (y unused)
        float low = 0;
        float high = 0;
    };

    rcConfig cfg{};  // the level's: bounds, cell sizes, agent values (set by Configure)
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;  // per triangle: walkable or not, from its slope
    std::vector<float> triBounds;      // per triangle: min x, min z, max x, max z
    std::vector<float> obstacleVerts;
    std::vector<int> obstacleTris;
    std::vector<float> obstacleTriBounds;
    std::vector<Obstacle> obstacles;
    std::vector<float> obstacleBounds;  // per obstacle: min x, min z, max x, max z

    // Raises std::invalid_argument for settings out of range.
    static void CheckSettings(const NavMeshBuildSettings& settings);
    // The world-space triangles of the ground and of the obstacles, and the obstacles' outlines seen
    // from above, from the colliders the bake takes (NavMesh.h). Main thread only.
    static NavBakeInput Collect(const NavMeshBuildSettings& settings);
    // Fills cfg from the settings and the ground's bounds, marks each ground triangle walkable by
    // its slope and records the triangles' bounds. Needs at least one ground triangle.
    void Configure(const NavMeshBuildSettings& settings);
};

}  // namespace platform
