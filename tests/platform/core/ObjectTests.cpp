/*
 * Covers the object model beneath the engine: references that outlive destruction, type
 * registration by name, and delegates with their events. A destroyed object stays in memory while
 * a Ref holds it, but compares equal to none and refuses engine operations. The registry and
 * delegate tests share the Named behaviour, which must be registered before they look it up or
 * print its name.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "platform/core/CoreTypes.h"
#include "platform/core/Delegate.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "tests/support/Recorder.h"
#include "tests/support/TestHost.h"

using namespace platform;
using namespace platform::testing;

namespace {

TEST(Ref, DestroyedObjectReadsAsNoneAndRaisesOnEngineOperations) {
    TestHost host;
    Ref<SceneObject> o = SceneObject::Create("gone");
    Ref<Recorder> r = o->AddComponent<Recorder>();
    Ref<SceneObject> copy = o;
    Object::DestroyImmediate(o.get());
    EXPECT_FALSE(o);
    EXPECT_TRUE(o == none);
    EXPECT_TRUE(r == none);
    EXPECT_TRUE(o == copy);        // identity survives destruction
    EXPECT_EQ(o->name(), "gone");  // own fields stay readable
    EXPECT_THROW(o->transform(), MissingObjectError);
    EXPECT_THROW(o->SetActive(false), MissingObjectError);
    EXPECT_THROW(o->GetComponent<Recorder>(), MissingObjectError);
    EXPECT_THROW(r->sceneObject(), MissingObjectError);
    // An empty Ref raises the same error on member access, even for name(), which a destroyed
    // object still answers.
    EXPECT_THROW(Ref<SceneObject>()->name(), MissingObjectError);
}

TEST(Ref, KeepsTheObjectAliveAndHashesByIdentity) {
    TestHost host;
    Ref<SceneObject> a = SceneObject::Create("a");
    // Same name on purpose: equality and hashing go by object, so the set below holds two entries
    // although three are inserted.
    Ref<SceneObject> b = SceneObject::Create("a");
    std::unordered_set<Ref<SceneObject>> set{a, b, a};
    EXPECT_EQ(set.size(), 2u);
    EXPECT_FALSE(a == b);
    Ref<Object> base = a;
    EXPECT_TRUE(base == a);
    EXPECT_TRUE(base.As<SceneObject>() == a);
    // Casting to a type the object does not have yields none and does not throw.
    EXPECT_TRUE(base.As<Recorder>() == none);
}

struct Named : Behaviour {
    void Ping() { ++pings; }
    void Pong() {}
    int pings = 0;
};

void RegisterNamed() {
    // Two tests call this in one process; the static initialiser runs the registration just once.
    // Core types go in first, since Named lists Behaviour as its base.
    static bool once = [] {
        RegisterCoreTypes();
        RegisterType<Named, Behaviour>("Tests.Core.Named").Method("Ping", &Named::Ping).Attribute(std::string("tag"));
        return true;
    }();
    (void)once;
}

TEST(TypeRegistryTest, RegistersNamesBasesFactoriesAndMethods) {
    RegisterNamed();
    const TypeInfo* info = TypeRegistry::FindByName("Named");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->fullName, "Tests.Core.Named");
    // The short and the full name lead to the same TypeInfo.
    EXPECT_EQ(TypeRegistry::FindByName("Tests.Core.Named"), info);
    EXPECT_TRUE(TypeRegistry::IsAssignable(typeid(Named), typeid(Component)));
    EXPECT_FALSE(TypeRegistry::IsAssignable(typeid(Component), typeid(Named)));
    ASSERT_NE(info->FindAttribute<std::string>(), nullptr);
    EXPECT_EQ(*info->FindAttribute<std::string>(), "tag");

    TestHost host;
    auto o = SceneObject::Create("o");
    // Builds the component from its TypeInfo alone, with no compile-time type, so the cast
    // confirms that the right class was made.
    auto* made = dynamic_cast<Named*>(o->AddComponent(*info));
    ASSERT_NE(made, nullptr);
    info->FindMethod("Ping")->call(*made);
    EXPECT_EQ(made->pings, 1);
    EXPECT_EQ(info->FindMethod("Missing"), nullptr);
    // The name already belongs to Named, so claiming it for another type is an error.
    EXPECT_THROW(TypeRegistry::Add("Tests.Core.Named", typeid(int)), std::logic_error);
}

TEST(DelegateTest, ComparesByTargetAndMethodAndPrintsTheDeclaringType) {
    RegisterNamed();
    TestHost host;
    auto o = SceneObject::Create("o");
    Ref<Named> a = o->AddComponent<Named>();
    Ref<Named> b = o->AddComponent<Named>();
    Delegate<void()> ping(a, &Named::Ping, "Ping");
    // Separately built delegates are equal when both target and method match; the next two lines
    // change one of them at a time.
    EXPECT_TRUE(ping == Delegate<void()>(a, &Named::Ping, "Ping"));
    EXPECT_FALSE(ping == Delegate<void()>(b, &Named::Ping, "Ping"));
    EXPECT_FALSE(ping == Delegate<void()>(a, &Named::Pong, "Pong"));
    EXPECT_EQ(ping.ToString(), "Tests.Core.Named.Ping");
    EXPECT_EQ(Delegate<void()>("Game.Utils", "Tick", [] {}).ToString(), "Game.Utils.Tick");

    Event<void()> event;
    event += ping;
    event += Delegate<void()>(b, &Named::Ping, "Ping");
    // Adding an equal delegate again keeps both, giving a, b, a. The removal takes out one, so a
    // and b each receive one call.
    event += ping;
    event -= ping;  // the last equal one goes
    event.Invoke();
    EXPECT_EQ(a->pings, 1);
    EXPECT_EQ(b->pings, 1);
    event += Delegate<void()>("Tests", "Throw", [] { throw std::runtime_error("handler"); });
    EXPECT_THROW(event.Invoke(), std::runtime_error);  // reaches the raiser
}

}  // namespace
