/*
 * Walks a CharacterController against boxes and ramps and checks where its feet end up. Walk()
 * steps the host and then moves the character, adding a fall only while it is not grounded, so
 * each move depends on the grounded state the previous one left behind. Expected stopping points
 * are the obstacle's face minus the capsule radius of 0.5, and free distances are the step length
 * times the number of frames. Where one test tries several cases, it destroys the objects of each
 * round so they cannot obstruct the next.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "tests/platform/physics/PhysicsFixture.h"

using namespace platform;
using namespace platform::testing;

namespace {

// A 2 m capsule of radius 0.5 whose pivot is its bottom, on a floor whose top is y = 0.
struct Mover : PhysicsFixture {
    Mover() { Box("floor", {0, -0.5f, 0}, {40, 1, 40}); }

    CharacterController* Character(Vector3 feet) {
        auto* cc = Object("player", feet)->AddComponent<CharacterController>();
        // The centre sits half the height above the pivot, so a position with y = 0 puts the feet
        // on the floor.
        cc->SetCenter({0, 1, 0});
        return cc;
    }
    // Moves by `step` per frame for `frames` frames of 1/50 s, with gravity while not grounded.
    static void Walk(CharacterController* cc, Vector3 step, int frames, TestHost& host) {
        for (int i = 0; i < frames; ++i) {
            host.Step(0.02);
            // The fall does not build up: it is the same 0.196 m in each airborne frame, a steady
            // 9.81 m/s.
            const Vector3 fall = cc->isGrounded() ? Vector3::zero() : Vector3(0, -9.81f * 0.02f, 0);
            cc->Move(step + fall);
        }
    }
    static Vector3 Feet(CharacterController* cc) { return cc->transform().position(); }
};

TEST_F(Mover, StandsOnTheFloorWithinItsSkinWidth) {
    struct Case {
        float height;
        bool grounded;
    };
    // The limit for standing lies between 0.079 and 0.1 above the floor; feet sunk slightly into
    // it count as standing too.
    const Case cases[] = {{0.0f, true}, {0.01f, true}, {0.079f, true}, {0.1f, false}, {1.0f, false}, {-0.05f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("feet at " + std::to_string(c.height));
        auto* cc = Character({0, c.height, 0});
        EXPECT_EQ(cc->isGrounded(), c.grounded) << "after the transform write";
        Object::DestroyImmediate(cc->sceneObject().get());
    }
    auto* cc = Character({0, 0.01f, 0});
    host.Step(0.02);
    const CollisionFlags flags = cc->Move({0, -0.5f, 0});
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::Below));
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(Feet(cc).y, 0.0f, 0.01f);
    // Velocity reflects the distance really covered: the floor stops the move after 0.01 m, giving
    // -0.5 m/s rather than the -25 m/s asked for.
    EXPECT_NEAR(cc->velocity().y, -0.01f / 0.02f, 0.3f);
}

TEST_F(Mover, SlidesAlongAWall) {
    Box("wall", {2.5f, 1, 0}, {1, 4, 40});  // its face is the plane x = 2
    auto* cc = Character({0, 0, 0});
    // Unhindered, 40 frames would cover 4 m on both axes; the wall cuts x to 2 - 0.5 = 1.5 and
    // leaves z whole.
    Walk(cc, {0.1f, 0, 0.1f}, 40, host);
    EXPECT_NEAR(Feet(cc).x, 1.5f, 0.01f) << "stopped by the wall one radius away";
    EXPECT_NEAR(Feet(cc).z, 4.0f, 0.01f) << "the motion along the wall is kept";
    EXPECT_NEAR(Feet(cc).y, 0.0f, 0.01f);
    EXPECT_TRUE(HasFlag(cc->collisionFlags(), CollisionFlags::Sides));
    EXPECT_TRUE(cc->isGrounded());
}

TEST_F(Mover, StepsUpLowStepsAndStopsAtHighOnes) {
    struct Case {
        float rise;
        bool climbs;
    };
    for (const Case c : {Case{0.2f, true}, Case{0.29f, true}, Case{0.5f, false}}) {
        SCOPED_TRACE("rise " + std::to_string(c.rise));
        auto* step = Box("step", {4, c.rise / 2, 0}, {4, c.rise, 4});  // from x = 2 to 6
        auto* cc = Character({0, 0, 0});
        // 30 frames cover 3 m, enough to stand on the step; a step that is too high stops the
        // capsule at 2 - 0.5 = 1.5.
        Walk(cc, {0.1f, 0, 0}, 30, host);
        if (c.climbs) {
            EXPECT_NEAR(Feet(cc).x, 3.0f, 0.01f);
            EXPECT_NEAR(Feet(cc).y, c.rise, 0.01f);
            EXPECT_TRUE(cc->isGrounded());
        } else {
            EXPECT_NEAR(Feet(cc).x, 1.5f, 0.02f);
            EXPECT_NEAR(Feet(cc).y, 0.0f, 0.01f);
        }
        Object::DestroyImmediate(cc->sceneObject().get());
        Object::DestroyImmediate(step->sceneObject().get());
    }
}

TEST_F(Mover, ClimbsSlopesUpToItsSlopeLimit) {
    for (const float degrees : {30.0f, 60.0f}) {
        SCOPED_TRACE(std::to_string(degrees) + " degrees");
        // Height gained over the ramp's 4 m run: about 2.3 at 30 degrees and 6.9 at 60.
        const float h = 4.0f * std::tan(degrees * Mathf::Deg2Rad);
        auto* ramp = Object("ramp", {0, 0, 0})->AddComponent<MeshCollider>();
        // Both triangles are wound so that the cross product of their edges points up and back
        // towards the character.
        ramp->SetMesh({{2, 0, -2}, {2, 0, 2}, {6, h, -2}, {6, h, 2}}, {0, 1, 2, 1, 3, 2});
        auto* cc = Character({0, 0, 0});
        Walk(cc, {0.1f, 0, 0}, 30, host);
        if (degrees < cc->slopeLimit()) {
            EXPECT_NEAR(Feet(cc).x, 3.0f, 0.05f);
            EXPECT_GT(Feet(cc).y, 0.3f);
            EXPECT_TRUE(cc->isGrounded());
        } else {
            EXPECT_LT(Feet(cc).x, 2.0f);
            EXPECT_LT(Feet(cc).y, 0.01f);
        }
        Object::DestroyImmediate(cc->sceneObject().get());
        Object::DestroyImmediate(ramp->sceneObject().get());
    }
}

TEST_F(Mover, FallsOffAnEdge) {
    Box("ledge", {-5, 2.5f, 0}, {10, 1, 10});  // top at y = 3, ends at x = 0
    auto* cc = Character({-1, 3, 0});
    ASSERT_TRUE(cc->isGrounded());
    Walk(cc, {0.1f, 0, 0}, 10, host);  // the centre reaches x = 0: still on the edge
    EXPECT_GT(Feet(cc).y, 2.9f);
    // Another metre puts the centre at x = 1, further past the edge than the radius, so nothing
    // supports the capsule.
    Walk(cc, {0.1f, 0, 0}, 10, host);
    EXPECT_FALSE(cc->isGrounded());
    EXPECT_LT(Feet(cc).y, 2.9f);
    EXPECT_LT(cc->velocity().y, 0.0f);
    // 60 frames allow about 11.8 m of falling, well over the 3 m needed.
    Walk(cc, {0, 0, 0}, 60, host);
    EXPECT_TRUE(cc->isGrounded()) << "lands on the floor below";
    EXPECT_GE(Feet(cc).y, 0.0f);
    // Walk() stops adding the fall once the character is grounded, which can leave a gap within
    // the skin width; the explicit move down closes it.
    EXPECT_LT(Feet(cc).y, cc->skinWidth());
    cc->Move({0, -1, 0});
    EXPECT_NEAR(Feet(cc).y, 0.0f, 0.01f);
}

TEST_F(Mover, WritingThePositionTeleports) {
    Box("block", {0, 1, 5}, {2, 2, 2});
    auto* cc = Character({0, 0, 0});
    host.Step(0.02);
    cc->transform().SetPosition({0, 2.01f, 5});  // on top of the block
    // No step runs between the write and this read, so the grounded state must follow the
    // transform at once.
    EXPECT_TRUE(cc->isGrounded());
    cc->Move({0.1f, 0, 0});
    EXPECT_NEAR(Feet(cc).x, 0.1f, 1e-3f);
    EXPECT_NEAR(Feet(cc).y, 2.0f, 0.01f);
    cc->transform().SetPosition({0, 5, 0});
    EXPECT_FALSE(cc->isGrounded());
}

TEST_F(Mover, TriggersAndLayersThatDoNotMeetAreNoObstacles) {
    // The ghost box stands on layer 12 in the character's way; with this pair switched off, it
    // must not block.
    LayerMask::SetLayersCollide(0, 12, false);
    auto* zone = Box("zone", {2, 1, 0}, {1, 2, 4}, 0, true);
    Box("ghost", {4, 1, 0}, {1, 2, 4}, 12);
    auto* cc = Character({0, 0, 0});
    std::vector<std::string> seen;
    zone->AddTriggerListener(TriggerPhase::Enter, [&](Collider& other) { seen.push_back(other.objectName()); });
    Walk(cc, {0.1f, 0, 0}, 60, host);
    // All 60 frames count in full: 6 m, straight through the zone at x = 2 and the ghost at x = 4.
    EXPECT_NEAR(Feet(cc).x, 6.0f, 0.01f);
    EXPECT_EQ(seen, std::vector<std::string>{"player"}) << "the mover is a capsule collider for triggers";
}

TEST_F(Mover, ColliderChildrenOfTheMoverAreNoObstacles) {
    auto* cc = Character({0, 0, 0});
    auto body = Object("body", {0, 1, 0});
    body->transform().SetParent(&cc->transform());
    // The box encloses the whole capsule, so if it counted as an obstacle the character would be
    // overlapping it from the start.
    body->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    Walk(cc, {0.1f, 0, 0}, 10, host);
    EXPECT_NEAR(Feet(cc).x, 1.0f, 0.01f);
}

TEST_F(Mover, AnInactiveMoverDoesNotMove) {
    auto* cc = Character({0, 0, 0});
    cc->SetEnabled(false);
    // A disabled mover reports no contact and stays put instead of throwing; the exceptions below
    // are for settings it cannot accept.
    EXPECT_EQ(cc->Move({1, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(Feet(cc), Vector3(0, 0, 0));
    EXPECT_FALSE(cc->isGrounded());
    EXPECT_THROW(cc->SetIsTrigger(true), std::logic_error);
    EXPECT_THROW(cc->SetSlopeLimit(95), std::invalid_argument);
}

TEST_F(Mover, PushedOutOfAnOverlapBeforeMoving) {
    auto* cc = Character({0, 0, 0});
    Box("crate", {0.8f, 1, 0}, {1, 2, 2});  // reaches x = 0.3, inside the capsule
    host.Step(0.02);
    // A zero move is enough to resolve the overlap: the crate's face at 0.3 minus the radius 0.5
    // gives x = -0.2.
    cc->Move({0, 0, 0});
    EXPECT_NEAR(Feet(cc).x, -0.2f, 0.01f);
}

}  // namespace
