/*
 * Runs rigid bodies for a counted number of 0.02 s steps above a static floor and compares the
 * outcome with hand-worked motion. The fixture supplies the floor, and Piece makes the usual
 * falling cube. Several tests read a value before and after a step, because some calls act at once
 * and others wait for the next step. Bodies that must not fall have gravity off, a frozen axis or
 * the kinematic flag.
 */
#include <gtest/gtest.h>

#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/platform/physics/PhysicsFixture.h"

using namespace platform;
using namespace platform::testing;

namespace {

struct Bodies : PhysicsFixture {
    // The centre is half the thickness below zero, so the floor's top is y = 0 and a unit cube at
    // rest has its centre at y = 0.5.
    Bodies() { Box("floor", {0, -0.5f, 0}, {20, 1, 20}); }
    // A unit cube with a body, resting its centre at `position`.
    static Rigidbody* Piece(const std::string& name, Vector3 position) {
        auto* box = Box(name, position, {1, 1, 1});
        return box->sceneObject()->AddComponent<Rigidbody>();
    }
};

TEST_F(Bodies, APieceFallsAndLandsOnAStaticCollider) {
    auto* piece = Piece("piece", {0, 5, 0});
    PhysicsSteps(25);  // 0.5 s of free fall
    const float t = 0.5f;
    // Gives about 3.77. Adding up whole steps falls slightly further, by about 0.05, which the
    // tolerance covers. The velocity has no such error, since each step adds the same 9.81 * 0.02.
    EXPECT_NEAR(piece->transform().position().y, 5.0f - 0.5f * 9.81f * t * t, 0.1f);
    EXPECT_NEAR(piece->velocity().y, -9.81f * t, 0.05f);
    // The fall of 4.5 units takes about 0.96 s, so of the 2.5 s run in total roughly 1.5 s remain
    // for settling.
    PhysicsSteps(100);
    EXPECT_NEAR(piece->transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(piece->velocity().magnitude(), 0.0f, 0.05f);
    EXPECT_EQ(piece->transform().rotation(), Quaternion::identity());
}

// The root has a body but no collider, and the child and its box are attached after the body
// exists, so the body must take up colliders added later. Parenting keeps the child's world
// position, one unit below the pivot: root 1.5, cube 0.5.
TEST_F(Bodies, CollidersBelowTheBodyFormItsShape) {
    auto root = Object("root", {3, 4, 0});
    auto* body = root->AddComponent<Rigidbody>();
    auto leg = Object("leg", {3, 3, 0});  // a cube one unit below the pivot
    leg->transform().SetParent(&root->transform());
    leg->AddComponent<BoxCollider>();
    PhysicsSteps(150);
    EXPECT_NEAR(root->transform().position().y, 1.5f, 0.02f) << "rests on its child's cube";
    EXPECT_EQ(leg->GetComponent<BoxCollider>()->attachedRigidbody(), body);
    EXPECT_NEAR(leg->GetComponent<BoxCollider>()->bounds().center.y, 0.5f, 0.02f);
}

TEST_F(Bodies, ForceModes) {
    struct Case {
        ForceMode mode;
        float expected;  // velocity along x after one step; mass 2, push 10
        bool atOnce;     // the velocity changes inside the call
    };
    // The push of 10 on mass 2 gives 0.1 for Force, 0.2 for Acceleration, 5 for Impulse and 10 for
    // VelocityChange. The first two are multiplied by the step length, the first and third divided
    // by the mass.
    const Case cases[] = {{ForceMode::Force, 10.0f / 2 * 0.02f, false},
                          {ForceMode::Acceleration, 10.0f * 0.02f, false},
                          {ForceMode::Impulse, 10.0f / 2, true},
                          {ForceMode::VelocityChange, 10.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        auto* body = Piece("body", {0, 10, 0});
        body->SetUseGravity(false);
        body->SetMass(2);
        body->AddForce({10, 0, 0}, c.mode);
        // Modes that act over time are held back until the step, so the velocity still reads 0
        // here.
        EXPECT_NEAR(body->velocity().x, c.atOnce ? c.expected : 0.0f, 1e-4f);
        PhysicsSteps(1);
        EXPECT_NEAR(body->velocity().x, c.expected, 1e-4f);
        PhysicsSteps(1);
        EXPECT_NEAR(body->velocity().x, c.expected, 1e-4f) << "a force acts for one step";
        EXPECT_NEAR(body->transform().position().y, 10.0f, 1e-5f);
        // The next case puts its body in the same place and must not collide with this one.
        Object::DestroyImmediate(body->sceneObject().get());
    }
    auto* spinner = Piece("spinner", {0, 10, 0});
    spinner->SetUseGravity(false);
    // Angular drag is not zero by default and would slow the spin.
    spinner->SetAngularDrag(0);
    spinner->AddTorque({0, 3, 0}, ForceMode::VelocityChange);
    EXPECT_EQ(spinner->angularVelocity(), Vector3(0, 3, 0));
    PhysicsSteps(10);
    // 3 rad/s over 10 steps of 0.02 s is 0.6 rad, about 34.4 degrees.
    EXPECT_NEAR(spinner->transform().eulerAngles().y, 3.0f * 0.2f * Mathf::Rad2Deg, 0.5f);
}

TEST_F(Bodies, DragConstraintsAndKinematicBodies) {
    auto* dragged = Piece("dragged", {-5, 10, 0});
    dragged->SetUseGravity(false);
    dragged->SetDrag(1);
    dragged->SetVelocity({10, 0, 0});
    auto* pinned = Piece("pinned", {0, 10, 0});
    pinned->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    auto* kinematic = Piece("kinematic", {5, 10, 0});
    kinematic->SetIsKinematic(true);
    PhysicsSteps(1);
    // Drag divides the velocity by 1 + drag * step: 10 / 1.02 = 9.804. The tolerance is tight
    // enough to tell this from multiplying by 0.98, which gives 9.8.
    EXPECT_NEAR(dragged->velocity().x, 10.0f / 1.02f, 1e-3f);
    PhysicsSteps(9);
    EXPECT_NEAR(pinned->transform().position().y, 10.0f, 1e-5f);
    EXPECT_NEAR(kinematic->transform().position().y, 10.0f, 1e-5f);
    kinematic->MovePosition({5, 8, 0});
    EXPECT_NEAR(kinematic->transform().position().y, 10.0f, 1e-5f) << "moves with the next step";
    PhysicsSteps(1);
    EXPECT_NEAR(kinematic->transform().position().y, 8.0f, 1e-5f);
    // A setter throws on a bad value, while the same mass loaded from stored fields is logged and
    // replaced.
    EXPECT_THROW(kinematic->SetMass(0), std::invalid_argument);
    EXPECT_THROW(kinematic->SetDrag(-1), std::invalid_argument);
}

TEST_F(Bodies, WritingTheTransformMovesTheBody) {
    auto* piece = Piece("piece", {0, 5, 0});
    PhysicsSteps(10);
    piece->transform().SetPosition({4, 8, 0});
    PhysicsSteps(1);
    EXPECT_NEAR(piece->transform().position().x, 4.0f, 1e-4f);
    EXPECT_LT(piece->transform().position().y, 8.0f);
    // Ten steps bring the speed to about -1.96, and the one after the move to about -2.16. Had the
    // move reset the velocity, a single step would give only -0.2.
    EXPECT_LT(piece->velocity().y, -1.0f) << "the velocity is kept";
}

TEST_F(Bodies, ADisabledBodyLeavesItsCollidersStatic) {
    auto* piece = Piece("piece", {0, 5, 0});
    PhysicsSteps(5);
    piece->SetEnabled(false);
    const float y = piece->transform().position().y;
    PhysicsSteps(5);
    // Compared exactly: without its body the piece must not move at all.
    EXPECT_EQ(piece->transform().position().y, y);
    RaycastHit hit;
    // The ray comes from above and would reach the floor if the collider had left along with its
    // body.
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->objectName(), "piece");
    EXPECT_EQ(piece->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    piece->SetEnabled(true);
    PhysicsSteps(100);
    EXPECT_NEAR(piece->transform().position().y, 0.5f, 0.02f);
}

TEST_F(Bodies, NonConvexMeshesCannotShapeAMovingBody) {
    auto o = Object("shell", {0, 5, 0});
    auto* mesh = o->AddComponent<MeshCollider>();
    mesh->SetMesh({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 1, 2});
    o->AddComponent<Rigidbody>();
    // Two steps, yet one message: the mesh is reported once, not at every step. It is left out of
    // the body's shape, and the body goes on falling.
    PhysicsSteps(2);
    EXPECT_EQ(host.log().Texts(LogType::Error),
              std::vector<std::string>{"MeshCollider on 'shell' is not convex and cannot be part of the moving "
                                       "Rigidbody of 'shell'; set it convex or make the body kinematic."});
    EXPECT_LT(o->transform().position().y, 5.0f) << "it still falls, meeting nothing";
}

}  // namespace
