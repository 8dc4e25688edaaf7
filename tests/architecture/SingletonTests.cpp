/*
 * Follows a Singleton from its first lookup to its end. A lookup takes an instance already in the
 * scene or else creates a persistent one; once that instance is destroyed or the engine has shut
 * down, lookups warn and yield null instead of building a replacement.
 */
#include "architecture/Singleton.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "tests/architecture/ArchitectureFixture.h"
#include "tests/architecture/TestManagers.h"

namespace architecturetests {
namespace {

using namespace platform;
using Lines = std::vector<std::string>;

const std::string kWarning = "Warning: [Singleton] Instance 'Tests.TestSingleton' already destroyed. Returning null.";

using SingletonTest = ArchitectureTest;

TEST_F(SingletonTest, TheFirstLookupCreatesOnePersistentObjectNamedAfterTheClass) {
    TestSingleton* instance = TestSingleton::Instance();
    ASSERT_TRUE(instance);
    EXPECT_EQ(instance->objectName(), "TestSingleton");
    EXPECT_TRUE(instance->sceneObject()->persistent());
    EXPECT_EQ(TestSingleton::Instance(), instance);
    // Two lookups have been made by now, and the second added no further instance.
    EXPECT_EQ(SceneObject::FindObjectsOfType<TestSingleton>().size(), 1u);
    EXPECT_EQ(TakeLog(), Lines{});
}

TEST_F(SingletonTest, AnInstanceInTheSceneIsUsedWhereItIsAndItsDestructionEndsTheLookups) {
    // The new scene has no content of its own; it exists so that loading it clears away the
    // current one.
    SceneManager::RegisterScene("SingletonTestOther", [] {});
    TestSingleton* placed = SceneObject::Create("Placed")->AddComponent<TestSingleton>();
    EXPECT_EQ(TestSingleton::Instance(), placed);
    // An instance found in the scene is not made persistent, which is why the scene change below
    // destroys it.
    EXPECT_FALSE(placed->sceneObject()->persistent());

    SceneManager::LoadScene("SingletonTestOther");  // destroys the placed instance
    EXPECT_TRUE(TestSingleton::IsShuttingDown());
    EXPECT_EQ(TestSingleton::Instance(), nullptr);
    EXPECT_EQ(TestSingleton::Instance(), nullptr);
    // The warning is not limited to the first failed lookup: two calls give two lines.
    EXPECT_EQ(TakeLog(), (Lines{kWarning, kWarning}));
}

TEST_F(SingletonTest, AfterTheApplicationQuitsEveryLookupWarnsAndYieldsNone) {
    // Creates the instance, so that the shutdown has one to end.
    TestSingleton::Instance();
    host.engine().Shutdown();
    EXPECT_EQ(TestSingleton::Instance(), nullptr);
    EXPECT_EQ(TestSingleton::Instance(), nullptr);
    EXPECT_EQ(TakeLog(), (Lines{kWarning, kWarning}));
}

}  // namespace
}  // namespace architecturetests
