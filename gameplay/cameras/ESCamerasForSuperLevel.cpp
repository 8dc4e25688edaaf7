/*
 * Maps a form number to camera offsets and starts a zoom on each of the three points. The game
 * manager's signal carries the form to ChangeSettings, which can also be called directly, and the
 * offsets come from a config resolved when the system is enabled.
 */
#include "gameplay/cameras/ESCamerasForSuperLevel.h"

#include "app_template/app_core/M.h"
#include "app_template/configs/ConfigTables.h"
#include "app_template/managers/MCamera.h"
#include "app_template/managers/MConfig.h"
#include "app_template/managers/MGame.h"
#include "architecture/Managers.h"
#include "gameplay/cameras/CCameraPoints.h"
#include "utilities/logger/VxLog.h"

using namespace platform;
using Vornek::Quillmore::Components::CCameraPoints;

namespace Vornek::Quillmore::Systems {

ESCamerasForSuperLevel::ESCamerasForSuperLevel() = default;

ESCamerasForSuperLevel::~ESCamerasForSuperLevel() = default;

Task<> ESCamerasForSuperLevel::OnSystemEnable() {
    co_await OnEntitySystem::OnSystemEnable();
    _config = co_await Managers::ResolveAsync<MConfig>();
}

void ESCamerasForSuperLevel::OnEntityRegistered(Tessaly::Core::Entity& entity) {
    CCameraPoints* points = entity.EComponent<CCameraPoints>();
    if (!points || !M::Game) return;
    // The captured pointer stays valid because the subscription ends with the component's
    // LifetimeDisposables.
    M::Game->ChangeCameraPointsSettings.Subscribe([this, points](int form) { ChangeSettings(*points, form); })
        .AddTo(points->LifetimeDisposables);
}

void ESCamerasForSuperLevel::ChangeSettings(CCameraPoints& points, int form) {
    // Until the config is resolved a change of form is dropped, not queued.
    if (!_config || !_config->CameraSettingsConfig()) return;
    const CameraSettingsConfig& c = *_config->CameraSettingsConfig();
    // Both arrays, kNames and the component's points share the index k, so their order must match.
    // For k = 1 and form 2 the follow offset is camerasPoint2_FollowOffset[2]. The arrays hold
    // pointers, which avoids copying the tables.
    const std::vector<Vector3>* follow[] = {&c.camerasPoint1_FollowOffset, &c.camerasPoint2_FollowOffset,
                                            &c.camerasPoint3_FollowOffset};
    const std::vector<Vector3>* tracked[] = {&c.camerasPoint1_TrackedObjectOffset, &c.camerasPoint2_TrackedObjectOffset,
                                             &c.camerasPoint3_TrackedObjectOffset};
    static const char* const kNames[] = {"camerasPoint1", "camerasPoint2", "camerasPoint3"};
    for (int k = 0; k < 3; ++k) {
        // The try block sits inside the loop, so a failure at one point does not keep the others
        // from zooming.
        try {
            const Ref<CameraPoint>& point = config_tables::Entry(points.cameraPoints, k, "CCameraPoints.cameraPoints");
            // An empty slot passes the range check in Entry; throwing the same exception type
            // sends it to the same log line.
            if (!point) throw std::out_of_range("the camera point " + std::to_string(k) + " is missing");
            const std::string name = std::string("CameraSettingsConfig.") + kNames[k];
            // Both offsets are looked up as arguments, before the call is made. A form missing
            // from just one table therefore starts no zoom for this point, rather than half of
            // one.
            MCamera::StartCameraPointZoom(*point, config_tables::Entry(*follow[k], form, name + "_FollowOffset"),
                                          config_tables::Entry(*tracked[k], form, name + "_TrackedObjectOffset"), 1);
        } catch (const std::out_of_range& error) {
            VxLog::LogError(std::string("[ESCamerasForSuperLevel] ") + error.what(), DebugColor::Gray);
        }
    }
}

}  // namespace Vornek::Quillmore::Systems
