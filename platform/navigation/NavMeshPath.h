#pragma once
// NavMeshPath: the result of a path calculation: its status and the corners of the straight
// path from the start to its end (both included). A partial path ends at the point of the mesh
// nearest to the target that can be reached; an invalid one has no corners.
#include <vector>

#include "platform/math/Math.h"

namespace platform {

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    std::vector<Vector3> corners;

    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
};

}  // namespace platform
