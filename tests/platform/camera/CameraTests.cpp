/*
 * Checks how a camera brain picks one of the enabled camera points and moves the camera object to
 * match it. The fixture builds one camera with its brain; the tests add points, change their
 * priority or enabled state, step the host and then read the camera's transform, the active point
 * and the lenses passed to the output callback. A point's State() can also be asked directly,
 * without a frame. Later checks in a test build on the state left by earlier ones, so their order
 * matters.
 */
#include <gtest/gtest.h>

#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraPoint.h"
#include "platform/camera/CameraTypes.h"
#include "platform/core/SceneObject.h"
#include "tests/support/MathPrinters.h"
#include "tests/support/TestHost.h"

using namespace platform;
using namespace platform::testing;

namespace {

// Members are destroyed in reverse order, so the reference to the camera object is released before
// the host goes. Keep host first.
struct Cameras : ::testing::Test {
    TestHost host;
    Ref<SceneObject> cameraObject;
    CameraBrain* brain = nullptr;
    std::vector<Lens> lenses;

    Cameras() {
        RegisterCameraTypes();
        cameraObject = SceneObject::Create("Main Camera");
        brain = cameraObject->AddComponent<CameraBrain>();
        // Appends each lens the brain puts out, so lenses.back() is the latest. The callback
        // captures this and must not be called after the fixture is gone.
        brain->SetLensOutput([this](const Lens& lens) { lenses.push_back(lens); });
    }
    // A live point at position with the default priority (10), raised only by being enabled.
    CameraPoint* Point(const std::string& name, Vector3 position = {}) {
        // The local reference ends at the return, so the raw pointer handed out owns nothing and
        // relies on the object living on without it.
        auto o = SceneObject::Create(name);
        o->transform().SetPosition(position);
        return o->AddComponent<CameraPoint>();
    }
    Vector3 CameraPosition() const { return cameraObject->transform().position(); }
};

TEST_F(Cameras, PointsPlaceAndAimTheCamera) {
    auto target = SceneObject::Create("Target");
    target->transform().SetPosition({10, 0, 0});
    auto aim = SceneObject::Create("Aim");
    aim->transform().SetPosition({0, 0, 20});
    // With the target at (10, 0, 0) and the offset (0, 5, -4), a following point stands at (10, 5,
    // -4). The aim is the look-at object plus the tracked offset, (0, 2, 20), less the point's
    // position: (-1, 0, 17) from its own place, but (-10, -3, 24) when it also follows, so the
    // position is settled before the aim.
    struct Case {
        const char* name;
        bool follow, lookAt;
        Vector3 position;
        Vector3 forward;
    } cases[] = {
        {"own transform", false, false, {1, 2, 3}, Quaternion::Euler(0, 90, 0) * Vector3::forward()},
        {"follow plus offset in world axes",
         true,
         false,
         {10, 5, -4},
         Quaternion::Euler(0, 90, 0) * Vector3::forward()},
        {"aims at the tracked point",
         false,
         true,
         {1, 2, 3},
         (Vector3(0, 0, 20) + Vector3(0, 2, 0) - Vector3(1, 2, 3)).normalized()},
        {"both", true, true, {10, 5, -4}, (Vector3(0, 2, 20) - Vector3(10, 5, -4)).normalized()},
    };
    for (const Case& c : cases) {
        CameraPoint* p = Point(c.name, {1, 2, 3});
        // The quarter turn tells world axes from local ones: an offset applied in the point's own
        // axes would not land on (10, 5, -4).
        p->transform().SetRotation(Quaternion::Euler(0, 90, 0));
        // Both offsets are set in every case, so the first case also shows that they do nothing
        // without a target.
        p->SetFollowOffset({0, 5, -4});
        p->SetTrackedObjectOffset({0, 2, 0});
        if (c.follow) p->SetFollow(&target->transform());
        if (c.lookAt) p->SetLookAt(&aim->transform());
        const CameraState state = p->State();
        EXPECT_EQ(state.position, c.position) << c.name;
        EXPECT_EQ(state.rotation * Vector3::forward(), c.forward) << c.name;
        Object::DestroyImmediate(p->ownerOrNull());
    }
    // A destroyed target counts as none.
    CameraPoint* p = Point("p", {1, 2, 3});
    p->SetFollow(&target->transform());
    // target still holds a reference here, so the point has to notice the destruction itself, not
    // wait for the last reference to go.
    Object::DestroyImmediate(target.get());
    EXPECT_EQ(p->follow(), nullptr);
    EXPECT_EQ(p->State().position, Vector3(1, 2, 3));
    EXPECT_THROW(p->SetFollowOffset({std::numeric_limits<float>::quiet_NaN(), 0, 0}), std::invalid_argument);
}

TEST_F(Cameras, HighestPriorityDrivesTheCameraAndTiesGoToTheLatestRaised) {
    CameraPoint* a = Point("a", {1, 0, 0});
    CameraPoint* b = Point("b", {2, 0, 0});
    brain->SetDefaultBlendTime(0);  // cuts, to read choices frame by frame
    // Each step starts from the priorities and enabled states the previous one left, so the steps
    // cannot be reordered or run alone.
    struct Step {
        const char* what;
        std::function<void()> act;
        CameraPoint* expected;
    } steps[] = {
        {"equal priorities never set: the one enabled last", [] {}, b},
        {"a raised by setting its priority, even unchanged", [&] { a->SetPriority(10); }, a},
        {"a higher priority wins whenever it was set",
         [&] {
             // a takes the tie at 11 by being set later, then 50 puts b ahead. a keeps its 11 and
             // is what remains when the next step disables b.
             b->SetPriority(11);
             a->SetPriority(11);
             b->SetPriority(50);
         },
         b},
        {"the active one disabled: the best of the rest", [&] { b->SetEnabled(false); }, a},
        {"re-enabled: raised again",
         [&] {
             // b gets 11 while disabled and a gets it afterwards, so by order of setting a would
             // win. b is expected only because enabling raises it again.
             b->SetPriority(11);
             a->SetPriority(11);
             b->SetEnabled(true);
         },
         b},
        {"object deactivated", [&] { b->ownerOrNull()->SetActive(false); }, a},
    };
    for (const Step& s : steps) {
        s.act();
        host.Step();
        EXPECT_EQ(brain->ActiveCamera(), s.expected) << s.what;
        EXPECT_EQ(CameraPosition(), s.expected->transform().position()) << s.what;
    }
    // b's object is already inactive, so this leaves no live point, and the camera keeps the place
    // a gave it.
    a->SetEnabled(false);
    host.Step();
    EXPECT_EQ(brain->ActiveCamera(), nullptr);
    EXPECT_EQ(CameraPosition(), Vector3(1, 0, 0)) << "without a live point the camera stays";
}

// The default blend of 2 s takes 120 steps here: 30 are a quarter, 60 are half, and after 119 the
// blend is still one step short of its end.
TEST_F(Cameras, BlendsEaseBetweenPointsOverTheBlendTime) {
    CameraPoint* a = Point("a", {0, 0, 0});
    Lens wide;
    wide.fieldOfView = 40;
    a->SetLens(wide);
    host.Step();
    EXPECT_EQ(CameraPosition(), Vector3(0, 0, 0)) << "the first point cuts";
    EXPECT_FALSE(brain->IsBlending());

    CameraPoint* b = Point("b", {10, 0, 0});  // 60 degrees by default
    b->SetPriority(20);
    std::vector<CameraPoint*> completed;
    brain->blendCompleted.Add({"Tests.Cameras", "Completed", [&](CameraPoint& p) { completed.push_back(&p); }});
    host.StepFrames(30);  // a quarter of the default 2 s
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_EQ(brain->ActiveCamera(), b);
    // The weight is eased, not linear: 3t² - 2t³ at 0.25 is 0.1875 - 0.03125 = 0.15625, so x is
    // about 1.56 and not 2.5.
    EXPECT_NEAR(CameraPosition().x, 10 * CameraBrain::BlendWeight(0.25f), 1e-3f);
    EXPECT_NEAR(CameraBrain::BlendWeight(0.25f), 0.15625f, 1e-6f);
    host.StepFrames(30);
    // Halfway the weight is 0.5, which puts x at 5 and the field of view midway between 40 and 60.
    EXPECT_NEAR(CameraPosition().x, 5.0f, 1e-3f);
    EXPECT_NEAR(lenses.back().fieldOfView, 50.0f, 1e-3f);
    host.StepFrames(59);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_TRUE(completed.empty());
    host.Step();
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(CameraPosition(), Vector3(10, 0, 0));
    EXPECT_EQ(lenses.back().fieldOfView, 60.0f);
    EXPECT_EQ(completed, std::vector<CameraPoint*>{b});

    // The outgoing point is followed while it lives; an interrupted blend starts from where the camera is.
    a->SetPriority(30);
    host.StepFrames(60);
    EXPECT_NEAR(CameraPosition().x, 5.0f, 1e-3f);
    a->transform().SetPosition({0, 4, 0});  // the destination moves: followed at once
    host.Step();
    // Step 61 of 120 has a weight just over 0.5, so y reaches about 2.05 of 4. A destination
    // frozen when the blend began would leave y at 0.
    EXPECT_GT(CameraPosition().y, 1.9f);
    const Vector3 where = CameraPosition();
    b->SetPriority(40);
    host.Step();
    // One step into the new blend the weight is only about 0.0002, so the camera moves by roughly
    // 0.001. Starting from a's own position would shift it by about 5 units.
    EXPECT_NEAR((CameraPosition() - where).magnitude(), 0.0f, 0.01f) << "no jump when a blend is interrupted";
    // Still only the first arrival at b: the interrupted blend towards a reports no completion.
    EXPECT_EQ(completed.size(), 1u);

    // All points gone, then one back: a cut.
    a->SetEnabled(false);
    b->SetEnabled(false);
    // Lets the brain run once with no live point, so that b's return has nothing to blend from.
    host.Step();
    b->SetEnabled(true);
    host.Step();
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(CameraPosition(), Vector3(10, 0, 0));
    EXPECT_THROW(brain->SetDefaultBlendTime(-1), std::invalid_argument);
}

}  // namespace
