// NavigationWorld's crowd: agents joining and leaving it, their paths handed to their corridors,
// and the frame that steers them and writes their transforms.
#include "platform/navigation/NavigationWorld.h"

#include <DetourCommon.h>
#include <DetourPathQueue.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavVectors.h"

namespace platform {

namespace {

constexpr int kCorridorPolys = 255;  // the crowd's corridors hold fewer than 256
constexpr float kArrivalTolerance = 0.01f;
// Larger than the arrival tolerance so that a halted agent does not flicker between states: with a
// stoppingDistance of 1 it arrives at 1.01 and sets off again beyond 1.1.
constexpr float kResumeDistance = 0.1f;
constexpr int kAvoidanceProfiles = 8;

}  // namespace

// ---- agents on the crowd ----

dtCrowdAgent* NavigationWorld::CrowdAgent(const NavMeshAgent& agent) const {
    // Null stands for off the crowd. The pointer returned otherwise leads into the crowd's own
    // storage and dies with it when RebuildCrowd runs.
    if (!_crowd || agent.crowdIndex() < 0) return nullptr;
    dtCrowdAgent* ag = _crowd->getEditableAgent(agent.crowdIndex());
    return ag && ag->active ? ag : nullptr;
}

dtCrowdAgentParams NavigationWorld::ParamsFor(const NavMeshAgent& agent, float maxSpeed) const {
    dtCrowdAgentParams p{};
    p.radius = agent.radius();
    p.height = agent.height();
    p.maxAcceleration = agent.acceleration();
    p.maxSpeed = maxSpeed;
    p.collisionQueryRange = std::max(agent.radius() * 12.0f, 1.0f);
    p.pathOptimizationRange = std::max(agent.radius() * 30.0f, 1.0f);
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                    DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    // Priority 50 gives 50 * 8 / 100 = 4, 12 gives 0 and 99 gives 7.
    p.obstacleAvoidanceType =
        static_cast<unsigned char>(std::clamp(agent.avoidancePriority() * kAvoidanceProfiles / 100, 0, 7));
    // Only bit 0 counts, as the mesh has a single area. Filter 1 includes no flags, so no polygon
    // passes it for an agent without that bit.
    p.queryFilterType = (agent.areaMask() & 1) ? 0 : 1;
    return p;
}

// Takes every agent off first because their indices belong to the old crowd, then sizes a new one
// and places them again. If the new crowd cannot be made, they stay registered but off it. Path
// flags survive, so Place re-plans for agents that had a path.
void NavigationWorld::RebuildCrowd(int capacity, float maxRadius) {
    if (!_mesh) return;
    for (NavMeshAgent* agent : _agents) agent->Unplaced();
    _crowd.reset();
    float radius = std::max({maxRadius, _settings.agentRadius, 0.1f});
    for (NavMeshAgent* agent : _agents) radius = std::max(radius, agent->radius());
    // The extra half leaves room for somewhat larger agents later without a rebuild: a largest
    // radius of 0.6 admits up to 0.9.
    _crowdRadius = radius * 1.5f;
    _crowdCapacity = std::max({capacity, static_cast<int>(_agents.size()) * 2, 64});
    _crowd.reset(dtAllocCrowd());
    if (!_crowd || !_crowd->init(_crowdCapacity, _crowdRadius, _mesh.get())) {
        _crowd.reset();
        Log::Error("Navigation agents cannot be steered: the crowd could not be created.");
        return;
    }
    _crowd->getEditableFilter(0)->setIncludeFlags(0xFFFF);
    _crowd->getEditableFilter(1)->setIncludeFlags(0);
    // Profile 0 belongs to the most important agents: they weigh their own course most and
    // collisions least; profile 7 gives way the most.
    for (int i = 0; i < kAvoidanceProfiles; ++i) {
        // Runs from 0 to 1 over the eight profiles: the weight of the desired velocity falls from
        // 3.5 to 0.5 while that of the time to impact rises from 0.625 to 4.375.
        const float yielding = static_cast<float>(i) / (kAvoidanceProfiles - 1);
        dtObstacleAvoidanceParams p{};
        p.velBias = 0.5f;
        p.weightDesVel = 2.0f * (1.75f - 1.5f * yielding);
        p.weightCurVel = 0.75f;
        p.weightSide = 0.75f;
        p.weightToi = 2.5f * (0.25f + 1.5f * yielding);
        p.horizTime = 2.5f;
        p.gridSize = 33;
        p.adaptiveDivs = 5;
        p.adaptiveRings = 2;
        p.adaptiveDepth = 1;
        _crowd->setObstacleAvoidanceParams(i, &p);
    }
    for (NavMeshAgent* agent : _agents) {
        agent->RetryPlacement();
        Place(*agent);
    }
}

void NavigationWorld::Place(NavMeshAgent& agent) {
    if (!_crowd || agent.crowdIndex() >= 0) return;
    Transform& t = agent.transform();
    // baseOffset lifts the object above its mesh point, so it is taken off before the search and
    // added back when the transform is written.
    const auto spot = MapStart(t.position() - Vector3::up() * agent.baseOffset(), FilterFor(agent.areaMask()));
    if (!spot) {
        // Remembering the serial spares Update a mesh search each frame until the transform is
        // written again.
        agent.PlacementFailed(t.writeSerial());
        return;
    }
    // The rebuild places the agents in _agents, this one included, so nothing is left to do here.
    // A 65th agent on a crowd of 64 asks for 128 and gets max(128, 65 * 2) = 130.
    if (agent.radius() > _crowdRadius || static_cast<int>(_agents.size()) > _crowdCapacity) {
        RebuildCrowd(_crowdCapacity * 2, agent.radius());
        return;
    }
    float pos[3];
    Copy(spot->point, pos);
    const dtCrowdAgentParams params = ParamsFor(agent, agent.speed());
    const int index = _crowd->addAgent(pos, &params);
    if (index < 0) {
        RebuildCrowd(_crowdCapacity * 2, 0);
        return;
    }
    agent.Placed(index);
    if (agent.updatePosition()) t.SetPosition(spot->point + Vector3::up() * agent.baseOffset());
    // Taken after the write above, or Update would mistake it for one from outside.
    agent.Seen(t.writeSerial());
    if (agent.hasPath()) Replan(agent);
}

// Leaves the path flags alone, so an agent that comes back onto the mesh is re-planned towards its
// destination.
void NavigationWorld::Unplace(NavMeshAgent& agent) {
    if (_crowd && agent.crowdIndex() >= 0) _crowd->removeAgent(agent.crowdIndex());
    agent.Unplaced();
}

void NavigationWorld::AddAgent(NavMeshAgent& agent) {
    if (agent.registered()) return;
    agent.Registered();
    // Listed before Place, since a rebuild started there places only the agents in the list.
    _agents.push_back(&agent);
    Place(agent);
}

void NavigationWorld::RemoveAgent(NavMeshAgent& agent) {
    if (!agent.registered()) return;
    Unplace(agent);
    agent.Unregistered();
    std::erase(_agents, &agent);
}

bool NavigationWorld::OnMesh(const NavMeshAgent& agent) const {
    const dtCrowdAgent* ag = CrowdAgent(agent);
    return ag && ag->state == DT_CROWDAGENT_STATE_WALKING;
}

// Plans the whole path now and writes it straight into the agent's corridor, bypassing the crowd's
// own request queue, which can spread a search over several updates. The corridor is not touched
// until FindPath has succeeded, so a failure keeps the old path.
bool NavigationWorld::SetDestination(NavMeshAgent& agent, Vector3 target) {
    dtCrowdAgent* ag = CrowdAgent(agent);
    if (!ag || ag->state != DT_CROWDAGENT_STATE_WALKING || !Finite(target)) return false;
    const dtPolyRef startRef = ag->corridor.getFirstPoly();
    if (!startRef) return false;
    const dtQueryFilter& filter = *_crowd->getFilter(ag->params.queryFilterType);
    std::vector<dtPolyRef>& polys = _pathPolys;
    Vector3 end, mapped;
    bool partial = false;
    if (!FindPath(startRef, ToVector(ag->npos), target, filter, polys, end, partial, mapped)) return false;
    // A path of 300 polygons keeps the first 255 and counts as truncated; one of exactly 255 does
    // not. Steer plans the rest later.
    const int count = std::min(static_cast<int>(polys.size()), kCorridorPolys);
    const bool truncated = static_cast<int>(polys.size()) > kCorridorPolys;
    float corridorEnd[3];
    Copy(end, corridorEnd);
    // The true end lies beyond the last polygon kept, so the corridor's end is moved to the
    // closest point on that polygon.
    if (truncated) {
        float closest[3];
        if (dtStatusSucceed(
                _query->closestPointOnPoly(polys[static_cast<size_t>(count - 1)], corridorEnd, closest, nullptr)))
            dtVcopy(corridorEnd, closest);
    }
    ag->corridor.setCorridor(corridorEnd, polys.data(), count);
    ag->boundary.reset();
    ag->partial = partial;
    // Names the corridor's own last polygon: the crowd plans again by itself when a short corridor
    // ends elsewhere than at targetRef.
    ag->targetRef = polys[static_cast<size_t>(count - 1)];
    ag->targetPathqRef = DT_PATHQ_INVALID;
    ag->targetReplan = false;
    ag->targetReplanTime = 0;
    dtVcopy(ag->targetPos, corridorEnd);
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
    agent.PathSet(mapped, partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete, truncated);
    ComputeRemaining(agent, kMaxCorners);
    return true;
}

// False means that the old path is gone too, unlike after a failed SetDestination.
bool NavigationWorld::Replan(NavMeshAgent& agent) {
    if (agent.hasDestination() && SetDestination(agent, agent.destination())) return true;
    ResetPath(agent);
    return false;
}

bool NavigationWorld::CalculateAgentPath(const NavMeshAgent& agent, Vector3 target, NavMeshPath& path) const {
    // Cleared up front, so each early return leaves an invalid path without corners.
    path.ClearCorners();
    const dtCrowdAgent* ag = CrowdAgent(agent);
    if (!ag || ag->state != DT_CROWDAGENT_STATE_WALKING) return false;
    const dtQueryFilter& filter = *_crowd->getFilter(ag->params.queryFilterType);
    std::vector<dtPolyRef>& polys = _pathPolys;
    Vector3 end, mapped;
    bool partial = false;
    if (!FindPath(ag->corridor.getFirstPoly(), ToVector(ag->npos), target, filter, polys, end, partial, mapped))
        return false;
    float b[3];
    Copy(end, b);
    std::vector<float>& corners = CornerScratch();
    int count = 0;
    if (dtStatusFailed(_query->findStraightPath(ag->npos, b, polys.data(), static_cast<int>(polys.size()),
                                                corners.data(), nullptr, nullptr, &count, kMaxCorners)))
        return false;
    for (int i = 0; i < count; ++i) path.corners.push_back(ToVector(&corners[static_cast<size_t>(i) * 3]));
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

bool NavigationWorld::Warp(NavMeshAgent& agent, Vector3 position) {
    if (!_crowd) return false;
    const auto spot = MapStart(position, FilterFor(agent.areaMask()));
    if (!spot) return false;
    if (agent.crowdIndex() < 0) {
        Transform& t = agent.transform();
        t.SetPosition(spot->point + Vector3::up() * agent.baseOffset());
        // Cleared before Place, which would otherwise plan the old path again.
        agent.ClearPathFlag();
        Place(agent);
        return agent.crowdIndex() >= 0;
    }
    dtCrowdAgent* ag = CrowdAgent(agent);
    float pos[3];
    Copy(spot->point, pos);
    ag->corridor.reset(spot->ref, pos);
    ag->boundary.reset();
    ag->partial = false;
    ag->topologyOptTime = 0;
    ag->targetReplanTime = 0;
    ag->state = DT_CROWDAGENT_STATE_WALKING;
    dtVcopy(ag->npos, pos);
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    ResetPath(agent);
    Transform& t = agent.transform();
    t.SetPosition(spot->point + Vector3::up() * agent.baseOffset());
    agent.Seen(t.writeSerial());
    return true;
}

void NavigationWorld::ResetPath(NavMeshAgent& agent) {
    if (CrowdAgent(agent)) _crowd->resetMoveTarget(agent.crowdIndex());
    agent.PathDropped();
}

void NavigationWorld::StoppedChanged(NavMeshAgent& agent) {
    agent.ParamsChanged();
}

Vector3 NavigationWorld::Velocity(const NavMeshAgent& agent) const {
    const dtCrowdAgent* ag = CrowdAgent(agent);
    return ag ? ToVector(ag->vel) : Vector3::zero();
}

void NavigationWorld::SetVelocity(NavMeshAgent& agent, Vector3 velocity) {
    dtCrowdAgent* ag = CrowdAgent(agent);
    if (!ag) return;
    Copy(velocity, ag->vel);
    Copy(velocity, ag->nvel);
    Copy(velocity, ag->dvel);
}

void NavigationWorld::ComputeRemaining(const NavMeshAgent& agent, int maxCorners) const {
    agent.SetRemaining(0, true);
    const dtCrowdAgent* ag = CrowdAgent(agent);
    if (!ag || !agent.hasPath() || ag->corridor.getPathCount() == 0) return;
    maxCorners = std::min(maxCorners, kMaxCorners);
    std::vector<float>& corners = CornerScratch();
    std::vector<unsigned char>& flags = _cornerFlags;
    flags.resize(static_cast<size_t>(kMaxCorners));
    int count = 0;
    _query->findStraightPath(ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(), ag->corridor.getPathCount(),
                             corners.data(), flags.data(), nullptr, &count, maxCorners);
    Vector3 previous = ToVector(ag->npos);
    float total = 0;
    for (int i = 0; i < count; ++i) {
        const Vector3 corner = ToVector(&corners[static_cast<size_t>(i) * 3]);
        total += Vector3::Distance(previous, corner);
        previous = corner;
    }
    // A search cut short by maxCorners lacks the end flag on its last corner; the total is then a
    // lower bound and is stored as not known.
    const bool complete = count > 0 && (flags[static_cast<size_t>(count - 1)] & DT_STRAIGHTPATH_END);
    // The part past the corridor is counted as a straight line, so the sum can fall short of the
    // true way.
    if (agent.truncated()) total += Vector3::Distance(previous, agent.destination());
    agent.SetRemaining(total, complete);
}

std::vector<float>& NavigationWorld::CornerScratch() const {
    _corners.resize(static_cast<size_t>(kMaxCorners) * 3);
    return _corners;
}

float NavigationWorld::Remaining(const NavMeshAgent& agent) const {
    if (!agent.remainingKnown()) ComputeRemaining(agent, kMaxCorners);
    return agent.cachedRemaining();
}

// ---- the frame ----

void NavigationWorld::Resync(NavMeshAgent& agent) {
    Transform& t = agent.transform();
    dtCrowdAgent* ag = CrowdAgent(agent);
    const dtQueryFilter& filter = *_crowd->getFilter(ag->params.queryFilterType);
    const Vector3 wanted = t.position() - Vector3::up() * agent.baseOffset();
    const auto spot = MapStart(wanted, filter);
    if (!spot) {
        Unplace(agent);
        agent.PlacementFailed(t.writeSerial());
        return;
    }
    float pos[3];
    Copy(spot->point, pos);
    // A short move walks the corridor along; anything the surface walk cannot reach is a
    // teleport, with the path recomputed from there.
    ag->corridor.movePosition(pos, _query.get(), &filter);
    if (Horizontal(ToVector(ag->corridor.getPos()), spot->point) < 0.01f) {
        dtVcopy(ag->npos, ag->corridor.getPos());
    } else {
        ag->corridor.reset(spot->ref, pos);
        ag->boundary.reset();
        dtVcopy(ag->npos, pos);
        if (agent.hasPath()) Replan(agent);
    }
    // Marks the outside write as handled. With deltaTime at 0 WriteBack does not run, and the same
    // write would be resynced every frame.
    agent.Seen(t.writeSerial());
}

// A halted agent (stopped, or arrived) keeps steering along its path at a top speed of zero:
// the crowd drops the corridor of an agent that is given a velocity instead of a target.
void NavigationWorld::Steer(NavMeshAgent& agent) {
    dtCrowdAgent* ag = CrowdAgent(agent);
    if (!ag) return;
    float maxSpeed = agent.speed();
    if (agent.isStopped()) {
        maxSpeed = 0;
    } else if (agent.hasPath()) {
        // The remaining distance from the last update is exact near the end (the whole rest of
        // the path is among the first corners); further away only the braking distance matters.
        const float brakingDistance = agent.speed() * agent.speed() / (2.0f * std::max(agent.acceleration(), 1e-3f));
        // With speed 3.5 and acceleration 8, braking takes 12.25 / 16 = 0.77. A sum over few
        // corners is a lower bound, so one already above the limit needs no exact count.
        if (!agent.remainingKnown() && agent.cachedRemaining() < agent.stoppingDistance() + brakingDistance)
            ComputeRemaining(agent, kMaxCorners);
        const float beyond = agent.cachedRemaining() - agent.stoppingDistance();
        // Arrival is not judged on a truncated path, as its corridor ends short of the
        // destination; Replan hands it the next part.
        if (agent.truncated()) {
            // Near the end of the part of the path the corridor holds: plan the rest.
            if (agent.cachedRemaining() - Vector3::Distance(ToVector(ag->corridor.getTarget()), agent.destination()) <
                agent.radius())
                Replan(agent);
        } else {
            if (!agent.arrived() && beyond <= kArrivalTolerance)
                agent.SetArrived(true);
            else if (agent.arrived() && beyond > kResumeDistance)
                agent.SetArrived(false);
            // The root is the speed from which the agent can stop within the distance left: 0.5 at
            // acceleration 8 allows 2.83 + 0.05 = 2.88. The 0.05 keeps it moving over the last
            // stretch, where the root nears zero.
            if (agent.arrived())
                maxSpeed = 0;
            else if (beyond < brakingDistance)
                maxSpeed = std::min(maxSpeed, std::sqrt(2.0f * agent.acceleration() * std::max(beyond, 0.0f)) + 0.05f);
        }
    }
    if (agent.paramsDirty() || ag->params.maxSpeed != maxSpeed) {
        const dtCrowdAgentParams params = ParamsFor(agent, maxSpeed);
        _crowd->updateAgentParameters(agent.crowdIndex(), &params);
        agent.ParamsApplied();
    }
}

void NavigationWorld::WriteBack(NavMeshAgent& agent, float dt) {
    dtCrowdAgent* ag = CrowdAgent(agent);
    if (!ag) return;
    Transform& t = agent.transform();
    if (agent.updatePosition()) t.SetPosition(ToVector(ag->npos) + Vector3::up() * agent.baseOffset());
    const Vector3 heading(ag->vel[0], 0, ag->vel[2]);
    // The squared limit equals a speed of 0.01. A still agent has no heading to turn to and keeps
    // its rotation.
    if (agent.updateRotation() && heading.sqrMagnitude() > 1e-4f && dt > 0) {
        const Quaternion target = Quaternion::LookRotation(heading);
        // 120 degrees a second over 0.02 seconds allows a turn of 2.4 degrees.
        t.SetRotation(Quaternion::RotateTowards(t.rotation(), target, agent.angularSpeed() * dt));
    }
    agent.Seen(t.writeSerial());
    // Few corners keep this cheap for each agent; the rest of a longer path is left uncounted
    // until Remaining or Steer needs it.
    if (agent.hasPath()) ComputeRemaining(agent, DT_CROWDAGENT_MAX_CORNERS);
}

// Corrects and steers the agents first, then steps the crowd once, then writes the transforms, so
// that the agents react to the same moment and none sees a neighbour already moved.
void NavigationWorld::Update() {
    if (!_crowd || _agents.empty()) return;
    const float dt = Time::deltaTime();
    std::vector<NavMeshAgent*>& agents = _updating;  // placing an agent may rebuild the crowd
    agents.assign(_agents.begin(), _agents.end());
    for (NavMeshAgent* agent : agents) {
        if (!agent->registered()) continue;
        Transform& t = agent->transform();
        if (agent->crowdIndex() < 0) {
            // Skips the search while the transform is as it was at the last failure. An agent
            // placed here is steered from the next update on, though the crowd step below already
            // includes it.
            if (t.writeSerial() != agent->placementSerial()) Place(*agent);
            continue;
        }
        // Comes before Steer, which works on the corridor corrected here. If the agent is taken
        // off the mesh, Steer returns at once.
        if (agent->updatePosition() && t.writeSerial() != agent->seenSerial()) Resync(*agent);
        Steer(*agent);
    }
    if (dt <= 0) return;
    _crowd->update(dt, nullptr);
    for (NavMeshAgent* agent : _agents) WriteBack(*agent, dt);
}

}  // namespace platform
