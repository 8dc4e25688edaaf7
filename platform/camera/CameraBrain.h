#pragma once
// CameraBrain: sits on the main camera's object and, in FrameSlot::CameraBrain, puts that object
// where the live CameraPoint of highest priority says, blending when the point changes.
//
// Decisions:
// - Choice: the live point of highest priority; ties go to the point raised last (its priority
//   set or it was enabled, see CameraPoint). Evaluated every frame.
// - Switching: a cut when no point was live at the brain's previous update (the first update
//   included) or when the blend time is 0; otherwise a blend over defaultBlendTime() seconds of
//   scaled time (Time::deltaTime), 2 s unless set, with an ease-in-out weight
//   w(t) = 3t^2 - 2t^3 of the elapsed fraction t. The frame of the switch already counts its
//   delta, so a blend of 2 s at 60 frames a second is half-way (w = 0.5) after 60 frames and
//   complete on the 120th. Position and lens blend linearly by w, rotation by spherical
//   interpolation. The blend starts from the outgoing point while that point is still live (it
//   may keep moving), and from the camera's last placement otherwise, also when a new switch
//   interrupts a blend.
// - Output: the brain writes its own transform's world position and rotation and hands the lens
//   to the lens output (wired to the rendering camera) every update while a point is active.
//   Without a live point the camera stays where it is.
// - blendCompleted is raised with the new point on the update a blend completes (not after
//   cuts); an error in a handler is logged.
#include <functional>

#include "platform/camera/CameraPoint.h"
#include "platform/core/Delegate.h"

namespace platform {

class CameraBrain : public Behaviour {
public:
    static constexpr float kDefaultBlendTime = 2.0f;

    ~CameraBrain() override;

    float defaultBlendTime() const { return _defaultBlendTime; }
    // Seconds, at least 0 (0 cuts); std::invalid_argument otherwise.
    void SetDefaultBlendTime(float seconds);

    // The point the camera follows or blends towards, or null.
    CameraPoint* ActiveCamera() const;
    bool IsBlending() const { return _blending; }
    // The eased blend weight for an elapsed fraction t (clamped to 0..1).
    static float BlendWeight(float t);

    void SetLensOutput(std::function<void(const Lens&)> output) { _lensOutput = std::move(output); }
    // The placement written at the last update.
    const CameraState& state() const { return _state; }

    Event<void(CameraPoint&)> blendCompleted;

    void OnEnable() override;
    void OnDisable() override;
    // Visits the serialised fields ("defaultBlendTime").
    void VisitFields(FieldVisitor& visitor);

    // Runs every live brain (the frame hook).
    static void UpdateAll();

private:
    void UpdateCamera(float deltaTime);
    static CameraPoint* Choose();

    float _defaultBlendTime = kDefaultBlendTime;
    Ref<CameraPoint> _active;
    Ref<CameraPoint> _blendFrom;  // the outgoing point, while it can still be followed
    CameraState _blendSnapshot;
    double _blendElapsed = 0;
    double _blendDuration = 0;
    bool _blending = false;
    bool _hasState = false;
    CameraState _state;
    std::function<void(const Lens&)> _lensOutput;
};

}  // namespace platform
