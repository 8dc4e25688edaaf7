// The string-keyed event bus: the forms and what each trigger reaches, removal, logging, a missing
// instance and a typed trigger of other parameter types.
#include <gtest/gtest.h>

#include <any>

#include "app_template/managers/EventManager.h"
#include "tests/support/GameFixture.h"

using namespace platform;
using namespace gametesting;

namespace {

using EventManagerTest = GameTest;
using Bus = EventManager;

TEST_F(EventManagerTest, EachTriggerReachesTheListenersOfItsForm) {
    SceneObject::Create("Events")->AddComponent<Bus>();
    Lines calls;
    Bus::Action plain("Test", "Plain", [&] { calls.push_back("plain"); });
    Bus::ObjectAction untyped("Test", "Untyped", [&](const std::any& v) {
        calls.push_back("untyped " + std::to_string(std::any_cast<int>(v)));
    });
    Bus::TypedAction<int> typed("Test", "Typed", [&](int v) { calls.push_back("typed " + std::to_string(v)); });
    Bus::TypedAction<int, float> pair("Test", "Pair", [&](int, float) { calls.push_back("pair"); });
    Bus::StartListening("Hit", plain);
    Bus::StartListening("Hit", untyped);
    Bus::StartListening("Hit", typed);
    Bus::StartListening("Hit", pair);

    struct Case {
        const char* name;
        std::function<void()> trigger;
        Lines reached;
    };
    const Case cases[] = {
        {"parameterless", [] { Bus::TriggerEvent("Hit"); }, {"plain"}},
        {"one object", [] { Bus::TriggerEvent("Hit", std::any(4)); }, {"untyped 4", "plain"}},
        {"one typed", [] { Bus::TriggerEvent("Hit", 7); }, {"typed 7", "untyped 7"}},
        {"two typed", [] { Bus::TriggerEvent("Hit", 1, 2.0f); }, {"pair"}},
        {"a name without listeners", [] { Bus::TriggerEvent("Miss", 3); }, {}},
    };
    for (const Case& c : cases) {
        calls.clear();
        c.trigger();
        EXPECT_EQ(calls, c.reached) << c.name;
    }
    Bus::StopListening("Hit", plain);
    calls.clear();
    Bus::TriggerEvent("Hit");
    EXPECT_EQ(calls, Lines{}) << "the entry stays, empty";
    EXPECT_EQ(TakeLog(), Lines{});
}

TEST_F(EventManagerTest, LoggingNamesEveryFormWithItsPrefix) {
    SceneObject::Create("Events")->AddComponent<Bus>()->EnableLogging = true;
    Bus::TypedAction<int, int, int> triple("Test", "Triple", [](int, int, int) {});
    Bus::Action plain("Test", "Plain", [] {});
    Bus::StartListening("Tick", triple);
    Bus::TriggerEvent("Tick", 1, 2, 3);
    Bus::StopListening("Tick", triple);
    Bus::StartListening("ResourceGenerated", plain);
    Bus::TriggerEvent("ResourceGenerated");
    EXPECT_EQ(TakeLog(), (Lines{"Error: [T,U,V] Subscribed to Tick", "Error: [T,U,V] Firing Tick",
                                "Error: [T,U,V] Unsubscribed from Tick", "Error: Subscribed to ResourceGenerated"}));
}

TEST_F(EventManagerTest, WithoutAnInstanceOrWithOtherTypesNothingIsCalled) {
    int calls = 0;
    Bus::TypedAction<int> typed("Test", "Typed", [&](int) { ++calls; });
    Bus::StartListening("Hit", typed);
    Bus::TriggerEvent("Hit", 1);
    Bus::StopListening("Hit", typed);
    EXPECT_EQ(TakeLog(),
              (Lines{"Error: [EventManager] One active EventManager component must be present in the scene",
                     "Error: [EventManager] One active EventManager component must be present in the scene"}));

    SceneObject::Create("Events")->AddComponent<Bus>();
    Bus::StartListening("Hit", typed);
    Bus::TriggerEvent("Hit", std::string("not an int"));
    Bus::TriggerEvent("Hit", 2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(TakeLog(), Lines{"Error: [EventManager] The listeners of Hit take other parameter types"});
}

}  // namespace
