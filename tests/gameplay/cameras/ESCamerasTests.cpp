// Level cameras: the chase view by the number of chasers, the evolution flag that keeps it, the catch's
// return to the run view, and the form's offsets on all three points.
#include <gtest/gtest.h>

#include "app_template/level/LevelData.h"
#include "app_template/managers/MCamera.h"
#include "app_template/managers/MGame.h"
#include "gameplay/cameras/CCameraPoints.h"
#include "platform/camera/CameraPoint.h"
#include "tests/support/GameFixture.h"

using namespace platform;
using namespace gametesting;
using Vornek::Quillmore::Components::CCameraPoints;

namespace {

struct CamerasTest : GameTest {
    CamerasTest() { withSystems = true; }
    void SetUp() override {
        Start();
        LoadLevel();
        host.Step();
    }
    CameraPoint& Point(int k) const { return *Level()->CameraPoints()->cameraPoints[static_cast<size_t>(k)]; }
    // The point with the highest priority: 0 run, 1 chase, 2 evolution.
    int Live() const {
        int best = 0;
        for (int k = 1; k < 3; ++k)
            if (Point(k).priority() > Point(best).priority()) best = k;
        return best;
    }
};

TEST_F(CamerasTest, TheChaseViewFollowsTheNumberOfChasers) {
    struct Step {
        const char* signal;
        bool evolving;
        int view;
    };
    // Two chasers: the first switches, the second changes nothing; the first to stop changes nothing,
    // the second switches back. While the player evolves chase ends keep the view; a catch returns to
    // the run view unless the player evolves.
    const Step steps[] = {{"up", false, 1},  {"up", false, 1},    {"down", false, 1}, {"down", false, 0},
                          {"up", false, 1},  {"force", false, 0}, {"down", false, 0}, {"up", false, 1},
                          {"down", true, 1}, {"force", true, 1},  {"up", false, 1},   {"down", false, 0}};
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.signal) + (step.evolving ? " evolving" : ""));
        Level()->PlayerInEvaluateProcess = step.evolving;
        if (std::string(step.signal) == "up") camera->TryCameraUp.Execute();
        if (std::string(step.signal) == "down") camera->TryCameraDown.Execute();
        if (std::string(step.signal) == "force") camera->CameraDownForce.Execute();
        EXPECT_EQ(Live(), step.view);
    }
}

TEST_F(CamerasTest, AFormChangeTweensAllThreePointsToItsOffsetsInOneSecond) {
    game->ChangeCameraPointsSettings.Execute(4);
    host.Advance(0.5);
    EXPECT_NE(Point(0).followOffset(), configs.camera->camerasPoint1_FollowOffset[4]);
    host.Advance(0.6);
    EXPECT_EQ(Point(0).followOffset(), configs.camera->camerasPoint1_FollowOffset[4]);
    EXPECT_EQ(Point(1).followOffset(), configs.camera->camerasPoint2_FollowOffset[4]);
    EXPECT_EQ(Point(2).followOffset(), configs.camera->camerasPoint3_FollowOffset[4]);
    EXPECT_EQ(Point(2).trackedObjectOffset(), configs.camera->camerasPoint3_TrackedObjectOffset[4]);
    game->ChangeCameraPointsSettings.Execute(12);
    EXPECT_EQ(TakeLogWith("ESCamerasForSuperLevel").size(), 3u) << "a form past the tables is reported per point";
}

}  // namespace
