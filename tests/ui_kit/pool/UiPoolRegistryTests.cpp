/*
 * Checks the static front of UiPoolRegistry, which keeps one pool per template under a single
 * scene object and finds the right pool again from a returned copy alone. The registry is not
 * persistent, so it ends with its scene, and a later call works with a new one. Copies that
 * outlive it have no pool to return to and are destroyed instead.
 */
#include "ui_kit/pool/UiPoolRegistry.h"

#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "tests/support/TestHost.h"
#include "ui_kit/UiKitTypes.h"

using namespace platform;
using platform::testing::TestHost;

namespace {

struct UiPoolRegistryTest : ::testing::Test {
    // The comma expression turns a void call into an initializer, so the types are registered
    // before the host and the objects are built.
    bool registered = (RegisterUiKitTypes(), true);
    TestHost host;
    Ref<SceneObject> badge = SceneObject::Create("Badge");
    Ref<SceneObject> star = SceneObject::Create("Star");
};

TEST_F(UiPoolRegistryTest, OnePoolPerTemplateAndAReturnedCopyIsHandedOutAgain) {
    Ref<SceneObject> first = UiPoolRegistry::Spawn(badge);
    UiPoolRegistry& registry = UiPoolRegistry::GetInstance();
    EXPECT_EQ(registry.objectName(), "UiPoolRegistry");
    EXPECT_FALSE(registry.sceneObject()->persistent());
    Pool& badges = UiPoolRegistry::GetPool(badge);
    EXPECT_EQ(badges.parent().get(), &registry.transform());
    EXPECT_TRUE(badges.IsSpawned(first));

    Ref<SceneObject> second = UiPoolRegistry::Spawn(badge);
    EXPECT_NE(second, first);
    // Compares addresses: the same template must give the very same pool, not an equal one.
    EXPECT_EQ(&UiPoolRegistry::GetPool(badge), &badges);
    EXPECT_NE(&UiPoolRegistry::GetPool(star), &badges);

    UiPoolRegistry::Unspawn(first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(first->transform().parent(), &registry.transform());
    EXPECT_EQ(UiPoolRegistry::Spawn(badge), first);
    EXPECT_EQ(&UiPoolRegistry::GetInstance(), &registry);
    EXPECT_TRUE(host.log().Texts(LogType::Error).empty());
}

TEST_F(UiPoolRegistryTest, AnObjectNoKitPoolMadeIsDestroyed) {
    UiPoolRegistry::Unspawn(star);
    // Destruction is deferred, so the object is still there until the host steps.
    EXPECT_TRUE(star);
    host.Step();
    EXPECT_FALSE(star);
    UiPoolRegistry::Unspawn(star);  // already gone: nothing
    UiPoolRegistry::Unspawn(Ref<SceneObject>());
    // Returning nothing is harmless, but asking for the pool of an empty template is an error.
    EXPECT_THROW(UiPoolRegistry::GetPool(Ref<Object>()), std::invalid_argument);
    EXPECT_TRUE(host.log().Texts(LogType::Error).empty());
}

TEST_F(UiPoolRegistryTest, ARegistryThatDiesWithItsSceneLeavesSurvivingCopiesWithoutAPool) {
    SceneManager::RegisterScene("Next", [] {});
    // The template must survive the scene change too, because it is spawned from again afterwards.
    badge->SetPersistent(true);
    // A copy handed out and placed where it outlives the scene.
    Ref<SceneObject> kept = UiPoolRegistry::Spawn(badge);
    // Detached first, since a child of the registry would be destroyed along with it.
    kept->transform().SetParent(nullptr);
    kept->SetPersistent(true);
    // Put away under the registry, this copy shares its end, unlike the detached one.
    Ref<SceneObject> free = UiPoolRegistry::Spawn(badge);
    UiPoolRegistry::Unspawn(free);
    Ref<UiPoolRegistry> old(&UiPoolRegistry::GetInstance());

    ASSERT_TRUE(SceneManager::LoadScene("Next"));
    host.Step();
    EXPECT_FALSE(old);
    EXPECT_FALSE(free);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->GetComponent<PoolComponent>()->GetPool(), nullptr);

    Ref<SceneObject> fresh = UiPoolRegistry::Spawn(badge);
    EXPECT_NE(&UiPoolRegistry::GetInstance(), old.get());
    EXPECT_NE(fresh, kept);
    // Its marker reads no pool, so the copy is destroyed and does not join the new registry's pool
    // for the same template.
    UiPoolRegistry::Unspawn(kept);
    host.Step();
    EXPECT_FALSE(kept);
    EXPECT_TRUE(fresh->activeSelf());
    EXPECT_TRUE(host.log().Texts(LogType::Error).empty());
}

}  // namespace
