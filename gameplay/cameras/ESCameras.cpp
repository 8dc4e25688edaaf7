/*
 * Turns the camera manager's up, down and force-down signals into priority changes on the camera
 * points. The signals feed one shared count, and only its crossings between 0 and 1 switch the
 * view. The manager has to be resolved before an entity registers, because the subscriptions are
 * made on it.
 */
#include "gameplay/cameras/ESCameras.h"

#include "app_template/app_core/M.h"
#include "app_template/level/LevelData.h"
#include "app_template/managers/MCamera.h"
#include "architecture/Managers.h"
#include "gameplay/cameras/CCameraPoints.h"
#include "gameplay/world/MWorld.h"

using namespace platform;
using Vornek::Quillmore::Components::CCameraPoints;

namespace Vornek::Quillmore::Systems {

namespace {

// The player evolves or finishes in the current level (false without a live level).
bool PlayerInEvaluateProcess() {
    Ref<LevelData> level = M::World ? M::World->CurrentLevel.Value() : Ref<LevelData>();
    return level && level->PlayerInEvaluateProcess;
}

}  // namespace

ESCameras::ESCameras() = default;

ESCameras::~ESCameras() = default;

Task<> ESCameras::OnSystemEnable() {
    co_await OnEntitySystem::OnSystemEnable();
    _mCamera = co_await Managers::ResolveAsync<MCamera>();
}

void ESCameras::OnEntityRegistered(Tessaly::Core::Entity& entity) {
    CCameraPoints* points = entity.EComponent<CCameraPoints>();
    // _mCamera stays null until OnSystemEnable has resolved it; a set registered before that gets
    // no subscriptions.
    if (!points || !_mCamera) return;
    SubscribeOnTryCameraUp(*points);
    SubscribeOnTryCameraDown(*points);
    SubscribeOnCameraDownForce(*points);
}

void ESCameras::OnEntityUnregistered(Tessaly::Core::Entity&) {
    // The count belongs to the system and outlives the points. Left at 1, it would make the next
    // set's first chase count as the second, and the view would not switch.
    enemyCount = 0;
}

void ESCameras::Prioritise(CCameraPoints& points, int point) {
    // The sign is checked before the cast to size_t, which would turn -1 into a huge index.
    if (point < 0 || point >= static_cast<int>(points.cameraPoints.size())) return;
    CameraPoint* target = points.cameraPoints[static_cast<size_t>(point)].get();
    if (target && _mCamera) _mCamera->ChangeCameraPriority(100, target);
}

void ESCameras::SubscribeOnTryCameraUp(CCameraPoints& points) {
    CCameraPoints* self = &points;
    _mCamera->TryCameraUp
        .Subscribe([this, self] {
            enemyCount += 1;
            // Going from 0 to 1 switches to the chase view; going from 1 to 2 leaves it as it is.
            if (enemyCount <= 1) Prioritise(*self, CCameraPoints::kChase);
        })
        .AddTo(points.LifetimeDisposables);
}

void ESCameras::SubscribeOnTryCameraDown(CCameraPoints& points) {
    CCameraPoints* self = &points;
    _mCamera->TryCameraDown
        .Subscribe([this, self] {
            const int before = enemyCount;
            enemyCount -= 1;
            // With two chasers, the first to stop takes the count from 2 to 1 and the chase view
            // stays; the second takes it from 1 to 0 and the run view returns. During an evolution
            // the count still drops, and only the switch is withheld.
            if (before == 1 && !PlayerInEvaluateProcess()) Prioritise(*self, CCameraPoints::kRun);
        })
        .AddTo(points.LifetimeDisposables);
}

void ESCameras::SubscribeOnCameraDownForce(CCameraPoints& points) {
    CCameraPoints* self = &points;
    _mCamera->CameraDownForce
        .Subscribe([this, self] {
            if (!PlayerInEvaluateProcess()) Prioritise(*self, CCameraPoints::kRun);
        })
        .AddTo(points.LifetimeDisposables);
}

}  // namespace Vornek::Quillmore::Systems
