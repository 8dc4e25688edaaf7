#pragma once
// CameraPoint: a virtual camera. It does not render; it says where the main camera should be,
// where it should look and with which lens, and the CameraBrain on the main camera follows the
// live point of highest priority.
//
// Decisions:
// - Placement: the follow target's world position plus followOffset in world axes, with no
//   damping; without a follow target, the point's own world position.
// - Aim: towards the look-at target's world position plus trackedObjectOffset in world axes,
//   with world up; without a look-at target (or when the aim point is where the camera is), the
//   point's own world rotation. The point never writes its own transform.
// - A point is live while it is enabled and its object active. Setting the priority (even to the
//   value it has) and enabling the point both raise it: among live points of equal priority the
//   one raised last wins. Targets are held by reference; a destroyed target counts as none.
// - Offsets and lens values must be finite (std::invalid_argument otherwise).
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"

namespace platform {

class FieldVisitor;

// The lens a point asks for; the brain blends it and hands it to the camera.
struct Lens {
    float fieldOfView = 60.0f;  // vertical, degrees
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    static Lens Lerp(const Lens& a, const Lens& b, float t);
    bool operator==(const Lens&) const = default;
    void VisitFields(FieldVisitor& visitor);
};

// Where a camera is, where it looks and with which lens.
struct CameraState {
    Vector3 position;
    Quaternion rotation;
    Lens lens;
};

class CameraPoint : public Behaviour {
public:
    ~CameraPoint() override;

    int priority() const { return _priority; }
    void SetPriority(int priority);

    // The targets, or null when unset or destroyed.
    Transform* follow() const { return _follow ? _follow.get() : nullptr; }
    void SetFollow(Transform* target) { _follow = Ref<Transform>(target); }
    Transform* lookAt() const { return _lookAt ? _lookAt.get() : nullptr; }
    void SetLookAt(Transform* target) { _lookAt = Ref<Transform>(target); }

    Vector3 followOffset() const { return _followOffset; }
    void SetFollowOffset(const Vector3& offset);
    Vector3 trackedObjectOffset() const { return _trackedObjectOffset; }
    void SetTrackedObjectOffset(const Vector3& offset);
    const Lens& lens() const { return _lens; }
    void SetLens(const Lens& lens);

    // Where the point puts the camera now.
    CameraState State() const;
    // Orders points of equal priority: higher was raised later.
    uint64_t raiseSerial() const { return _raiseSerial; }

    void OnEnable() override;
    void OnDisable() override;
    // Visits the serialised fields ("priority", "follow", "lookAt", "followOffset",
    // "trackedObjectOffset", "lens").
    void VisitFields(FieldVisitor& visitor);

    // The live points, in no particular order.
    static const std::vector<CameraPoint*>& LivePoints();

private:
    void Raise();

    int _priority = 10;
    Ref<Transform> _follow;
    Ref<Transform> _lookAt;
    Vector3 _followOffset;
    Vector3 _trackedObjectOffset;
    Lens _lens;
    uint64_t _raiseSerial = 0;
};

}  // namespace platform
