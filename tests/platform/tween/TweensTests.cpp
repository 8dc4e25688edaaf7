/*
 * Checks the tweens that drive a transform's position, scale and rotation, including shakes,
 * punches and speed-based moves. The tests share one child under an offset, doubled parent, so a
 * world value and its local counterpart differ in number. A test creates a tween, advances the
 * host by fixed time steps and reads the transform at a known fraction of the duration. Linear
 * easing is set where a midway value matters, since progress then equals elapsed time over
 * duration.
 */
#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "tests/platform/tween/TweenFixture.h"

using namespace platform;
using namespace platform::testing;

namespace {

class TransformTweenTest : public TweenTest {
protected:
    // Both objects exist here although they are declared below, because member initialisers run
    // before the constructor body. The child keeps its local values when it joins, so it starts at
    // world (10,0,0) with a local position of zero.
    TransformTweenTest() {
        parent->transform().SetLocalPosition({10, 0, 0});
        parent->transform().SetLocalScale({2, 2, 2});
        child->transform().SetParent(&parent->transform(), false);
    }
    Transform& t() { return child->transform(); }

    Ref<SceneObject> parent = SceneObject::Create("parent");
    Ref<SceneObject> child = SceneObject::Create("child");
};

TEST_F(TransformTweenTest, MovesWriteWorldOrLocalPositionsAndSingleAxesLeaveTheOthers) {
    Tweens::Move(t(), {20, 4, 0}, 1).SetEase(Ease::Linear);
    host.StepFrames(2, 0.25);
    // Halfway from world (10,0,0) to (20,4,0). Locally that is ((15 - 10) / 2, 2 / 2, 0).
    EXPECT_EQ(t().position(), Vector3(15, 2, 0));
    EXPECT_EQ(t().localPosition(), Vector3(2.5f, 1, 0));
    host.StepFrames(2, 0.25);

    Tweens::LocalMove(t(), {0, 0, 0}, 1).SetEase(Ease::Linear);
    Tweens::MoveZ(t(), 30, 1).SetEase(Ease::Linear);  // newer: its write keeps the x and y just written
    host.StepFrames(2, 0.25);
    EXPECT_EQ(t().localPosition(), Vector3(2.5f, 1, 7.5f));
    // A zero duration finishes on a step of zero time. The local move above is still at its half
    // and writes y = 1, so this newer write has to land after it.
    Tweens::LocalMoveY(t(), 3, 0);
    host.Step(0);
    EXPECT_FLOAT_EQ(t().localPosition().y, 3);
}

TEST_F(TransformTweenTest, ScalesAreLocal) {
    Tweens::Scale(t(), 3, 1).SetEase(Ease::Linear);
    Tweens::ScaleY(t(), 0, 1).SetEase(Ease::Linear);
    host.StepFrames(2, 0.25);
    EXPECT_EQ(t().localScale(), Vector3(2, 0.5f, 2));
    EXPECT_EQ(t().lossyScale(), Vector3(4, 1, 4));
}

TEST_F(TransformTweenTest, EulerRotationsTakeTheShortWayUnlessRelative) {
    t().SetLocalEulerAngles({0, 350, 0});
    Tweens::LocalRotate(t(), {0, 10, 0}, 1).SetEase(Ease::Linear);
    host.StepFrames(2, 0.25);
    // From 350 to 10 is 20 degrees forward, so the half lies at 360. DeltaAngle compares across
    // the wrap, where the angle may read as 0 or as nearly 360.
    EXPECT_NEAR(Mathf::DeltaAngle(t().localEulerAngles().y, 0), 0, 1e-3);
    host.StepFrames(2, 0.25);

    // A relative turn keeps its full amount: 10 + 180 = 190 at the half and 370, which is 10
    // again, at the end. The short way would not move at all.
    Tweens::LocalRotate(t(), {0, 360, 0}, 1).SetEase(Ease::Linear).SetRelative();
    host.StepFrames(2, 0.25);
    EXPECT_NEAR(t().localEulerAngles().y, 190, 1e-3);
    host.StepFrames(2, 0.25);
    EXPECT_NEAR(Mathf::DeltaAngle(t().localEulerAngles().y, 10), 0, 1e-3);
}

TEST_F(TransformTweenTest, QuaternionRotationsAndLookAtEndFacingTheirTarget) {
    Tweens::RotateQuaternion(t(), Quaternion::Euler(0, 90, 0), 1);
    host.StepFrames(4, 0.25);
    EXPECT_EQ(t().rotation(), Quaternion::Euler(0, 90, 0));

    const Vector3 point = t().position() + Vector3(0, 0, -5);
    // The point lies straight behind on z, a yaw of 180, so the half from 90 is 135.
    Tweens::LookAt(t(), point, 1).SetEase(Ease::Linear);
    host.StepFrames(2, 0.25);
    EXPECT_NEAR(Quaternion::Angle(t().rotation(), Quaternion::Euler(0, 135, 0)), 0, 0.05f);
    host.StepFrames(2, 0.25);
    EXPECT_EQ(t().forward(), Vector3(0, 0, -1));
}

TEST_F(TransformTweenTest, ShakesStayWithinTheirStrengthAndEndWhereTheyStarted) {
    t().SetLocalScale({1, 1, 1});
    const Vector3 strength(0.1f, 0.2f, 0.3f);
    Tweens::ShakeScale(t(), 1, strength, 10, 90, false).SetEase(Ease::Linear);
    std::vector<Vector3> offsets;
    // Stops one step short of the end. 1/32 is exact in binary, so the step after the loop lands
    // on the full second without rounding error.
    for (int i = 0; i < 31; ++i) {
        host.Step(1.0 / 32);
        offsets.push_back(t().localScale() - Vector3::one());
    }
    for (const Vector3& o : offsets) {
        EXPECT_LE(std::fabs(o.x), strength.x + 1e-5f);
        EXPECT_LE(std::fabs(o.y), strength.y + 1e-5f);
        EXPECT_LE(std::fabs(o.z), strength.z + 1e-5f);
    }
    float largest = 0;
    for (const Vector3& o : offsets) largest = std::max(largest, o.magnitude());
    // A shake that never moved would pass the bounds above.
    EXPECT_GT(largest, 0.05f);
    host.Step(1.0 / 32);
    EXPECT_EQ(t().localScale(), Vector3::one());
}

TEST_F(TransformTweenTest, AShakeWithoutRandomnessSwingsBackAndForthAndFadesOut) {
    Random::InitState(7);
    // Ten segments over one second: the waypoints sit at every tenth of a second.
    Tweens::ShakePosition(t(), 1, 1, 10, 0, true).SetEase(Ease::Linear);
    const Vector3 start = t().localPosition();
    std::vector<Vector3> points;
    // Stops at nine, because at the end of the shake the offset is gone and has no direction to
    // compare.
    for (int i = 1; i < 10; ++i) {
        host.Step(0.1);
        points.push_back(t().localPosition() - start);
    }
    for (size_t i = 1; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_LT(Vector3::Dot(points[i], points[i - 1]), 0);  // the opposite side each time
        EXPECT_LT(points[i].magnitude(), points[i - 1].magnitude());
        EXPECT_NEAR(Vector3::Angle(points[i], -points[i - 1]), 0, 0.1f);
    }
    // Strength 1, faded by a tenth at the first waypoint. The offset is in local units: a world
    // offset of 0.9 would read as 0.45 under the doubled parent.
    EXPECT_NEAR(points[0].magnitude(), 0.9f, 0.01f);
}

TEST_F(TransformTweenTest, ShakesRepeatForTheSameSeedAndRotationShakesTurn) {
    auto sample = [this](uint32_t seed) {
        Random::InitState(seed);
        t().SetLocalRotation(Quaternion::identity());
        Tweens::ShakeRotation(t(), 1, 30).SetEase(Ease::Linear);
        host.StepFrames(3, 0.125);
        const Quaternion q = t().localRotation();
        // Without the kill this shake would go on writing the rotation during the next sample.
        Tweens::Kill(t());
        return q;
    };
    const Quaternion first = sample(3);
    EXPECT_GT(Quaternion::Angle(first, Quaternion::identity()), 1.0f);
    EXPECT_EQ(sample(3), first);
    EXPECT_FALSE(sample(4) == first);
}

TEST_F(TransformTweenTest, APunchSwingsOutAndBackByItsElasticity) {
    struct Case {
        float elasticity;
        float firstBack;  // the offset at the second waypoint
    };
    // A punch of 2 swings back to -1.5, to -0.75, or with no elasticity just to its starting
    // point.
    for (const Case& c : std::vector<Case>{{1, -0.75f}, {0.5f, -0.375f}, {0, 0}}) {
        SCOPED_TRACE(c.elasticity);
        t().SetLocalPosition({0, 0, 0});
        // Five segments: out 1, back 0.75 * elasticity, out 0.5, back 0.25 * elasticity, home.
        Tweens::PunchPosition(t(), {0, 2, 0}, 1, 5, c.elasticity).SetEase(Ease::Linear);
        host.Step(0.2);
        EXPECT_NEAR(t().localPosition().y, 2, 1e-4);
        host.Step(0.2);
        EXPECT_NEAR(t().localPosition().y, 2 * c.firstBack, 1e-4);
        host.Step(0.2);
        EXPECT_NEAR(t().localPosition().y, 1, 1e-4);
        host.StepFrames(2, 0.2);
        EXPECT_EQ(t().localPosition(), Vector3(0, 0, 0));
    }
}

TEST_F(TransformTweenTest, KillByTransformLeavesTheSceneObjectsTweens) {
    Tween ofTransform = Tweens::Move(t(), {1, 1, 1}, 1);
    Tween ofObject = ValueTo(1, 1).SetTarget(child);
    EXPECT_EQ(Tweens::Kill(t()), 1);
    EXPECT_FALSE(ofTransform.IsActive());
    EXPECT_TRUE(ofObject.IsActive());
}

TEST_F(TransformTweenTest, ADestroyedTransformCannotBeTweened) {
    // Taken before the destroy, so that a reference can still be passed below. The throw comes
    // from creating the tween; no frame is stepped.
    Ref<Transform> transform(&t());
    Object::DestroyImmediate(child.get());
    EXPECT_THROW(Tweens::Move(*transform, {1, 1, 1}, 1), MissingObjectError);
    EXPECT_THROW(Tweens::ShakeScale(*transform, 1, 1), MissingObjectError);
}

TEST_F(TransformTweenTest, SpeedBasedMovesTakeDistanceOverSpeed) {
    // The 5 is a speed here. The distance is sqrt(36 + 64) = 10, so the move takes 2 seconds and
    // four frames of 0.25 cover half of it.
    Tween tween = Tweens::LocalMove(t(), {6, 8, 0}, 5).SetSpeedBased().SetEase(Ease::Linear);
    EXPECT_FLOAT_EQ(tween.Duration(), 2.0f);
    host.StepFrames(4, 0.25);
    EXPECT_EQ(t().localPosition(), Vector3(3, 4, 0));
}

}  // namespace
