#pragma once
// NavMeshAgent: moves its object over the navigation mesh towards a destination, steered by
// Detour's crowd (path following, avoidance of other agents, acceleration limits). Agents exist on
// the mesh only while enabled and active; disabling one drops its path.
//
// Decision: agents update in the Navigation slot with Time::deltaTime, in the order they were
// enabled, and write their positions (mesh position + baseOffset up) and rotations (a turn towards
// the horizontal velocity of at most angularSpeed degrees per second) when updatePosition and
// updateRotation are set.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/navigation/NavMeshPath.h"

namespace platform {

class FieldVisitor;

class NavMeshAgent : public Behaviour {
public:
    NavMeshAgent() = default;
    ~NavMeshAgent() override;

    // The setters raise std::invalid_argument for negative or non-finite values (and a priority
    // outside 0..99); such values read through the field table are logged as errors and replaced
    // by the defaults.
    float speed() const { return _speed; }
    void SetSpeed(float value);
    float acceleration() const { return _acceleration; }
    void SetAcceleration(float value);
    float angularSpeed() const { return _angularSpeed; }
    void SetAngularSpeed(float value);
    float radius() const { return _radius; }
    void SetRadius(float value);
    float height() const { return _height; }
    void SetHeight(float value);
    float stoppingDistance() const { return _stoppingDistance; }
    void SetStoppingDistance(float value);
    float baseOffset() const { return _baseOffset; }
    void SetBaseOffset(float value);
    // Decision: 0..99 (lower is more important) picks one of eight avoidance profiles: more
    // important agents keep to their course more, less important ones give way more. The crowd's
    // avoidance stays reciprocal; priority weighs it, it does not make it one-sided.
    int avoidancePriority() const { return _avoidancePriority; }
    void SetAvoidancePriority(int value);
    int areaMask() const { return _areaMask; }
    void SetAreaMask(int value);
    // Decision: a position written to the transform from outside (updatePosition set) moves the
    // agent there at its next update, snapped to the mesh, keeping its destination (the path is
    // recomputed from there). A write off the mesh takes the agent off it until it is written back
    // near it.
    bool updatePosition() const { return _updatePosition; }
    void SetUpdatePosition(bool value) { _updatePosition = value; }
    bool updateRotation() const { return _updateRotation; }
    void SetUpdateRotation(bool value) { _updateRotation = value; }

    // Decision: computes the whole path at once, so pathPending is always false and
    // remainingDistance is right on the next read. Returns false (keeping any path it had) when
    // the agent is not on the mesh or no path starts from it.
    // Decision (arrival): the agent brakes so as to stop where remainingDistance equals
    // stoppingDistance (at most `acceleration` of deceleration) and holds there; it keeps its path
    // (hasPath stays true) and sets off again when the remaining distance grows (pushed, or a new
    // destination).
    bool SetDestination(Vector3 target);
    // The target as mapped onto the mesh.
    Vector3 destination() const;
    bool CalculatePath(Vector3 target, NavMeshPath& path) const;
    // Places the agent on the mesh near `position` at once, drops its path and velocity; returns
    // false (changing nothing) when the point is not near the mesh.
    bool Warp(Vector3 position);
    // Drops the path and stops steering.
    void ResetPath();

    // Decision: isStopped halts the agent (decelerating) without losing its path; clearing it resumes.
    bool isStopped() const { return _isStopped; }
    void SetIsStopped(bool value);
    Vector3 velocity() const;
    // Decision: replaces the current velocity at once (zero halts it instantly); the agent then
    // steers along its path again, accelerating as usual.
    void SetVelocity(Vector3 value);
    // Measured along the path's corners to its end (0 without a path).
    float remainingDistance() const;
    bool pathPending() const { return false; }
    bool hasPath() const { return _hasPath; }
    NavMeshPathStatus pathStatus() const { return _pathStatus; }
    bool isOnNavMesh() const;

    void VisitFields(FieldVisitor& visitor);

    // ---- the navigation world's side ----
    // The state the navigation world keeps on each agent, changed only through these. Game code
    // has no use for them.
    bool registered() const { return _registered; }
    int crowdIndex() const { return _crowdIndex; }  // -1 while the agent is not on the crowd
    bool arrived() const { return _arrived; }
    bool truncated() const { return _truncated; }  // the path is longer than the crowd's corridor holds
    bool hasDestination() const { return _hasDestination; }
    uint64_t seenSerial() const { return _seenSerial; }
    uint64_t placementSerial() const { return _placementSerial; }
    bool paramsDirty() const { return _paramsDirty; }
    // The remaining distance as last computed, and whether it reached the path's end.
    float cachedRemaining() const { return _remaining; }
    bool remainingKnown() const { return _remainingKnown; }

    // Enabled into the world: not yet on the crowd, placement to be tried.
    void Registered();
    // Out of the world (disabled): off the crowd, without a path.
    void Unregistered();
    // The world is gone: neither registered nor on a crowd; the path flags stay as they were.
    void Detached();
    // On the crowd at `index`, its parameters just given, not arrived.
    void Placed(int index);
    // Off the crowd (dropped or rebuilt); everything else stays.
    void Unplaced() { _crowdIndex = -1; }
    // Placement failed with the transform at `serial`; it is retried once the transform changes.
    void PlacementFailed(uint64_t serial) { _placementSerial = serial; }
    // Placement is retried at the next chance whatever the transform.
    void RetryPlacement() { _placementSerial = 0; }
    // The transform's serial after the world's own write (a different one later is a write from outside).
    void Seen(uint64_t serial) { _seenSerial = serial; }
    // A path towards `mapped` (the target as mapped onto the mesh) was handed to the crowd.
    void PathSet(Vector3 mapped, NavMeshPathStatus status, bool truncated);
    // The path is dropped; the destination stays for a later re-plan.
    void PathDropped();
    // The mesh is gone: no path and no destination.
    void PathForgotten();
    // Only the path flag is cleared (a warp of an agent that is off the crowd).
    void ClearPathFlag() { _hasPath = false; }
    void SetArrived(bool value) { _arrived = value; }
    void ParamsApplied() { _paramsDirty = false; }
    void ParamsChanged() { Changed(); }
    void SetRemaining(float distance, bool known) const;

protected:
    void OnEnable() final;
    void OnDisable() final;

private:
    void Changed();

    float _speed = 3.5f;
    float _acceleration = 8.0f;
    float _angularSpeed = 120.0f;
    float _radius = 0.5f;
    float _height = 2.0f;
    float _stoppingDistance = 0.0f;
    float _baseOffset = 0.0f;
    int _avoidancePriority = 50;
    int _areaMask = -1;
    bool _updatePosition = true;
    bool _updateRotation = true;
    bool _isStopped = false;

    // Kept by the navigation world, through the functions above.
    bool _registered = false;
    int _crowdIndex = -1;
    bool _hasPath = false;
    bool _arrived = false;
    bool _truncated = false;
    NavMeshPathStatus _pathStatus = NavMeshPathStatus::PathInvalid;
    Vector3 _destination;
    bool _hasDestination = false;
    uint64_t _seenSerial = 0;       // transform serial after the agent's own last write
    uint64_t _placementSerial = 0;  // transform serial of the last failed placement
    bool _paramsDirty = true;
    mutable float _remaining = 0;
    mutable bool _remainingKnown = true;
};

}  // namespace platform
