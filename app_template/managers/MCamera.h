#pragma once
// MCamera: the main camera and the operations on the level's virtual camera points: targets,
// priorities, offsets and offset zooms, the orthographic fit to the screen, three chase-camera
// commands and the level-up text effect.
//
// Initialisation: without a main camera it logs "[CameraManager]: Main camera is not stated" and
// withdraws its registration; otherwise, with _applyReferenceOrthographicSize set, it fits the
// orthographic size: new = old / 1920 * 1080 / width * height (the size set for a 1080 x 1920 portrait
// screen scales with height / width).
//
// Decisions:
// - The fit needs no guard against a screen width of 0: the engine's screen is at least 1 x 1 pixels.
// - ChangeCameraPriority without a live current level still gives the point its value, and logs
//   "[CameraManager]: There is no current level; only the given camera point's priority is set".
//   A null point or point set is skipped.
// - The zoom tweens have their camera point as target: they end silently when the point goes.
// - The lerps end at the target at once for a duration of 0 or less, and stop when the camera goes.
#include "architecture/Manager.h"
#include "gameplay/cameras/CCameraPoints.h"
#include "platform/async/Routine.h"
#include "platform/camera/CameraPoint.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/rx/ReactiveCommand.h"

class MCamera : public Manager<MCamera> {
public:
    using CCameraPoints = Vornek::Quillmore::Components::CCameraPoints;

    platform::Camera* MainCamera() const { return _mainCamera.get(); }
    // The main camera's transform, cached on first use; null without a main camera.
    platform::Transform* CamT();
    platform::Camera* ExtraCam() const { return _extraCam.get(); }
    platform::ParticleSystem* TextLevelUpFx() const { return _textLevelUpFx.get(); }

    void ApplyReferenceOrthographicSize();
    // Every point of the set follows and looks at the target.
    static void SetCameraPointTarget(CCameraPoints* points, platform::Transform* target);
    // Every point of the current level gets baseCameraPriorityForAllCameras, then `point` gets value.
    void ChangeCameraPriority(int value, platform::CameraPoint* point);
    static void SetCameraPointPosition(platform::CameraPoint& point, platform::Vector3 followOffset,
                                       platform::Vector3 trackedObjectOffset);
    // Two independent value tweens of the offsets (scaled time, the tween library's default ease); a
    // later call does not stop a running one.
    static void StartCameraPointZoom(platform::CameraPoint& point, platform::Vector3 followOffset,
                                     platform::Vector3 trackedObjectOffset, float duration);
    // Points `point` at the finish egg and zooms it over 2 s to the current region level's finish-egg
    // offsets (CameraSettingsConfig); a table too short for the region level raises std::out_of_range
    // naming it, after the point already follows the egg.
    static void ZoomToFinishEgg(platform::CameraPoint& point, platform::Transform& egg);
    // Per-frame routines moving and turning the main camera; the caller starts them on a host.
    platform::Routine LerpMoveTo(platform::Vector3 target, float duration);
    platform::Routine LerpLookTo(platform::Vector3 direction, float duration);

    int baseCameraPriorityForAllCameras = 10;
    // An enemy has started chasing the player.
    platform::rx::ReactiveCommand<> TryCameraUp;
    // An enemy has stopped chasing.
    platform::rx::ReactiveCommand<> TryCameraDown;
    // An enemy has caught the player.
    platform::rx::ReactiveCommand<> CameraDownForce;

    // Editor-set.
    platform::Ref<platform::Camera> _mainCamera;
    platform::Ref<platform::Camera> _extraCam;
    bool _applyReferenceOrthographicSize = false;
    platform::Ref<platform::ParticleSystem> _textLevelUpFx;

protected:
    platform::Task<> ManagerInitialization() override;

private:
    platform::Ref<platform::Transform> _camT;
};
