/*
 * Runs the example systems in simulated time and checks what they do to positions, counters and
 * the log. A test puts a system and its entity objects in place, or loads the example scene, and
 * then steps the host by chosen amounts. The expected angles and delays are computed from those
 * amounts, so changing a step length or count means recomputing the numbers below it. Log lines
 * are compared in exact order, which also pins the order of starts and registrations.
 */
#include "architecture/ecs/examples/ExampleSystems.h"

#include <cmath>

#include "architecture/ecs/EntitiesContainer.h"
#include "architecture/ecs/SystemsContainer.h"
#include "platform/core/Scene.h"
#include "tests/architecture/ArchitectureFixture.h"

namespace architecturetests {
namespace {

using namespace platform;
using namespace Tessaly::Core;
using namespace Tessaly::Examples;
using Lines = std::vector<std::string>;

using ExampleSystemsTest = ArchitectureTest;

TEST_F(ExampleSystemsTest, ARotatingThingStartsOnItsCircleAndTurnsEachPhysicsStep) {
    SceneObject::Create("System")->AddComponent<ESRotatingThing>();
    // Inactive until position, radius and speed are set, because the position at the start becomes
    // the centre of the circle.
    auto object = Inactive("Thing");
    object->transform().SetPosition({1, 1, 5});
    CRotatingThing* thing = object->AddComponent<CRotatingThing>();
    thing->Radius = 2;
    thing->RotationSpeed = 1;
    object->SetActive(true);

    host.Step(0.0);  // no physics step: the thing is placed at angle 0
    Vector3 start = object->transform().position();
    // The centre is (1, 1) and the radius 2, so angle 0 gives x = 1 + 2 * cos 0 = 3 and y = 1 + 2
    // * sin 0 = 1. The z of 5 is not kept: the placement sets it to 0.
    EXPECT_FLOAT_EQ(start.x, 3);
    EXPECT_FLOAT_EQ(start.y, 1);
    EXPECT_FLOAT_EQ(start.z, 0);

    host.StepFrames(25, 0.02);  // 25 steps of 0.02 s at 1 rad/s
    EXPECT_NEAR(thing->CurrentAngle, 0.5f, 1e-5f);
    Vector3 turned = object->transform().position();
    EXPECT_NEAR(turned.x, 1 + 2 * std::cos(0.5f), 1e-4f);
    EXPECT_NEAR(turned.y, 1 + 2 * std::sin(0.5f), 1e-4f);

    // Leaving the system ends the turning.
    thing->Disable();
    // The entity leaves at the end of this frame, so its physics step still turns the thing: 0.5 +
    // 0.02 = 0.52. The five steps after it add nothing.
    host.Step(0.02);
    host.StepFrames(5, 0.02);
    EXPECT_NEAR(thing->CurrentAngle, 0.52f, 1e-5f);
}

TEST_F(ExampleSystemsTest, TheComponentSystemTurnsItsComponentsToo) {
    SceneObject::Create("System")->AddComponent<CSRotatingThing>();
    auto object = SceneObject::Create("Thing");
    CRotatingThing* thing = object->AddComponent<CRotatingThing>();
    // Lets the thing join without turning, so that all ten steps that follow count.
    host.Step(0.0);
    host.StepFrames(10, 0.02);
    // Speed and radius are left at their defaults, and the numbers depend on both being 1: 10 *
    // 0.02 s gives 0.2 rad, and x is cos 0.2 around the origin.
    EXPECT_NEAR(thing->CurrentAngle, 0.2f, 1e-5f);
    EXPECT_NEAR(object->transform().position().x, std::cos(0.2f), 1e-4f);
}

TEST_F(ExampleSystemsTest, TheCommandCountsOnTheEntityAndReEnablingTheCounterResetsIt) {
    SceneObject::Create("ES1")->AddComponent<ESExampleOnEntitySystem1>();
    auto object = SceneObject::Create("AllThree");
    auto* command = object->AddComponent<CExampleComponent1>();
    auto* counter = object->AddComponent<CExampleComponent2>();
    object->AddComponent<CExampleComponent3>();
    host.Step();
    command->ExampleRC.Execute();
    command->ExampleRC.Execute();
    EXPECT_EQ(counter->ExampleIntProperty, 2);
    // The reset happens within these two calls, not at the end of a frame.
    counter->Disable();
    counter->Enable();
    EXPECT_EQ(counter->ExampleIntProperty, 0);
    // No frame has ended since the counter went off and on, so the entity never left the system
    // and is logged as registered just once.
    EXPECT_EQ(TakeLog(), (Lines{"Log: [ESExampleOnEntitySystem1]: system initialization finished",
                                "Log: [ESExampleOnEntitySystem1]: AllThree was registered"}));
}

TEST_F(ExampleSystemsTest, TheSlowSystemStartsTwoSecondsLateAfterEachEnable) {
    auto* second = SceneObject::Create("ES2")->AddComponent<ESExampleOnEntitySystem2>();
    auto object = SceneObject::Create("FirstTwo");
    auto* command = object->AddComponent<CExampleComponent1>();
    auto* counter = object->AddComponent<CExampleComponent2>();
    host.Advance(1.9, 0.1);
    EXPECT_FALSE(second->isInitialized());
    // The command can be executed while the system is still starting, but nothing is subscribed to
    // it yet, so the counter stays 0.
    command->ExampleRC.Execute();
    EXPECT_EQ(counter->ExampleIntProperty, 0);
    host.Advance(0.1, 0.1);
    EXPECT_TRUE(second->isInitialized());
    command->ExampleRC.Execute();
    // This system counts down where ESExampleOnEntitySystem1 counts up.
    EXPECT_EQ(counter->ExampleIntProperty, -1);
    // The missing-system error comes last: the dependency check reports after the start has
    // finished and the waiting entity has been registered.
    EXPECT_EQ(TakeLog(),
              (Lines{"Log: [ESExampleOnEntitySystem2]: system initialization started",
                     "Log: [ESExampleOnEntitySystem2]: system initialization finished",
                     "Log: [ESExampleOnEntitySystem2]: FirstTwo was registered",
                     "Error: Missing required system! EntitySystem = Tessaly.Examples.ESExampleOnEntitySystem2; "
                     "requiredSystem = Tessaly.Examples.ESExampleOnEntitySystem1"}));

    // The delay starts over with the new enable; time served in the first start does not shorten
    // it.
    second->SetEnabled(false);
    second->SetEnabled(true);
    host.Advance(1.9, 0.1);
    EXPECT_FALSE(second->isInitialized());
    host.Advance(0.1, 0.1);
    EXPECT_TRUE(second->isInitialized());
}

TEST_F(ExampleSystemsTest, TheComponentSystemReportsFiveSecondsAfterAJoinUnlessTheComponentWasDisabled) {
    auto* system = SceneObject::Create("CS")->AddComponent<CSExampleOnComponentSystem>();
    auto kept = SceneObject::Create("Kept");
    kept->AddComponent<CExampleComponent1>();
    auto dropped = SceneObject::Create("Dropped");
    dropped->AddComponent<CExampleComponent1>();
    // Both components join in this frame, so Dropped is disabled while its five-second wait is
    // already running.
    host.Step(0.5);
    dropped->GetComponent<CExampleComponent1>()->Disable();
    host.Advance(5.0, 0.5);
    EXPECT_EQ(TakeLog(), Lines{"Log: [CSExampleOnComponentSystem]: Kept was registered 5 second ago"});

    // Switched on after the first comparison, since update lines from the ten frames above would
    // have filled that log. The single line that follows also shows that Dropped is no longer
    // served.
    system->LogUpdateMessages = true;
    host.Step();
    EXPECT_EQ(TakeLog(), Lines{"Log: [CSExampleOnComponentSystem]: Kept update"});
}

TEST_F(ExampleSystemsTest, TheExampleSceneRunsItsSystemsInOrder) {
    ASSERT_TRUE(SceneManager::LoadScene("EntityExamples"));
    // 400 * 0.02 s = 8 s, enough for the two-second start and the five-second reports.
    host.StepFrames(400, 0.02);
    // AllThree is registered with the first system alone and FirstTwo with the second alone, while
    // the component system reports both. No missing-system error appears because the scene
    // contains both entity systems.
    EXPECT_EQ(TakeLog(), (Lines{"Log: [ESExampleOnEntitySystem1]: system initialization finished",
                                "Log: [ESExampleOnEntitySystem2]: system initialization started",
                                "Log: [ESExampleOnEntitySystem1]: AllThree was registered",
                                "Log: [ESExampleOnEntitySystem2]: system initialization finished",
                                "Log: [ESExampleOnEntitySystem2]: FirstTwo was registered",
                                "Log: [CSExampleOnComponentSystem]: AllThree was registered 5 second ago",
                                "Log: [CSExampleOnComponentSystem]: FirstTwo was registered 5 second ago"}));
    auto* system = SystemsContainer::Instance()
                       ->CatalogedSystem(typeid(ESExampleOnEntitySystem2))
                       .As<ESExampleOnEntitySystem2>()
                       .get();
    ASSERT_TRUE(system);
    EXPECT_EQ(system->Tags(), (std::vector<std::string>{"Tag1", "Tag2"}));

    // One system turns the scene's thing, at its own speed: 0.5 rad/s over the 8 s (less the frame
    // in which it joined).
    auto* thing = SceneObject::FindObjectOfType<CRotatingThing>();
    ASSERT_TRUE(thing);
    // The joining frame is worth 0.5 * 0.02 = 0.01 rad, which the tolerance of 0.02 covers.
    EXPECT_NEAR(thing->CurrentAngle, 0.5f * 8, 0.02f);
}

}  // namespace
}  // namespace architecturetests
