/*
 * Drives the main camera directly through per-frame routines, and the virtual camera points
 * through their targets, priorities and offsets. The zoom to the finish egg retargets a point and
 * then hands over to the general offset zoom. Camera and transform are held as weak-style
 * references that are tested before use, since they can go away between frames.
 */
#include "app_template/managers/MCamera.h"

#include <stdexcept>

#include "app_template/app_core/M.h"
#include "app_template/configs/CameraSettingsConfig.h"
#include "app_template/configs/ConfigTables.h"
#include "app_template/level/LevelData.h"
#include "app_template/managers/MConfig.h"
#include "app_template/managers/MData.h"
#include "gameplay/world/MWorld.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/text/Format.h"
#include "platform/tween/Tweens.h"

using namespace platform;

namespace {

Routine MoveCamera(Ref<Transform> camera, Vector3 target, float duration) {
    if (!camera) co_return;
    const Vector3 from = camera->position();
    const double start = Time::timeAsDouble();
    for (;;) {
        co_yield nullptr;
        // The camera may have been destroyed while the routine was suspended, so it is tested
        // again after every yield.
        if (!camera) co_return;
        // A duration of 0 or less yields 2.0, which avoids the division and passes the end test
        // below on the first step.
        const double t = duration > 0 ? (Time::timeAsDouble() - start) / duration : 2.0;
        // Clamping makes the last step land exactly on the target. With a duration of 2 s, 1 s
        // gives t = 0.5 and the midpoint; 2.1 s gives 1.05, clamped to 1.
        camera->SetPosition(from + (target - from) * Mathf::Clamp01(static_cast<float>(t)));
        if (t > 1) co_return;
    }
}

Routine TurnCamera(Ref<Transform> camera, Vector3 direction, float duration) {
    if (!camera) co_return;
    // Only the forward direction enters the start rotation, so a roll of the camera about its view
    // axis is not carried in.
    const Quaternion from = Quaternion::LookRotation(camera->forward());
    const Quaternion to = Quaternion::LookRotation(direction);
    const double start = Time::timeAsDouble();
    for (;;) {
        co_yield nullptr;
        if (!camera) co_return;
        const double t = duration > 0 ? (Time::timeAsDouble() - start) / duration : 2.0;
        camera->SetRotation(Quaternion::Slerp(from, to, static_cast<float>(t)));
        if (t > 1) co_return;
    }
}

}  // namespace

Task<> MCamera::ManagerInitialization() {
    co_await Manager::ManagerInitialization();
    if (!_mainCamera) {
        Log::Error("[CameraManager]: Main camera is not stated");
        AbortRegistration();
        co_return;
    }
    if (_applyReferenceOrthographicSize) ApplyReferenceOrthographicSize();
}

Transform* MCamera::CamT() {
    // The lookup is repeated only while the cached reference is empty or dead.
    if (!_camT && _mainCamera) _camT = Ref<Transform>(&_mainCamera->transform());
    return _camT ? _camT.get() : nullptr;
}

void MCamera::ApplyReferenceOrthographicSize() {
    if (!_mainCamera) return;
    // The screen is never smaller than 1 x 1 pixels (Screen), so the fit never divides by zero.
    const int width = Screen::width();
    const int height = Screen::height();
    const float size = _mainCamera->orthographicSize();
    // Keeps the visible width constant: a size of 9.6 stays 9.6 on 1080 x 1920 and becomes 12 on
    // 1080 x 2400. The result is built from the current size, so a second call would scale it
    // again, to 15.
    _mainCamera->SetOrthographicSize(size / 1920.0f * 1080.0f / static_cast<float>(width) * static_cast<float>(height));
}

void MCamera::SetCameraPointTarget(CCameraPoints* points, Transform* target) {
    if (!points) return;
    for (auto& point : points->cameraPoints) {
        if (!point) continue;
        point->SetFollow(target);
        point->SetLookAt(target);
    }
}

void MCamera::ChangeCameraPriority(int value, CameraPoint* point) {
    Ref<LevelData> level = M::World ? M::World->CurrentLevel.Value() : Ref<LevelData>();
    if (level && level->CameraPoints()) {
        for (auto& each : level->CameraPoints()->cameraPoints)
            if (each) each->SetPriority(baseCameraPriorityForAllCameras);
    } else {
        Log::Error("[CameraManager]: There is no current level; only the given camera point's priority is set");
    }
    // Must come after the reset loop: the point usually belongs to the same level, and the loop
    // would otherwise overwrite its value with the base priority.
    if (point) point->SetPriority(value);
}

void MCamera::SetCameraPointPosition(CameraPoint& point, Vector3 followOffset, Vector3 trackedObjectOffset) {
    point.SetFollowOffset(followOffset);
    point.SetTrackedObjectOffset(trackedObjectOffset);
}

void MCamera::StartCameraPointZoom(CameraPoint& point, Vector3 followOffset, Vector3 trackedObjectOffset,
                                   float duration) {
    // The lambdas outlive this call, so they capture a reference object by value rather than the
    // parameter.
    Ref<CameraPoint> target(&point);
    Tweens::To([target] { return target->followOffset(); }, [target](Vector3 v) { target->SetFollowOffset(v); },
               followOffset, duration)
        .SetTarget(target);
    Tweens::To([target] { return target->trackedObjectOffset(); },
               [target](Vector3 v) { target->SetTrackedObjectOffset(v); }, trackedObjectOffset, duration)
        .SetTarget(target);
}

void MCamera::ZoomToFinishEgg(CameraPoint& point, Transform& egg) {
    point.SetFollow(&egg);
    point.SetLookAt(&egg);
    const ::CameraSettingsConfig* camera = M::Config ? M::Config->CameraSettingsConfig() : nullptr;
    // Tested before the dereferences below; M::Config and M::Data may be null.
    if (!camera || !M::Data) throw std::out_of_range("no camera settings to zoom to the finish egg with");
    // Read once, so both offsets come from the same region level's entries.
    const int r = M::Data->CurrentRegionLevel();
    StartCameraPointZoom(point,
                         config_tables::Entry(camera->followOffset_ForFinishEgg_ZoomNear, r,
                                              "CameraSettingsConfig.followOffset_ForFinishEgg_ZoomNear"),
                         config_tables::Entry(camera->trackedObjectOffset_ForFinishEgg_ZoomNear, r,
                                              "CameraSettingsConfig.trackedObjectOffset_ForFinishEgg_ZoomNear"),
                         2);
}

Routine MCamera::LerpMoveTo(Vector3 target, float duration) {
    // The transform is resolved when the routine is created. Without a main camera the routine
    // ends at its first step.
    return MoveCamera(Ref<Transform>(CamT()), target, duration);
}

Routine MCamera::LerpLookTo(Vector3 direction, float duration) {
    return TurnCamera(Ref<Transform>(CamT()), direction, duration);
}
