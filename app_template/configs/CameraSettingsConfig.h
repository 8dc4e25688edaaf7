#pragma once
// CameraSettingsConfig ("Configs/CameraSettingsConfig"): the follow and tracked-object offsets of the
// level's three camera points by the player's form (nine entries each), and the offsets of the first
// point when it looks at an egg, by region level (one entry per level of the longest region).
#include <vector>

#include "platform/core/Object.h"
#include "platform/math/Math.h"

class CameraSettingsConfig : public platform::Object {
public:
    std::vector<platform::Vector3> camerasPoint1_FollowOffset;
    std::vector<platform::Vector3> camerasPoint1_TrackedObjectOffset;
    std::vector<platform::Vector3> camerasPoint2_FollowOffset;
    std::vector<platform::Vector3> camerasPoint2_TrackedObjectOffset;
    std::vector<platform::Vector3> camerasPoint3_FollowOffset;
    std::vector<platform::Vector3> camerasPoint3_TrackedObjectOffset;
    std::vector<platform::Vector3> followOffset_ForFinishEgg_ZoomNear;
    std::vector<platform::Vector3> trackedObjectOffset_ForFinishEgg_ZoomNear;
};
