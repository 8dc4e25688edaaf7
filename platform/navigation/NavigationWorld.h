#pragma once
// NavigationWorld: the engine's navigation state, private to the navigation module: the baked
// Detour mesh, a query object for sampling and paths, and the crowd that moves the agents. One
// exists per engine, in its service slots: made on first use, destroyed when the engine shuts down.
//
// Bakes gather the colliders' triangles (NavBakeInput), then NavMeshBaker builds the tiles on
// worker threads (NavTile) and adds them to a tiled Detour mesh. The crowd plans nothing by itself
// here: every path is computed at once with the query object and handed to the agent's corridor,
// so no agent ever waits for a path. The crowd only steers. It is rebuilt (agents placed again,
// paths recomputed) after a bake and when an agent needs more room than it was made for (more
// agents, a larger radius). The agents' own state is changed only through NavMeshAgent's functions.
//
// Its functions are defined in three files: NavigationWorld.cpp (lifetime and bakes),
// NavigationQueries.cpp (mapping points and paths), NavigationCrowd.cpp (agents and the frame).
#include <optional>
#include <vector>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "platform/navigation/NavHandles.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"

namespace platform {

class Engine;

class NavigationWorld {
public:
    // The running engine's navigation, made on first use; raises std::logic_error without a
    // running engine or once it has begun shutting down.
    static NavigationWorld& Current();
    // The running engine's navigation if it has one.
    static NavigationWorld* TryCurrent();

    explicit NavigationWorld(Engine& engine);
    ~NavigationWorld();
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;

    // NavMesh::Bake: replaces the mesh, places every agent again; false (with an error logged) and
    // no mesh when nothing could be baked.
    bool Bake(const NavMeshBuildSettings& settings);
    // Drops the mesh; agents lose their paths.
    void Clear();
    bool hasMesh() const { return _mesh != nullptr; }
    Vector3 NearExtents() const { return NearExtentsFor(_settings); }
    static Vector3 NearExtentsFor(const NavMeshBuildSettings& settings);

    bool SamplePosition(Vector3 point, NavMeshHit& hit, float maxDistance, int areaMask) const;
    bool CalculatePath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path) const;

    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    bool SetDestination(NavMeshAgent& agent, Vector3 target);
    bool CalculateAgentPath(const NavMeshAgent& agent, Vector3 target, NavMeshPath& path) const;
    bool Warp(NavMeshAgent& agent, Vector3 position);
    void ResetPath(NavMeshAgent& agent);
    void StoppedChanged(NavMeshAgent& agent);
    Vector3 Velocity(const NavMeshAgent& agent) const;
    void SetVelocity(NavMeshAgent& agent, Vector3 velocity);
    float Remaining(const NavMeshAgent& agent) const;
    bool OnMesh(const NavMeshAgent& agent) const;

    void Update();

private:
    static constexpr int kMaxCorners = 256;

    struct Mapped {
        dtPolyRef ref;
        Vector3 point;
        bool near;  // found within NearExtents()
    };
    std::optional<Mapped> MapStart(Vector3 point, const dtQueryFilter& filter) const;
    std::optional<Mapped> MapTarget(Vector3 point, const dtQueryFilter& filter) const;
    bool FindPath(dtPolyRef startRef, Vector3 start, Vector3 target, const dtQueryFilter& filter,
                  std::vector<dtPolyRef>& polys, Vector3& end, bool& partial, Vector3& mappedTarget) const;
    static dtQueryFilter FilterFor(int areaMask);
    void ReleaseMesh();  // frees the mesh and the crowd; agents keep their destinations

    dtCrowdAgent* CrowdAgent(const NavMeshAgent& agent) const;
    void Place(NavMeshAgent& agent);
    void Unplace(NavMeshAgent& agent);
    void RebuildCrowd(int capacity, float maxRadius);
    dtCrowdAgentParams ParamsFor(const NavMeshAgent& agent, float maxSpeed) const;
    bool Replan(NavMeshAgent& agent);
    void Resync(NavMeshAgent& agent);
    void Steer(NavMeshAgent& agent);
    void WriteBack(NavMeshAgent& agent, float dt);
    void ComputeRemaining(const NavMeshAgent& agent, int maxCorners) const;
    std::vector<float>& CornerScratch() const;  // room for kMaxCorners corners

    Engine& _engine;
    int _hook = 0;
    NavMeshBuildSettings _settings;
    // Released crowd first, mesh last (the crowd and the query point into the mesh).
    NavMeshPtr _mesh;
    NavMeshQueryPtr _query;
    CrowdPtr _crowd;
    int _crowdCapacity = 0;
    float _crowdRadius = 0;
    std::vector<NavMeshAgent*> _agents;  // in the order they were enabled
    // Scratch lists that keep their storage, so that queries and frames do not allocate. None of the
    // functions that use them calls back into game code, so no use overlaps another.
    std::vector<NavMeshAgent*> _updating;
    mutable std::vector<dtPolyRef> _pathPolys;
    mutable std::vector<float> _corners;
    mutable std::vector<unsigned char> _cornerFlags;
};

}  // namespace platform
