// Camera conversions and the choice of the main camera, on the headless host.
#include <gtest/gtest.h>

#include "platform/core/Screen.h"
#include "tests/platform/render/SceneBuilders.h"
#include "tests/support/MathPrinters.h"
#include "tests/support/TestHost.h"

namespace platform::testing {
namespace {

class CameraTest : public HeadlessRenderTest {
protected:
    // The pixel values in these tests follow from this portrait size, with an aspect of 540 / 960
    // = 0.5625.
    void SetUp() override { Screen::SetSize(540, 960); }
};

TEST_F(CameraTest, ScreenAndWorldPointsRoundTripInBothProjections) {
    for (bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        Camera* camera = AddCamera({1, 2, -10}, orthographic, 4);
        // Turned about two axes, so a conversion that ignored the camera's rotation would fail.
        camera->transform().SetEulerAngles({10, 30, 0});
        for (Vector3 world : {Vector3(0, 0, 0), Vector3(3, -1, 5), Vector3(-2, 4, 1)}) {
            Vector3 screen = camera->WorldToScreenPoint(world);
            EXPECT_EQ(camera->ScreenToWorldPoint(screen), world);
            Vector3 viewport = camera->WorldToViewportPoint(world);
            EXPECT_EQ(camera->ViewportToScreenPoint(viewport), screen);
            // z is the distance along the camera's forward axis.
            EXPECT_NEAR(screen.z, Vector3::Dot(world - camera->transform().position(), camera->transform().forward()),
                        1e-4f);
            // The ray through the pixel passes through the point.
            Ray ray = camera->ScreenPointToRay(screen);
            Vector3 toPoint = world - ray.origin;
            // A zero cross product means that both vectors lie on one line, which also holds for a
            // point behind the origin; the dot product rules that out.
            EXPECT_NEAR(Vector3::Cross(ray.direction, toPoint).magnitude(), 0, 1e-3f);
            EXPECT_GT(Vector3::Dot(ray.direction, toPoint), 0);
        }
        Object::DestroyImmediate(camera->sceneObject().get());
    }
}

TEST_F(CameraTest, PerspectiveMapsTheViewEdgesToTheScreenEdges) {
    Camera* camera = AddCamera(Vector3::zero());
    camera->SetFieldOfView(90);
    // At distance 10 a 90 degree view spans 10 up and 10 * aspect sideways.
    float aspect = 540.0f / 960.0f;
    EXPECT_FLOAT_EQ(camera->aspect(), aspect);
    // The half height is 10 * tan(45°) = 10, so this point sits on the upper edge, in the middle.
    // The next is the lower left corner, where screen coordinates begin.
    EXPECT_EQ(camera->WorldToScreenPoint({0, 10, 10}), Vector3(270, 960, 10));
    EXPECT_EQ(camera->WorldToScreenPoint({-10 * aspect, -10, 10}), Vector3(0, 0, 10));
    camera->SetRect(Rect(0.5f, 0, 0.5f, 1));
    EXPECT_EQ(camera->pixelRect(), Rect(270, 0, 270, 960));
    // The camera now fills the right half: its centre is 270 + 270 / 2 = 405 across and 480 up.
    EXPECT_EQ(camera->WorldToScreenPoint({0, 0, 10}), Vector3(405, 480, 10));
    Ray ray = camera->ScreenPointToRay({405, 480, 0});
    // The ray begins on the near plane, not at the camera's position.
    EXPECT_EQ(ray.origin, Vector3(0, 0, camera->nearClipPlane()));
    EXPECT_EQ(ray.direction, Vector3::forward());
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Ref<SceneObject> untagged = SceneObject::Create("Other");
    untagged->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = AddCamera();
    Camera* second = AddCamera();
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->sceneObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    first->SetEnabled(true);
    // Destroy is deferred, so a step has to run before the camera is gone; until then the enabled
    // first would be main again.
    Object::Destroy(first->sceneObject().get());
    host.Step();
    EXPECT_EQ(Camera::main(), nullptr);
    // Only the untagged camera counts: the first is destroyed and the second sits on an inactive
    // object.
    EXPECT_EQ(Camera::allCameras().size(), 1u);
}

TEST_F(CameraTest, DegenerateVolumesRaise) {
    Camera* camera = AddCamera();
    camera->SetNearClipPlane(5);
    // With both planes at 5 the volume has no depth, and a projection would divide by far - near =
    // 0.
    camera->SetFarClipPlane(5);
    EXPECT_THROW(camera->projectionMatrix(), std::invalid_argument);
    host.Step();  // the renderer skips such a camera
    EXPECT_EQ(RenderPipeline::Current()->stats().cameras, 0);
}

}  // namespace
}  // namespace platform::testing
