/*
 * Forwards the static navigation calls to the engine's NavigationWorld. Bake creates that world on
 * first use; the other calls go through TryCurrent, so without a world the queries fail with
 * emptied results and nothing gets created.
 */
#include "platform/navigation/NavMesh.h"

#include "platform/navigation/NavigationWorld.h"

namespace platform {

bool NavMesh::Bake(const NavMeshBuildSettings& settings) {
    return NavigationWorld::Current().Bake(settings);
}

void NavMesh::Clear() {
    if (NavigationWorld* world = NavigationWorld::TryCurrent()) world->Clear();
}

bool NavMesh::SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask) {
    NavigationWorld* world = NavigationWorld::TryCurrent();
    if (!world) {
        hit = NavMeshHit();
        return false;
    }
    return world->SamplePosition(sourcePosition, hit, maxDistance, areaMask);
}

bool NavMesh::CalculatePath(Vector3 sourcePosition, Vector3 targetPosition, int areaMask, NavMeshPath& path) {
    NavigationWorld* world = NavigationWorld::TryCurrent();
    if (!world) {
        path.ClearCorners();
        return false;
    }
    return world->CalculatePath(sourcePosition, targetPosition, areaMask, path);
}

Vector3 NavMesh::NearExtents() {
    if (NavigationWorld* world = NavigationWorld::TryCurrent()) return world->NearExtents();
    // With the default radius 0.5 and height 2 this is (1, 2, 1).
    return NavigationWorld::NearExtentsFor(NavMeshBuildSettings());
}

}  // namespace platform
