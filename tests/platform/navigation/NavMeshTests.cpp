/*
 * Bakes small scenes of boxes and queries the resulting mesh for nearest points and paths. Each
 * test places its colliders first and then bakes, because a bake takes in the colliders as they
 * stand at that moment; later changes show up only after another bake. Many expected positions
 * come from one rule: the mesh keeps one agent radius, 0.5, away from floor edges and obstacles.
 * The queries report failure through their return value and also reset the result passed in.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/platform/navigation/NavigationFixture.h"

using namespace platform;
using namespace platform::testing;

namespace {

using Bake = NavigationFixture;

TEST_F(Bake, SamplingFindsTheNearestPointWithinTheDistance) {
    Obstacle("pillar", {5, 1, 5}, {2, 2, 2});
    ASSERT_TRUE(NavMesh::Bake(Settings()));
    struct Case {
        const char* name;
        Vector3 point;
        float maxDistance;
        bool found;
        Vector3 expected;
        float tolerance;
    };
    // The floor ends at x = 20, so the mesh ends at 19.5, which is 10.5 away from x = 30: beyond a
    // reach of 5 but within 20. The pillar covers z from 4 to 6 and its cut-out starts at 3.5, so
    // z = 3.9 finds nothing within 0.1 while z = 3.2 lies on the mesh.
    const Case cases[] = {
        {"on the ground", {1, 0, 1}, 0.5f, true, {1, 0, 1}, 0.2f},
        {"above the ground", {-3, 1.5f, 2}, 2.0f, true, {-3, 0, 2}, 0.2f},
        {"too far above", {-3, 1.5f, 2}, 1.0f, false, {}, 0},
        {"off the level, beyond the distance", {30, 0, 0}, 5.0f, false, {}, 0},
        {"off the level, within reach: the edge kept one radius in", {30, 0, 0}, 20.0f, true, {19.5f, 0, 0}, 0.3f},
        {"inside the obstacle", {5, 0, 5}, 0.5f, false, {}, 0},
        {"the obstacle's surroundings are cut out by the agent radius", {5, 0, 3.9f}, 0.1f, false, {}, 0},
        {"beside the obstacle", {5, 0, 3.2f}, 0.3f, true, {5, 0, 3.2f}, 0.3f},
        {"negative distance", {1, 0, 1}, -1.0f, false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshHit hit;
        // Set beforehand so that a failed search has to clear the flag itself; otherwise a stale
        // true would go unnoticed.
        hit.hit = true;
        ASSERT_EQ(NavMesh::SamplePosition(c.point, hit, c.maxDistance, NavMesh::AllAreas), c.found);
        EXPECT_EQ(hit.hit, c.found);
        if (!c.found) continue;
        EXPECT_NEAR(hit.position.x, c.expected.x, c.tolerance);
        EXPECT_NEAR(hit.position.y, c.expected.y, c.tolerance);
        EXPECT_NEAR(hit.position.z, c.expected.z, c.tolerance);
        EXPECT_NEAR(hit.distance, Vector3::Distance(hit.position, c.point), 1e-4f);
    }
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({1, 0, 1}, hit, 1.0f, 0)) << "an area mask without the walkable area";
}

TEST_F(Bake, PathsGoAroundObstaclesAndArePartialWhenTheTargetIsUnreachable) {
    Obstacle("wall", {0, 1.5f, 0}, {20, 3, 1});  // across the middle, from x = -10 to 10
    // A plateau 3 units up with no way onto it.
    Solid("plateau", {15, 1.5f, -15}, {6, 3, 6});
    ASSERT_TRUE(NavMesh::Bake(Settings()));

    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(path.corners.front().x, 0.0f, 0.1f);
    EXPECT_NEAR(path.corners.back().z, 5.0f, 0.1f);
    // The straight line measures 10, while the way round an end at x = 10.5 takes about 23.
    EXPECT_GT(Length(path), 20.0f) << "round the end of the wall, not through it";
    for (size_t i = 1; i < path.corners.size(); ++i) {
        const Vector3 a = path.corners[i - 1], b = path.corners[i];
        // Only a segment whose ends lie on opposite sides of z = 0 crosses the wall's line; this
        // also keeps the divisor below from being zero.
        if (a.z * b.z >= 0) continue;
        // Interpolates x at z = 0: with a.z = -1 and b.z = 1 the factor is -1 / -2 = 0.5, the
        // middle of the segment.
        const float x = a.x + (b.x - a.x) * (a.z / (a.z - b.z));
        EXPECT_GE(std::fabs(x), 10.4f) << "crosses the wall's line beyond its end, with room for the radius";
    }

    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {15, 3, -15}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    EXPECT_LT(path.corners.back().y, 0.5f) << "ends on the ground, as near the plateau as it gets";
    EXPECT_LT(Vector3::Distance(path.corners.back(), {15, 0, -15}), 4.5f);

    // A target off the mesh is replaced by the nearest point of it, and the path is partial.
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, -40}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    EXPECT_NEAR(path.corners.back().z, -19.5f, 0.3f);

    // The path object still holds the corners of the previous call, so the checks below show that
    // a failure empties it.
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, -50}, {0, 0, 5}, NavMesh::AllAreas, path)) << "start off the mesh";
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners.empty());
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, 0, path));
}

TEST_F(Bake, LowObstaclesAreCutOutEvenBelowTheClimbHeight) {
    // Two boxes of the same size that differ only in their layer: the one on the obstacle layer is
    // cut out, the other becomes ground.
    Obstacle("kerb", {0, 0.1f, 0}, {4, 0.2f, 4});
    Solid("step", {10, 0.1f, 0}, {4, 0.2f, 4});
    ASSERT_TRUE(NavMesh::Bake(Settings()));
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0.2f, 0}, hit, 1.0f, NavMesh::AllAreas));
    ASSERT_TRUE(NavMesh::SamplePosition({10, 0.2f, 0}, hit, 0.3f, NavMesh::AllAreas)) << "walkable ground is climbed";
    EXPECT_NEAR(hit.position.y, 0.2f, 0.15f);
}

TEST_F(Bake, ClearAndBadBakes) {
    ASSERT_TRUE(NavMesh::Bake(Settings()));
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 1, NavMesh::AllAreas));
    NavMesh::Clear();
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 1, NavMesh::AllAreas));

    NavMeshBuildSettings nothing = Settings();
    // The floor is on layer 0, so a mask holding only bit 20 leaves the bake no ground. That is
    // reported by false and a logged error, whereas unusable settings throw.
    nothing.walkableLayers = 1u << 20;
    EXPECT_FALSE(NavMesh::Bake(nothing));
    EXPECT_EQ(host.log().Texts(LogType::Error),
              std::vector<std::string>{
                  "NavMesh bake found no walkable ground: no enabled solid collider on the walkable layers."});
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 1, NavMesh::AllAreas));

    // The unary plus turns each lambda into a plain function pointer; without it the four would
    // have different types and could not share one list.
    for (auto spoil :
         {+[](NavMeshBuildSettings& s) { s.cellSize = 0; }, +[](NavMeshBuildSettings& s) { s.agentHeight = -1; },
          +[](NavMeshBuildSettings& s) { s.agentSlope = 95; }, +[](NavMeshBuildSettings& s) { s.agentRadius = NAN; }}) {
        // Fresh settings for each round, so exactly one value is bad at a time.
        NavMeshBuildSettings s = Settings();
        spoil(s);
        EXPECT_THROW(NavMesh::Bake(s), std::invalid_argument);
    }
    // Disabled colliders, triggers and bodies give no ground.
    auto* extra = Solid("island", {100, -0.5f, 0}, {10, 1, 10});
    extra->SetEnabled(false);
    ASSERT_TRUE(NavMesh::Bake(Settings()));
    EXPECT_FALSE(NavMesh::SamplePosition({100, 0, 0}, hit, 1, NavMesh::AllAreas));
    extra->SetEnabled(true);
    extra->SetIsTrigger(true);
    ASSERT_TRUE(NavMesh::Bake(Settings()));
    EXPECT_FALSE(NavMesh::SamplePosition({100, 0, 0}, hit, 1, NavMesh::AllAreas));
    extra->SetIsTrigger(false);
    ASSERT_TRUE(NavMesh::Bake(Settings()));
    EXPECT_TRUE(NavMesh::SamplePosition({100, 0, 0}, hit, 1, NavMesh::AllAreas));
}

}  // namespace
