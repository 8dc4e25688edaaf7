// The camera manager: the orthographic fit, priorities over the level's points, offset zooms that
// die with their point, the lerps and the missing main camera.
#include <gtest/gtest.h>

#include "app_template/app_core/M.h"
#include "app_template/level/LevelData.h"
#include "app_template/managers/MCamera.h"
#include "architecture/Managers.h"
#include "gameplay/world/MWorld.h"
#include "platform/async/Routine.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "tests/support/GameFixture.h"

using namespace platform;
using namespace gametesting;
using Regions = Vornek::Quillmore::Enums::Regions;

namespace {

using MCameraTest = GameTest;

TEST_F(MCameraTest, FitsTheOrthographicSizeToTheScreensAspect) {
    struct Case {
        const char* name;
        bool apply;
        int width;
        int height;
        float expected;
        Lines log;
    };
    const Case cases[] = {
        {"option off", false, 1080, 2340, 5.0f, {}},
        {"the reference screen", true, 1080, 1920, 5.0f, {}},
        {"a taller screen", true, 1080, 2340, 5.0f * 2340.0f / 1920.0f, {}},
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        Ref<SceneObject> object = SceneObject::Create("Camera");
        object->SetActive(false);
        auto* lens = object->AddComponent<Camera>();
        lens->SetOrthographicSize(5);
        auto* manager = object->AddComponent<MCamera>();
        manager->_mainCamera = lens;
        manager->_applyReferenceOrthographicSize = c.apply;
        object->SetActive(true);
        host.Step();
        EXPECT_FLOAT_EQ(lens->orthographicSize(), c.expected) << c.name;
        EXPECT_EQ(TakeLog(), c.log) << c.name;
        Object::DestroyImmediate(object.get());
    }
    Screen::Reset();
}

TEST_F(MCameraTest, WithoutAMainCameraItIsNeverRegistered) {
    Ref<SceneObject> object = SceneObject::Create("Camera");
    object->AddComponent<MCamera>();
    host.Step();
    EXPECT_EQ(TakeLog(), Lines{"Error: [CameraManager]: Main camera is not stated"});
    EXPECT_FALSE(Managers::Resolve<MCamera>());
}

TEST_F(MCameraTest, APriorityChangeResetsEveryPointOfTheLevel) {
    Start();
    Task<> load = world->LoadLevel(Regions::Green, 0);
    ASSERT_TRUE(StepUntil([&] { return load.IsCompleted(); }));
    auto& points = world->CurrentLevel.Value()->CameraPoints()->cameraPoints;
    auto priorities = [&points] {
        std::vector<int> values;
        for (auto& p : points) values.push_back(p->priority());
        return values;
    };
    points[0]->SetPriority(55);
    camera->ChangeCameraPriority(100, points[1].get());
    EXPECT_EQ(priorities(), (std::vector<int>{10, 100, 10}));

    auto outside = SceneObject::Create("Outside")->AddComponent<CameraPoint>();
    camera->ChangeCameraPriority(70, outside);
    EXPECT_EQ(priorities(), (std::vector<int>{10, 10, 10}));
    EXPECT_EQ(outside->priority(), 70);
    TakeLog();

    world->ClearLevel();
    host.Step();
    camera->ChangeCameraPriority(90, outside);
    EXPECT_EQ(outside->priority(), 90);
    EXPECT_EQ(
        TakeLog(),
        Lines{"Error: [CameraManager]: There is no current level; only the given camera point's priority is set"});
}

TEST_F(MCameraTest, ZoomsTweenBothOffsetsAndDieWithTheirPoint) {
    Build();
    auto* point = SceneObject::Create("Point")->AddComponent<CameraPoint>();
    point->SetFollowOffset(Vector3(0, 10, -10));
    MCamera::StartCameraPointZoom(*point, Vector3(0, 4, -4), Vector3(0, 2, 0), 1.0f);
    host.Advance(0.5);
    EXPECT_GT(point->followOffset().y, 4.0f);
    EXPECT_LT(point->followOffset().y, 10.0f);
    host.Advance(0.6);
    EXPECT_EQ(point->followOffset(), Vector3(0, 4, -4));
    EXPECT_EQ(point->trackedObjectOffset(), Vector3(0, 2, 0));

    MCamera::StartCameraPointZoom(*point, Vector3(0, 9, -9), Vector3::zero(), 1.0f);
    host.Advance(0.3);
    Object::Destroy(point->sceneObject().get());
    host.Advance(1.0);
    EXPECT_EQ(TakeLog(), Lines{});
}

TEST_F(MCameraTest, LerpsOfNoDurationEndAtTheirTargetAtOnce) {
    Build();
    StartRoutine(*camera, camera->LerpMoveTo(Vector3(3, 4, 5), 0));
    StartRoutine(*camera, camera->LerpLookTo(Vector3(1, 0, 0), 0));
    host.Step();
    EXPECT_EQ(mainCamera->transform().position(), Vector3(3, 4, 5));
    EXPECT_NEAR(mainCamera->transform().forward().x, 1.0f, 1e-5f);

    StartRoutine(*camera, camera->LerpMoveTo(Vector3(3, 4, 15), 1.0f));
    host.Advance(0.5);
    EXPECT_NEAR(mainCamera->transform().position().z, 10.0f, 0.2f);
    Object::Destroy(mainCamera.get());
    host.Advance(1.0);
    EXPECT_EQ(TakeLog(), Lines{}) << "a lerp stops quietly when its camera goes";
}

}  // namespace
