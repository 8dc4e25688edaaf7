// NavigationWorld's lifetime and bakes: the service, clearing the mesh, and a bake from the
// colliders' geometry to a new mesh and crowd.
#include "platform/navigation/NavigationWorld.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavBakeInput.h"
#include "platform/navigation/NavMeshBaker.h"

namespace platform {

NavigationWorld& NavigationWorld::Current() {
    NavigationWorld* world = Engine::Instance().Service<NavigationWorld>();
    if (!world) throw std::logic_error("Navigation: the engine has shut down");
    return *world;
}

NavigationWorld* NavigationWorld::TryCurrent() {
    return FindCurrentService<NavigationWorld>();
}

// The hook captures this object, so the destructor has to remove it before the world goes away.
NavigationWorld::NavigationWorld(Engine& engine) : _engine(engine) {
    _hook = engine.AddFrameHook(FrameSlot::Navigation, [this] { Update(); });
}

NavigationWorld::~NavigationWorld() {
    _engine.RemoveFrameHook(_hook);
    for (NavMeshAgent* agent : _agents) agent->Detached();
    ReleaseMesh();
}

// Agents forget their paths before the mesh goes. ReleaseMesh alone, as Bake uses it, leaves their
// destinations in place so that they can be planned again.
void NavigationWorld::Clear() {
    for (NavMeshAgent* agent : _agents) agent->PathForgotten();
    ReleaseMesh();
}

// Agents are told first, while the crowd still exists; then the crowd, the query and the mesh go
// in that order, users before what they point into.
void NavigationWorld::ReleaseMesh() {
    for (NavMeshAgent* agent : _agents) agent->Unplaced();
    _crowd.reset();
    _crowdCapacity = 0;
    _query.reset();
    _mesh.reset();
}

// Small agents still get a usable search box: radius 0.5 and height 1.8 give 1 across and 2 up,
// while radius 0.75 widens it to 1.5.
Vector3 NavigationWorld::NearExtentsFor(const NavMeshBuildSettings& settings) {
    const float across = std::max(1.0f, 2.0f * settings.agentRadius);
    const float up = std::max(2.0f, settings.agentHeight);
    return {across, up, across};
}

// Settings are checked and geometry collected before the old mesh is released, so an exception
// from either step leaves the current mesh in use. After that point a failed bake ends with no
// mesh.
bool NavigationWorld::Bake(const NavMeshBuildSettings& settings) {
    NavBakeInput::CheckSettings(settings);
    NavBakeInput in = NavBakeInput::Collect(settings);
    ReleaseMesh();
    // Stored even if the bake then fails, so NearExtents follows the latest settings.
    _settings = settings;
    if (in.tris.empty()) {
        Log::Error("NavMesh bake found no walkable ground: no enabled solid collider on the walkable layers.");
        return false;
    }
    in.Configure(settings);
    NavMeshBaker::Result baked = NavMeshBaker::Bake(in);
    if (!baked.ok()) {
        Log::Error("NavMesh bake failed: " + baked.error + ".");
        return false;
    }
    _mesh = std::move(baked.mesh);
    _query = std::move(baked.query);
    RebuildCrowd(0, 0);
    return true;
}

}  // namespace platform
