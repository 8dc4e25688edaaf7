// The name tables and the small scene helpers.
#include <gtest/gtest.h>

#include "app_template/level/BounceTest.h"
#include "app_template/level/HashNameAnimation.h"
#include "app_template/level/Layers.h"
#include "app_template/level/LookAtCamera.h"
#include "app_template/level/RotateArrowPivot.h"
#include "platform/render/Camera.h"
#include "tests/support/GameFixture.h"

using namespace platform;
using namespace gametesting;
using Vornek::Corvale::_Scripts::Helpers::Utils::Layers;

namespace {

using SceneHelpersTest = GameTest;

// Checks small helpers one at a time in a bare scene, stepping the host so that their updates run,
// and reading the transforms or the log afterwards. Ground and Food are bit masks, so Ground's
// 1024 is bit 10, while Default and Money are plain layer indices. Mixing the two kinds up would
// select the wrong layers.
TEST_F(SceneHelpersTest, LayersAreMasksOrIndicesOfTheProjectsTable) {
    EXPECT_EQ(Layers::Ground().value(), 1024u);
    EXPECT_EQ(Layers::Food().value(), 1u << 9);
    EXPECT_EQ(Layers::Default(), 0);
    EXPECT_EQ(Layers::Money(), -1) << "a name the table does not have";
    EXPECT_EQ(Vornek::Corvale::HashNameAnimation::RunSpeed(), Animator::StringToHash("RunSpeed"));
}

TEST_F(SceneHelpersTest, ThePivotTurnsOnlyTowardsALiveTarget) {
    Ref<SceneObject> pivot = SceneObject::Create("Pivot");
    auto* rotate = pivot->AddComponent<Vornek::Corvale::RotateArrowPivot>();
    // A rotation other than zero, so a pivot that reset itself without a target would be noticed.
    pivot->transform().SetRotation(Quaternion::Euler(0, 30, 0));
    host.Step();
    EXPECT_NEAR(pivot->transform().eulerAngles().y, 30.0f, 1e-3f) << "no target: the rotation stays";

    Ref<SceneObject> target = SceneObject::Create("Target");
    target->transform().SetPosition(Vector3(5, 0, 0));
    rotate->SetTargetForRotate(&target->transform());
    host.Step();
    // The target lies along +x from the origin, which is a yaw of 90 degrees from the default
    // forward +z.
    EXPECT_NEAR(pivot->transform().eulerAngles().y, 90.0f, 1e-3f);

    Object::Destroy(target.get());
    host.Step();
    // Turned back by hand after the target is gone, so a pivot still following the old position
    // would show 90 again.
    pivot->transform().SetRotation(Quaternion::identity());
    host.Step();
    EXPECT_NEAR(pivot->transform().eulerAngles().y, 0.0f, 1e-3f) << "a destroyed target counts as none";
}

TEST_F(SceneHelpersTest, TheBillboardFacesTheWayTheCameraFaces) {
    Ref<SceneObject> viewer = SceneObject::Create("Main Camera");
    viewer->SetTag("MainCamera");
    viewer->AddComponent<Camera>();
    viewer->transform().SetRotation(Quaternion::Euler(20, 45, 0));
    Ref<SceneObject> sign = SceneObject::Create("Sign");
    sign->AddComponent<Vornek::Corvale::Components::LookAtCamera>();
    host.Step();
    // The forward vectors have to be parallel. The sign takes over the camera's direction and does
    // not turn towards the camera's position.
    const Vector3 forward = sign->transform().forward();
    const Vector3 cameraForward = viewer->transform().forward();
    EXPECT_NEAR(forward.x, cameraForward.x, 1e-4f);
    EXPECT_NEAR(forward.y, cameraForward.y, 1e-4f);
    EXPECT_NEAR(forward.z, cameraForward.z, 1e-4f);
}

TEST_F(SceneHelpersTest, TheBounceRepeatsEverySecondOfRealTime) {
    Ref<SceneObject> object = SceneObject::Create("Bouncer");
    // The trailing underscore keeps the name apart from the fixture's host, which still advances
    // the time below.
    Ref<SceneObject> host_ = SceneObject::Create("Host");
    auto* bounce = host_->AddComponent<Vornek::Corvale::BounceTest>();
    bounce->objectForBounce = object;
    host.Advance(0.25);
    EXPECT_NEAR(object->transform().localScale().x, 1.4f, 1e-3f);
    host.Advance(0.3);
    // At 0.55 seconds the bounce is over and the scale has to be exactly one again, with no drift
    // left for the next round.
    EXPECT_EQ(object->transform().localScale(), Vector3::one());
    host.Advance(0.7);
    // At 1.25 seconds the second bounce is 0.25 seconds in, the same point at which the first one
    // was measured.
    EXPECT_GT(object->transform().localScale().x, 1.0f) << "the second bounce";

    SceneObject::Create("Lonely")->AddComponent<Vornek::Corvale::BounceTest>();
    host.Step();
    // Without an object to bounce, the component reports one error and nothing else.
    EXPECT_EQ(TakeLog(), Lines{"Error: [BounceTest] objectForBounce is not stated"});
}

}  // namespace
