/*
 * Keeps one process-wide list of the live points and works out a point's placement on demand.
 * OnEnable stamps a point from a shared serial counter and lists it; OnDisable and the destructor
 * take it out, so the list keeps no pointer to a destroyed point. State reads the targets afresh
 * at each call and stores nothing, so following a moving target means asking again every frame.
 * The list and the counter have no lock and expect calls from one thread.
 */
#include "platform/camera/CameraPoint.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/FieldVisitor.h"

namespace platform {
namespace {

std::vector<CameraPoint*>& Live() {
    static std::vector<CameraPoint*> live;
    return live;
}

// Starts at 1, so a point that was never raised (serial 0) ranks below a raised one of equal
// priority.
uint64_t NextRaise() {
    static uint64_t serial = 0;
    return ++serial;
}

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

Lens Lens::Lerp(const Lens& a, const Lens& b, float t) {
    return {Mathf::Lerp(a.fieldOfView, b.fieldOfView, t), Mathf::Lerp(a.orthographicSize, b.orthographicSize, t),
            Mathf::Lerp(a.nearClipPlane, b.nearClipPlane, t), Mathf::Lerp(a.farClipPlane, b.farClipPlane, t)};
}

void Lens::VisitFields(FieldVisitor& visitor) {
    visitor("fieldOfView", fieldOfView);
    visitor("orthographicSize", orthographicSize);
    visitor("nearClipPlane", nearClipPlane);
    visitor("farClipPlane", farClipPlane);
}

const std::vector<CameraPoint*>& CameraPoint::LivePoints() {
    return Live();
}

CameraPoint::~CameraPoint() {
    std::erase(Live(), this);
}

void CameraPoint::Raise() {
    _raiseSerial = NextRaise();
}

void CameraPoint::SetPriority(int priority) {
    _priority = priority;
    Raise();
}

void CameraPoint::SetFollowOffset(const Vector3& offset) {
    if (!Finite(offset)) throw std::invalid_argument("A follow offset must be finite");
    _followOffset = offset;
}

void CameraPoint::SetTrackedObjectOffset(const Vector3& offset) {
    if (!Finite(offset)) throw std::invalid_argument("A tracked-object offset must be finite");
    _trackedObjectOffset = offset;
}

void CameraPoint::SetLens(const Lens& lens) {
    // All four values are checked before the assignment, so a throw leaves the old lens whole.
    for (float v : {lens.fieldOfView, lens.orthographicSize, lens.nearClipPlane, lens.farClipPlane})
        if (!std::isfinite(v)) throw std::invalid_argument("Lens values must be finite");
    _lens = lens;
}

CameraState CameraPoint::State() const {
    CameraState state;
    const Transform& own = transform();
    const Transform* followTarget = follow();
    state.position = followTarget ? followTarget->position() + _followOffset : own.position();
    state.rotation = own.rotation();
    if (const Transform* aimTarget = lookAt()) {
        // Measured from the placed camera, not from the point's own object, so the position has to
        // be settled first.
        const Vector3 direction = aimTarget->position() + _trackedObjectOffset - state.position;
        // Within 1e-5 units (1e-10 squared) the direction is too short to give a heading, and the
        // own rotation set above stands.
        if (direction.sqrMagnitude() > 1e-10f) state.rotation = Quaternion::LookRotation(direction, Vector3::up());
    }
    state.lens = _lens;
    return state;
}

void CameraPoint::OnEnable() {
    Raise();
    // The search keeps a repeated enable from listing the point twice; it is still raised.
    if (std::find(Live().begin(), Live().end(), this) == Live().end()) Live().push_back(this);
}

void CameraPoint::OnDisable() {
    std::erase(Live(), this);
}

void CameraPoint::VisitFields(FieldVisitor& visitor) {
    visitor("priority", _priority);
    visitor("follow", _follow);
    visitor("lookAt", _lookAt);
    visitor("followOffset", _followOffset);
    visitor("trackedObjectOffset", _trackedObjectOffset);
    visitor("lens", _lens);
}

}  // namespace platform
