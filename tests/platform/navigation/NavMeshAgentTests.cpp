/*
 * Drives NavMeshAgent through whole journeys on a freshly baked mesh and checks what it reports
 * and what it writes to its transform. A test usually bakes, creates an agent, gives it a
 * destination and then steps the host. Paths, warps and enabling take effect within the call
 * itself, while movement, turning and the reaction to outside transform writes need a step.
 * Expected numbers follow from the fixture's 40 x 40 floor and the agent's default values, which
 * the field table test spells out, so changing a default affects several tests.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/FieldVisitor.h"
#include "platform/core/TypeRegistry.h"
#include "platform/navigation/NavMeshAgent.h"
#include "tests/platform/navigation/NavigationFixture.h"

using namespace platform;
using namespace platform::testing;

namespace {

struct Agents : NavigationFixture {
    NavMeshAgent* Agent(const std::string& name, Vector3 position) {
        auto o = SceneObject::Create(name);
        // The position is written before the component is added, so the agent starts out at the
        // place the test asks for.
        o->transform().SetPosition(position);
        return o->AddComponent<NavMeshAgent>();
    }
    static Vector3 Position(NavMeshAgent* agent) { return agent->transform().position(); }
};

TEST_F(Agents, ReachesADestinationAroundAnObstacleAndStopsAtItsStoppingDistance) {
    // The wall fills x from -10 to 10 and z from -0.5 to 0.5, so the straight line from z = -5 to
    // 5 is blocked.
    Obstacle("wall", {0, 1.5f, 0}, {20, 3, 1});
    ASSERT_TRUE(NavMesh::Bake(Settings()));
    auto* agent = Agent("walker", {0, 0, -5});
    ASSERT_TRUE(agent->isOnNavMesh());
    agent->SetStoppingDistance(2);
    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
    // No frame has run yet: the path is complete when SetDestination returns, and the checks below
    // depend on that.
    EXPECT_FALSE(agent->pathPending());
    EXPECT_TRUE(agent->hasPath());
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    NavMeshPath expected;
    ASSERT_TRUE(agent->CalculatePath({0, 0, 5}, expected));
    EXPECT_EQ(expected.status, NavMeshPathStatus::PathComplete);
    EXPECT_NEAR(agent->remainingDistance(), Length(expected), 0.05f) << "right on the first read";

    float previous = agent->remainingDistance();
    int shrinking = 0, frames = 0;
    // 1200 frames are 20 seconds of game time, a cap that ends the loop if the agent gets stuck.
    // The loop leaves just above the stopping distance of 2; the last bit of the approach is left
    // to the frames after it.
    for (; frames < 1200 && agent->remainingDistance() > 2.05f; ++frames) {
        host.Step(1.0 / 60);
        const float remaining = agent->remainingDistance();
        shrinking += remaining < previous;
        // The distance may waver by up to 0.05 in one frame; the count of shrinking frames below
        // demands progress overall.
        ASSERT_LE(remaining, previous + 0.05f) << "frame " << frames;
        previous = remaining;
        const Vector3 p = Position(agent);
        // In z the forbidden band is the wall's half depth plus the agent's radius, |z| < 1 with
        // the default 0.5. In x it ends at the wall itself, so cutting close round the corner is
        // allowed.
        ASSERT_FALSE(std::fabs(p.z) < 0.5f + agent->radius() && std::fabs(p.x) < 10)
            << "inside the wall at " << p.ToString();
    }
    EXPECT_GT(shrinking, frames * 9 / 10);
    host.StepFrames(120);
    EXPECT_NEAR(agent->remainingDistance(), 2.0f, 0.1f);
    EXPECT_LT(agent->velocity().magnitude(), 0.05f);
    // Arriving at the stopping distance does not use up the path; the agent rests with it still
    // set.
    EXPECT_TRUE(agent->hasPath());
    EXPECT_NEAR(Vector3::Distance(Position(agent), {0, 0, 5}), 2.0f, 0.2f) << "the last stretch is straight";
    EXPECT_GT(Position(agent).z, 0.5f) << "on the far side of the wall";
}

TEST_F(Agents, SpeedAccelerationAndTurning) {
    ASSERT_TRUE(NavMesh::Bake(Settings()));
    auto* agent = Agent("runner", {-15, 0, 0});
    agent->SetSpeed(4);
    agent->SetAcceleration(8);
    agent->SetAngularSpeed(90);
    ASSERT_TRUE(agent->SetDestination({15, 0, 0}));  // due +x: a yaw of 90 degrees from facing +z
    // One step of 0.1 s allows a speed of 8 * 0.1 = 0.8 and a turn of 90 * 0.1 = 9 degrees.
    host.Step(0.1);
    EXPECT_NEAR(agent->velocity().magnitude(), 0.8f, 0.05f) << "acceleration-limited";
    EXPECT_NEAR(agent->transform().eulerAngles().y, 9.0f, 0.5f) << "turning at its angular speed";
    // Three more seconds are enough for the 0.5 s of acceleration and the 1 s of turning. At speed
    // 4 the agent has covered at most 12.4 of its 30 units, so it is not yet arriving.
    host.StepFrames(30, 0.1);
    EXPECT_NEAR(agent->velocity().x, 4.0f, 0.05f);
    EXPECT_NEAR(agent->transform().eulerAngles().y, 90.0f, 0.5f);
    EXPECT_NEAR(Position(agent).y, 0.0f, 0.1f);
}

TEST_F(Agents, UpdateFlagsAndBaseOffsetDecideWhatTheTransformGets) {
    ASSERT_TRUE(NavMesh::Bake(Settings()));
    auto* agent = Agent("walker", {-15, 0, 0});
    agent->SetBaseOffset(1);
    // The offset reaches the transform only with a step, so one runs before position updates are
    // switched off.
    host.Step(1.0 / 60);
    EXPECT_NEAR(Position(agent).y, 1.0f, 0.01f) << "the pivot stands baseOffset above the mesh";
    agent->SetUpdatePosition(false);
    agent->SetUpdateRotation(false);
    ASSERT_TRUE(agent->SetDestination({15, 0, 0}));
    host.StepFrames(30);
    EXPECT_GT(agent->velocity().x, 1.0f) << "it still moves";
    // The journey is 30 units long, so less than 29 left proves that the agent's own position
    // advanced while the transform stood still.
    EXPECT_LT(agent->remainingDistance(), 29.0f);
    EXPECT_NEAR(Position(agent).x, -15.0f, 1e-4f) << "but leaves the transform where it was";
    EXPECT_EQ(agent->transform().rotation(), Quaternion::identity());
}

TEST_F(Agents, StoppingResumingAndSettingTheVelocity) {
    ASSERT_TRUE(NavMesh::Bake(Settings()));
    auto* agent = Agent("walker", {-15, 0, 0});
    ASSERT_TRUE(agent->SetDestination({15, 0, 0}));
    host.StepFrames(60);
    // Full speed is a precondition here: without it the stop below would prove nothing.
    ASSERT_NEAR(agent->velocity().magnitude(), agent->speed(), 0.05f);

    // Stopping gets 60 frames to bring the speed down and keeps the path, so resuming needs no new
    // destination.
    agent->SetIsStopped(true);
    host.StepFrames(60);
    EXPECT_LT(agent->velocity().magnitude(), 0.01f);
    const float x = Position(agent).x;
    host.StepFrames(30);
    EXPECT_NEAR(Position(agent).x, x, 1e-3f);
    EXPECT_TRUE(agent->hasPath());
    agent->SetIsStopped(false);
    host.StepFrames(60);
    EXPECT_GT(Position(agent).x, x + 1);

    agent->SetVelocity(Vector3::zero());
    EXPECT_EQ(agent->velocity(), Vector3::zero()) << "halted at once";
    host.Step(1.0 / 60);
    // One frame from rest gains 8 / 60, about 0.13.
    EXPECT_NEAR(agent->velocity().magnitude(), agent->acceleration() / 60, 0.02f) << "then accelerates again";
    EXPECT_TRUE(agent->hasPath());

    // The path is gone at once and the remaining distance reads 0, but the speed left over gets
    // frames to die away.
    agent->ResetPath();
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    host.StepFrames(120);
    EXPECT_LT(agent->velocity().magnitude(), 0.01f);
}

TEST_F(Agents, MovedFromOutsideItResynchronisesAndKeepsItsDestination) {
    ASSERT_TRUE(NavMesh::Bake(Settings()));
    auto* agent = Agent("walker", {-15, 0, -15});
    ASSERT_TRUE(agent->SetDestination({15, 0, 15}));
    host.StepFrames(10);
    agent->transform().SetPosition({10, 0.7f, -10});  // a teleport, off the ground a little
    host.Step(1.0 / 60);
    EXPECT_LT(Vector3::Distance(Position(agent), {10, 0, -10}), 0.2f) << "snapped to the mesh";
    EXPECT_TRUE(agent->hasPath());
    // The floor is empty, so the new path is the straight line of about 25.5 units from the place
    // it was moved to.
    EXPECT_NEAR(agent->remainingDistance(), Vector3::Distance({10, 0, -10}, {15, 0, 15}), 0.2f)
        << "the path now starts where it was put";
    EXPECT_LT(Vector3::Distance(agent->destination(), {15, 0, 15}), 0.01f);
    // A small write each frame (as code pinning the height does) does not disturb it.
    for (int i = 0; i < 600 && agent->remainingDistance() > 0.05f; ++i) {
        // x and z go back exactly as the agent wrote them; only the height differs, too little to
        // count as a teleport.
        Vector3 p = Position(agent);
        agent->transform().SetPosition({p.x, 0, p.z});
        host.Step(1.0 / 60);
    }
    EXPECT_LT(Vector3::Distance(Position(agent), {15, 0, 15}), 0.1f);
}

TEST_F(Agents, WarpPlacementAndUnreachableDestinations) {
    auto* agent = Agent("walker", {0, 0, 0});
    EXPECT_FALSE(agent->isOnNavMesh()) << "nothing is baked yet";
    EXPECT_FALSE(agent->SetDestination({5, 0, 5}));
    // The plateau covers x and z from 12 to 18 with its top at y = 3, too high to climb from the
    // floor.
    Solid("plateau", {15, 1.5f, 15}, {6, 3, 6});
    ASSERT_TRUE(NavMesh::Bake(Settings()));
    EXPECT_TRUE(agent->isOnNavMesh()) << "placed by the bake";

    ASSERT_TRUE(agent->SetDestination({15, 3, 15}));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);
    host.StepFrames(600);
    // From the plateau's centre it is 3 to its side plus the radius 0.5, so 4.5 leaves one unit to
    // spare.
    EXPECT_LT(Vector3::Distance(Position(agent), {15, 0, 15}), 4.5f) << "as near as the ground gets";
    EXPECT_LT(Position(agent).y, 0.2f);

    // The floor ends at z = 20, so no mesh lies near this point; the path from before must survive
    // the refusal.
    EXPECT_FALSE(agent->Warp({0, 0, 60}));
    EXPECT_TRUE(agent->hasPath()) << "a failed warp changes nothing";
    ASSERT_TRUE(agent->Warp({-10, 0.5f, -10}));
    EXPECT_LT(Vector3::Distance(Position(agent), {-10, 0, -10}), 0.1f);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->velocity(), Vector3::zero());

    // Disabling takes the agent off the mesh, and enabling places it again without a step.
    agent->SetEnabled(false);
    EXPECT_FALSE(agent->isOnNavMesh());
    agent->SetEnabled(true);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->hasPath());

    // A transform write is noticed in the next step, so one follows each write before the state is
    // read.
    agent->transform().SetPosition({0, 0, 70});
    host.Step(1.0 / 60);
    EXPECT_FALSE(agent->isOnNavMesh()) << "written off the mesh";
    agent->transform().SetPosition({0, 0, 0});
    host.Step(1.0 / 60);
    EXPECT_TRUE(agent->isOnNavMesh());
    // 0 and 99 are accepted as priorities in the avoidance test; 100 is the first value past the
    // end.
    EXPECT_THROW(agent->SetAvoidancePriority(100), std::invalid_argument);
    EXPECT_THROW(agent->SetSpeed(-1), std::invalid_argument);
}

TEST_F(Agents, AgentsAvoidEachOtherAndTheMoreImportantOneKeepsItsCourse) {
    ASSERT_TRUE(NavMesh::Bake(Settings()));
    auto* important = Agent("important", {-8, 0, 0});
    // The two lanes lie 0.05 apart, so the agents do not meet in perfect symmetry.
    auto* yielding = Agent("yielding", {8, 0, 0.05f});
    // The lower number matters more: 0 holds its line and 99 gives way.
    important->SetAvoidancePriority(0);
    yielding->SetAvoidancePriority(99);
    ASSERT_TRUE(important->SetDestination({8, 0, 0}));
    ASSERT_TRUE(yielding->SetDestination({-8, 0, 0.05f}));
    float closest = 100, importantSwerve = 0, yieldingSwerve = 0;
    for (int i = 0; i < 300; ++i) {
        host.Step(1.0 / 60);
        closest = std::min(closest, Vector3::Distance(Position(important), Position(yielding)));
        importantSwerve = std::max(importantSwerve, std::fabs(Position(important).z));
        // Each swerve is measured from the agent's own lane, hence the 0.05 taken off here.
        yieldingSwerve = std::max(yieldingSwerve, std::fabs(Position(yielding).z - 0.05f));
    }
    EXPECT_GT(closest, important->radius() + yielding->radius() - 0.1f) << "they never run into each other";
    EXPECT_LT(importantSwerve, yieldingSwerve);
}

TEST_F(Agents, FieldTableWritesEveryTuningValueAndRefusesUnusableOnes) {
    auto* agent = Agent("enemy", {0, 0, 0});
    FieldContext context;
    JsonValue out = JsonValue::object();
    FieldVisitor writer = FieldVisitor::Writer(out, context);
    TypeRegistry::FindFor(*agent)->VisitFields(*agent, writer);
    EXPECT_EQ(out.dump(), R"({"speed":3.5,"angularSpeed":120.0,"acceleration":8.0,"stoppingDistance":0.0,"radius":0.5,)"
                          R"("height":2.0,"baseOffset":0.0,"avoidancePriority":50,"areaMask":-1})");
    // Unlike the setters, which throw, reading fields logs an error for an unusable value, keeps
    // the current one and goes on. The good stoppingDistance between two bad values shows that one
    // refusal does not stop the rest.
    const JsonValue in = JsonValue::parse(R"({"speed": -2, "stoppingDistance": 2, "avoidancePriority": 120})");
    FieldVisitor reader = FieldVisitor::Reader(in, context);
    TypeRegistry::FindFor(*agent)->VisitFields(*agent, reader);
    EXPECT_EQ(agent->speed(), 3.5f);
    EXPECT_EQ(agent->stoppingDistance(), 2.0f);
    EXPECT_EQ(agent->avoidancePriority(), 50);
    EXPECT_EQ(host.log().Texts(LogType::Error),
              std::vector<std::string>({"NavMeshAgent on 'enemy' has an unusable speed -2.000000; it uses 3.500000.",
                                        "NavMeshAgent on 'enemy' has an unusable avoidancePriority 120; it uses 50."}));
}

}  // namespace
