/*
 * Checks ray and sphere queries against boxes, spheres, capsules and meshes placed in a physics
 * world. Each test sets up colliders through the fixture, queries at once, and compares the
 * collider found, the distance and sometimes the normal with values that follow from the geometry.
 * Together they fix which colliders a query may report: by layer, trigger setting, enabled state,
 * the side a mesh is seen from, and whether the origin already lies inside. They also cover
 * arguments that find nothing and shapes that are refused with an exception.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "tests/platform/physics/PhysicsFixture.h"

using namespace platform;
using namespace platform::testing;

namespace {

using Raycast = PhysicsFixture;

TEST_F(Raycast, MasksLayersAndTriggers) {
    // Along +x from the origin: a trigger on layer 8 at x=3, "Ignore Raycast" at x=5, a solid on
    // layer 9 at x=7; each box is 1 unit deep.
    Box("trigger8", {3, 0, 0}, {1, 1, 1}, 8, true);
    Box("ignored2", {5, 0, 0}, {1, 1, 1}, 2);
    Box("solid9", {7, 0, 0}, {1, 1, 1}, 9);
    struct Case {
        const char* name;
        unsigned mask;
        QueryTriggerInteraction triggers;
        // Matters only to cases that pass UseGlobal; Ignore and Collide decide for themselves.
        bool globalTriggers;
        const char* expected;  // nullptr: no hit
        float distance;
    };
    const Case cases[] = {
        {"default mask takes triggers", Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, true,
         "trigger8", 2.5f},
        {"ignore triggers skips to the solid; layer 2 is not in the default mask", Physics::DefaultRaycastLayers,
         QueryTriggerInteraction::Ignore, true, "solid9", 6.5f},
        {"global switch off", Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, false, "solid9", 6.5f},
        {"collide overrides the global switch", Physics::DefaultRaycastLayers, QueryTriggerInteraction::Collide, false,
         "trigger8", 2.5f},
        {"every layer reaches Ignore Raycast", Physics::AllLayers, QueryTriggerInteraction::Ignore, true, "ignored2",
         4.5f},
        {"single layer", 1u << 9, QueryTriggerInteraction::UseGlobal, true, "solid9", 6.5f},
        {"layer without colliders", 1u << 10, QueryTriggerInteraction::UseGlobal, true, nullptr, 0},
        {"empty mask", 0, QueryTriggerInteraction::Collide, true, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each case, because the switch is global and would otherwise carry over from
        // the case before.
        Physics::SetQueriesHitTriggers(c.globalTriggers);
        RaycastHit hit;
        const bool found = Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, Physics::Infinity, c.mask, c.triggers);
        // Stops the test on a mismatch, so the collider is not read after a miss.
        ASSERT_EQ(found, c.expected != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.collider->objectName(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        // The ray runs along +x from the origin, so the hit point's x equals the distance.
        EXPECT_NEAR(hit.point.x, c.distance, 1e-3f);
        EXPECT_EQ(hit.normal, Vector3(-1, 0, 0));
    }
}

TEST_F(Raycast, DistanceLimitAndBadArguments) {
    // The near face is at 5 - 0.5 = 4.5, between the two limits tried next.
    Box("wall", {5, 0, 0}, {1, 4, 4});
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 4.4f));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 4.6f));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {10, 0, 0}, hit)) << "the direction need not be unit length";
    // Distance is in world units and not in multiples of the direction: 4.5, not 0.45.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    // A zero direction, a negative or NaN limit and a NaN origin each count as a miss, without an
    // exception.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, -1.0f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, std::nanf("")));
    EXPECT_FALSE(Physics::Raycast({NAN, 0, 0}, {1, 0, 0}, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {-1, 0, 0}, hit));
}

// The origin lies inside both the box, which reaches from -2 to 2, and the ball, so the first
// thing reported is the box beyond them.
TEST_F(Raycast, NeverReportsAColliderContainingTheOrigin) {
    Box("big", {0, 0, 0}, {4, 4, 4});
    Sphere("ball", {0, 0, 0}, 1.0f);
    Box("beyond", {6, 0, 0}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->objectName(), "beyond");
    // A point on the surface counts as inside.
    ASSERT_TRUE(Physics::Raycast({2, 0, 0}, {-1, 0, 0}, hit, 10, Physics::DefaultRaycastLayers));
    // The origin is on the big box's face at x = 2, so that box is passed over and the ball, whose
    // surface is at x = 1, is the first hit.
    EXPECT_EQ(hit.collider->objectName(), "ball");
    // From outside, the same boxes are hit.
    ASSERT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->objectName(), "big");
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
}

// A ray that starts a hair above a surface (closer than any shape's margin) still hits it, at the
// right distance, and one whose start is just past a collider does not see it behind itself.
TEST_F(Raycast, SurfacesJustAheadOfTheOriginAreHit) {
    // Centred half a unit down and one unit high, so its top is exactly y = 0 and the expected
    // distance equals the height.
    Box("ground", {0, -0.5f, 0}, {40, 1, 40});
    Sphere("ball", {0, 3, 0}, 0.5f);
    for (float height : {0.001f, 0.01f, 0.03f, 1.0f}) {
        SCOPED_TRACE(height);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, height, 0}, {0, -1, 0}, hit, 5));
        EXPECT_EQ(hit.collider->objectName(), "ground");
        EXPECT_NEAR(hit.distance, height, 1e-4f);
        EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
        // The list query must agree with the single one: the ground once, and nothing of the ball
        // above the origin.
        EXPECT_EQ(Physics::RaycastAll({0, height, 0}, {0, -1, 0}, 5).size(), 1u);
    }
    // The ball's top is 0.01 below this origin, looking up: it is behind the ray and not seen.
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 3.51f, 0}, {0, 1, 0}, hit, 5));
    ASSERT_TRUE(Physics::Raycast({0, 3.51f, 0}, {0, -1, 0}, hit, 5));
    EXPECT_EQ(hit.collider->objectName(), "ball");
    // Looking down from 3.51, the ball's top at 3.5 is 0.01 away.
    EXPECT_NEAR(hit.distance, 0.01f, 1e-4f);
}

TEST_F(Raycast, ShapesFollowTheirTransforms) {
    auto* box = Box("box", {0, 0, 10}, {1, 1, 1});
    // Scaled, the box measures 2 x 2 x 4. After the turn it reaches 2 to either side in x and 1 in
    // z, so its faces are at x = -2 and z = 9, and a ray at z = 11.2 passes just outside z = 11.
    box->transform().SetLocalScale({2, 2, 4});
    box->transform().SetEulerAngles({0, 90, 0});  // the 4-unit side now lies along x
    auto* capsule = Object("capsule", {0, 0, -10})->AddComponent<CapsuleCollider>();
    // Direction 0 lays the capsule along x.
    capsule->SetDirection(0);
    // The height includes the round ends: the capsule reaches from x = -2 to 2, so a ray from x =
    // -10 travels 8.
    capsule->SetHeight(4);
    capsule->SetRadius(0.5f);
    // Raises the shape above its object: its top is at 1 + 0.5 = 1.5, which is 3.5 below a ray
    // starting at y = 5.
    capsule->SetCenter({0, 1, 0});
    struct Case {
        const char* name;
        Vector3 origin, direction;
        const char* expected;
        float distance;
    };
    const Case cases[] = {
        {"box, front face after scale", {0, 0, 0}, {0, 0, 1}, "box", 9.0f},
        {"box, rotated long side", {-10, 0, 10}, {1, 0, 0}, "box", 8.0f},
        {"box, just past the rotated side", {-10, 0, 11.2f}, {1, 0, 0}, nullptr, 0},
        {"capsule end along its x axis", {-10, 1, -10}, {1, 0, 0}, "capsule", 8.0f},
        {"capsule centre offset", {0, 5, -10}, {0, -1, 0}, "capsule", 3.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        const bool found = Physics::Raycast(c.origin, c.direction, hit);
        ASSERT_EQ(found, c.expected != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.collider->objectName(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 2e-3f);
    }
    // Moving the object is seen by the next query.
    box->transform().SetPosition({0, 0, 20});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // The turned box is 2 deep along z, so with its centre at 20 the near face is at 19.
    EXPECT_NEAR(hit.distance, 19.0f, 2e-3f);
}

// Each change must show in the very next query, with no engine step in between.
TEST_F(Raycast, DisabledCollidersAndInactiveObjectsLeaveAtOnce) {
    auto* box = Box("box", {0, 0, 5}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    box->SetEnabled(false);
    EXPECT_FALSE(box->inWorld());
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // A collider that is out of the world has no extent to report, so its bounds have zero size.
    EXPECT_EQ(box->bounds().size(), Vector3::zero());
    box->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    box->sceneObject()->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // Active again before it is destroyed, so the miss that follows is due to the destruction and
    // not to the inactive state.
    box->sceneObject()->SetActive(true);
    Object::DestroyImmediate(box->sceneObject().get());
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
}

TEST_F(Raycast, NonConvexMeshesAreHitFromTheFrontOnly) {
    // A unit quad in the plane z = 0 whose front faces -z (clockwise seen from there).
    auto* mesh = Object("quad", {0, 0, 0})->AddComponent<MeshCollider>();
    // Two triangles share the diagonal from vertex 0 to vertex 2, and their index order decides
    // which side is the front.
    mesh->SetMesh({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}}, {0, 1, 2, 0, 2, 3});
    RaycastHit hit;
    // The ray is off centre, so it meets the inside of one triangle and not the shared diagonal.
    ASSERT_TRUE(Physics::Raycast({0.2f, 0.3f, -5}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    EXPECT_EQ(hit.normal, Vector3(0, 0, -1));
    EXPECT_FALSE(Physics::Raycast({0.2f, 0.3f, 5}, {0, 0, -1}, hit));
    // Convex, the same vertices make a solid: hit from either side.
    mesh->SetConvex(true);
    EXPECT_TRUE(Physics::Raycast({0.2f, 0.3f, 5}, {0, 0, -1}, hit));
    // The tolerance is wider than for the open mesh, which leaves room for a solid made from flat
    // vertices to have a little thickness.
    EXPECT_NEAR(hit.distance, 5.0f, 0.02f);
}

TEST_F(Raycast, AllHitsNearestFirstOncePerCollider) {
    // The far box is made first, so creation order alone would not give the expected order.
    Box("far", {0, 0, 9}, {1, 1, 1});
    Box("near", {0, 0, 3}, {1, 1, 1});
    Sphere("mid", {0, 0, 6}, 0.5f, 0, true);
    auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->objectName(), "near");
    EXPECT_EQ(hits[1].collider->objectName(), "mid");
    EXPECT_EQ(hits[2].collider->objectName(), "far");
    EXPECT_NEAR(hits[1].distance, 5.5f, 1e-3f);
    // The limit of 7 cuts off the far box at 8.5 and Ignore drops the trigger in the middle, which
    // leaves the near box at 2.5.
    EXPECT_EQ(
        Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 7.0f, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore)
            .size(),
        1u);
}

TEST_F(Raycast, OverlapSphereUsesExactShapes) {
    // One corner is at (1, 1, 1). A sphere at 1.6 on each axis is 0.6 away per axis but about 1.04
    // from the corner, so a radius of 0.9 overlaps the bounds and not the box.
    Box("box", {0, 0, 0}, {2, 2, 2});
    Sphere("ball", {5, 0, 0}, 1.0f, 8, true);
    // Keeps the order in which the query returned the colliders, so the comparisons below check
    // that order as well.
    auto names = [](const std::vector<Ref<Collider>>& found) {
        std::vector<std::string> out;
        for (auto& c : found) out.push_back(c->objectName());
        return out;
    };
    using Names = std::vector<std::string>;
    // Unlike a ray, an overlap does report a shape that contains the query's centre.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 0.1f)), Names{"box"}) << "a sphere inside the box";
    // This sphere covers x from 0.5 to 4.5, which meets both the box, ending at 1, and the ball,
    // starting at 4.
    EXPECT_EQ(names(Physics::OverlapSphere({2.5f, 0, 0}, 2.0f)), Names({"box", "ball"}));
    // Near the box's corner: inside its bounding box's reach, outside the box itself.
    EXPECT_EQ(names(Physics::OverlapSphere({1.6f, 1.6f, 1.6f}, 0.9f)), Names{});
    EXPECT_EQ(names(Physics::OverlapSphere({2.5f, 0, 0}, 2.0f, 1u << 8)), Names{"ball"});
    EXPECT_EQ(names(Physics::OverlapSphere({2.5f, 0, 0}, 2.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore)),
              Names{"box"});
    // A negative radius finds nothing, even where the same centre with a positive one finds two
    // colliders.
    EXPECT_EQ(names(Physics::OverlapSphere({2.5f, 0, 0}, -1.0f)), Names{});
}

TEST_F(Raycast, SettersRefuseBadShapesAndAnEmptyMeshMeetsNothing) {
    EXPECT_THROW(Box("b", {}, {1, 1, 1})->SetSize({-1, 1, 1}), std::invalid_argument);
    auto* mesh = Object("mesh", {0, 0, 5})->AddComponent<MeshCollider>();
    // Three vertices allow indices 0 to 2, so the 3 is refused.
    EXPECT_THROW(mesh->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 3}), std::invalid_argument);
    // Indices come in threes, and two of them do not make a triangle.
    EXPECT_THROW(mesh->SetMesh({{0, 0, 0}}, {0, 0}), std::invalid_argument);
    EXPECT_THROW(mesh->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, NAN, 0}}, {0, 1, 2}), std::invalid_argument)
        << "a mesh the world would refuse";
    RaycastHit hit;
    // The refused calls left no shape behind, so the collider is present but there is nothing to
    // hit.
    EXPECT_FALSE(Physics::Raycast({-0.5f, 0, 0}, {0, 0, 1}, hit));
    mesh->SetMesh({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}}, {0, 1, 2});
    // The same ray that missed now hits, so a refusal does not prevent a later valid mesh from
    // being used.
    ASSERT_TRUE(Physics::Raycast({-0.5f, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->objectName(), "mesh");
    // Bad shapes are reported by exception alone, and neither they nor the empty mesh leave an
    // error in the log.
    EXPECT_EQ(host.log().Texts(LogType::Error), std::vector<std::string>{});
}

}  // namespace
