/*
 * Holds an agent's settings and path state and forwards the actual navigation to NavigationWorld.
 * Enabling adds the agent to the world and disabling removes it; in between, requests go through
 * only if a world exists and the agent is registered, and otherwise yield false, zero or nothing.
 * Setters check a value before storing it, and several also raise a dirty flag for the parameters.
 * A second group of methods, from Registered to SetRemaining, records changes of registration,
 * placement and path. Values read from a file skip the setters and are checked in VisitFields.
 */
#include "platform/navigation/NavMeshAgent.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/navigation/NavigationWorld.h"

namespace platform {

namespace {
// Returns the value so that setters can check and assign in one line. When it throws, the
// assignment never happens and the old setting stays. NaN fails the finite test.
float Checked(const char* what, float value) {
    if (!std::isfinite(value) || value < 0)
        throw std::invalid_argument(std::string("NavMeshAgent ") + what + " must be finite and at least zero, got " +
                                    std::to_string(value));
    return value;
}
NavigationWorld* WorldOf(const NavMeshAgent& agent) {
    (void)agent;
    // Can be null, so every caller tests the result before using it.
    return NavigationWorld::TryCurrent();
}
}  // namespace

NavMeshAgent::~NavMeshAgent() {
    // An agent destroyed while still registered takes itself out, so the world is not left with a
    // dangling reference. TryCurrent covers the case where the world is already gone.
    if (_registered)
        if (NavigationWorld* world = NavigationWorld::TryCurrent()) world->RemoveAgent(*this);
}

void NavMeshAgent::OnEnable() {
    // Enabling requires a world and uses Current() without a null test; OnDisable accepts that
    // there may be none.
    NavigationWorld::Current().AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
    if (NavigationWorld* world = NavigationWorld::TryCurrent()) world->RemoveAgent(*this);
}

// Only marks the parameters as stale; Placed clears the mark. Several setters in a row therefore
// cost one flag.
void NavMeshAgent::Changed() {
    _paramsDirty = true;
}

void NavMeshAgent::SetSpeed(float value) {
    _speed = Checked("speed", value);
    Changed();
}
void NavMeshAgent::SetAcceleration(float value) {
    _acceleration = Checked("acceleration", value);
    Changed();
}
void NavMeshAgent::SetAngularSpeed(float value) {
    // Angular speed, stopping distance and base offset do not raise the dirty flag, unlike the
    // other numeric settings.
    _angularSpeed = Checked("angularSpeed", value);
}
void NavMeshAgent::SetRadius(float value) {
    _radius = Checked("radius", value);
    Changed();
}
void NavMeshAgent::SetHeight(float value) {
    _height = Checked("height", value);
    Changed();
}
void NavMeshAgent::SetStoppingDistance(float value) {
    _stoppingDistance = Checked("stoppingDistance", value);
}
void NavMeshAgent::SetBaseOffset(float value) {
    // Negative offsets are allowed, so this checks only for finite values and does not use
    // Checked.
    if (!std::isfinite(value)) throw std::invalid_argument("NavMeshAgent baseOffset must be finite");
    _baseOffset = value;
}
void NavMeshAgent::SetAvoidancePriority(int value) {
    if (value < 0 || value > 99)
        throw std::invalid_argument("NavMeshAgent avoidancePriority is 0..99, got " + std::to_string(value));
    _avoidancePriority = value;
    Changed();
}
void NavMeshAgent::SetAreaMask(int value) {
    _areaMask = value;
    Changed();
}

// Starts without a crowd slot: -1 means not placed yet. An earlier destination is left alone.
void NavMeshAgent::Registered() {
    _registered = true;
    _crowdIndex = -1;
    _placementSerial = 0;
}

// Drops the path but keeps _destination and its flag, so destination() still reports the last
// target while the agent is disabled.
void NavMeshAgent::Unregistered() {
    _registered = false;
    _crowdIndex = -1;
    _hasPath = false;
    _pathStatus = NavMeshPathStatus::PathInvalid;
    SetRemaining(0, true);
}

// Clears only the registration and the slot. The path fields keep their values, but queries such
// as remainingDistance() return zero because they test _registered first.
void NavMeshAgent::Detached() {
    _registered = false;
    _crowdIndex = -1;
}

void NavMeshAgent::Placed(int index) {
    _crowdIndex = index;
    _paramsDirty = false;
    _arrived = false;
}

// Stores the mapped point, so destination() can differ from the target that was asked for. The
// cached remaining distance is not touched here.
void NavMeshAgent::PathSet(Vector3 mapped, NavMeshPathStatus status, bool truncated) {
    _hasPath = true;
    _arrived = false;
    _truncated = truncated;
    _destination = mapped;
    _hasDestination = true;
    _pathStatus = status;
}

// Loses the path but keeps the destination, so the target is still known after the route is gone.
// PathForgotten gives up both.
void NavMeshAgent::PathDropped() {
    _hasPath = false;
    _arrived = false;
    _truncated = false;
    _pathStatus = NavMeshPathStatus::PathInvalid;
    SetRemaining(0, true);
}

void NavMeshAgent::PathForgotten() {
    _hasPath = false;
    _hasDestination = false;
    _pathStatus = NavMeshPathStatus::PathInvalid;
    SetRemaining(0, true);
}

// Const so that the cached distance can be refreshed from const queries.
void NavMeshAgent::SetRemaining(float distance, bool known) const {
    _remaining = distance;
    _remainingKnown = known;
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    NavigationWorld* world = WorldOf(*this);
    return world && _registered && world->SetDestination(*this, target);
}

// Without a destination it falls back to the agent's own position, and to the origin when there is
// no owner to ask.
Vector3 NavMeshAgent::destination() const {
    if (_hasDestination) return _destination;
    return ownerOrNull() ? transform().position() : Vector3::zero();
}

bool NavMeshAgent::CalculatePath(Vector3 target, NavMeshPath& path) const {
    NavigationWorld* world = WorldOf(*this);
    if (!world || !_registered) {
        // Clears corners left from an earlier query, so a caller that ignores the result does not
        // follow an old route.
        path.ClearCorners();
        return false;
    }
    return world->CalculateAgentPath(*this, target, path);
}

bool NavMeshAgent::Warp(Vector3 position) {
    NavigationWorld* world = WorldOf(*this);
    return world && _registered && world->Warp(*this, position);
}

void NavMeshAgent::ResetPath() {
    if (NavigationWorld* world = WorldOf(*this); world && _registered) world->ResetPath(*this);
    // Runs even without a world or registration, so a disabled agent forgets its destination too.
    _hasPath = false;
    _hasDestination = false;
}

void NavMeshAgent::SetIsStopped(bool value) {
    // The world hears only about real changes. The flag is set before the call, and for an
    // unregistered agent it is simply kept.
    if (_isStopped == value) return;
    _isStopped = value;
    if (NavigationWorld* world = WorldOf(*this); world && _registered) world->StoppedChanged(*this);
}

Vector3 NavMeshAgent::velocity() const {
    NavigationWorld* world = WorldOf(*this);
    return world && _registered ? world->Velocity(*this) : Vector3::zero();
}

// The value is checked even when no world will receive it. An unregistered agent does not store
// it, so it is lost.
void NavMeshAgent::SetVelocity(Vector3 value) {
    if (!std::isfinite(value.x) || !std::isfinite(value.y) || !std::isfinite(value.z))
        throw std::invalid_argument("NavMeshAgent velocity must be finite, got " + value.ToString());
    if (NavigationWorld* world = WorldOf(*this); world && _registered) world->SetVelocity(*this, value);
}

// Zero also stands for no path, so it does not by itself mean that the agent has arrived.
float NavMeshAgent::remainingDistance() const {
    NavigationWorld* world = WorldOf(*this);
    return world && _registered && _hasPath ? world->Remaining(*this) : 0.0f;
}

bool NavMeshAgent::isOnNavMesh() const {
    NavigationWorld* world = WorldOf(*this);
    return world && _registered && world->OnMesh(*this);
}

void NavMeshAgent::VisitFields(FieldVisitor& visitor) {
    visitor("speed", _speed);
    visitor("angularSpeed", _angularSpeed);
    visitor("acceleration", _acceleration);
    visitor("stoppingDistance", _stoppingDistance);
    visitor("radius", _radius);
    visitor("height", _height);
    visitor("baseOffset", _baseOffset);
    visitor("avoidancePriority", _avoidancePriority);
    visitor("areaMask", _areaMask);
    // The checks below matter only when values have come in; other modes leave the fields as they
    // are.
    if (visitor.mode() != FieldVisitor::Mode::Read && visitor.mode() != FieldVisitor::Mode::Apply) return;
    // Values that arrive from a file bypass the setters: refuse the unusable ones here.
    const NavMeshAgent defaults;
    // Replaces a bad value with the class default and logs it instead of throwing, so one bad
    // field does not stop the load. A speed of -3 is reported and becomes the default speed; zero
    // passes.
    auto keep = [&](const char* field, float& value, float fallback) {
        if (std::isfinite(value) && value >= 0) return;
        Log::Error("NavMeshAgent on '" + objectName() + "' has an unusable " + field + " " + std::to_string(value) +
                   "; it uses " + std::to_string(fallback) + ".");
        value = fallback;
    };
    keep("speed", _speed, defaults._speed);
    keep("angularSpeed", _angularSpeed, defaults._angularSpeed);
    keep("acceleration", _acceleration, defaults._acceleration);
    keep("stoppingDistance", _stoppingDistance, defaults._stoppingDistance);
    keep("radius", _radius, defaults._radius);
    keep("height", _height, defaults._height);
    // Handled apart from keep because a negative offset is valid.
    if (!std::isfinite(_baseOffset)) {
        Log::Error("NavMeshAgent on '" + objectName() + "' has an unusable baseOffset; it uses 0.");
        _baseOffset = 0;
    }
    // Same range as SetAvoidancePriority, with 0 and 99 both accepted. The area mask has no check,
    // since its setter accepts any int as well.
    if (_avoidancePriority < 0 || _avoidancePriority > 99) {
        Log::Error("NavMeshAgent on '" + objectName() + "' has an unusable avoidancePriority " +
                   std::to_string(_avoidancePriority) + "; it uses 50.");
        _avoidancePriority = defaults._avoidancePriority;
    }
    // The visitor wrote the fields directly, so the flag is raised here even when nothing had to
    // be replaced.
    Changed();
}

}  // namespace platform
