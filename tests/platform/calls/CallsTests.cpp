/*
 * Schedules methods by name on behaviours and makes calls that are bound in prefab data, then
 * checks which ran, in which frame and in what order. The test behaviour writes its calls to a
 * shared journal, which a test takes and empties after stepping the host. Delayed calls are timed
 * in scaled seconds, while bound calls run at once on a target found when the prefab is loaded.
 * Names that cannot be resolved must leave an error and no call.
 */
#include <gtest/gtest.h>

#include "platform/assets/AssetsTypes.h"
#include "platform/assets/Instantiate.h"
#include "platform/calls/BoundCall.h"
#include "platform/calls/CallsTypes.h"
#include "platform/calls/Invoke.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "tests/support/TestHost.h"

using namespace platform;
using namespace platform::testing;

namespace callstests {
namespace {

// The list is a function-local static shared by all callers and tests, so it outlives a fixture
// and has to be cleared for the next one.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class Caller : public Behaviour {
public:
    std::string tag = "c";
    void OnUpdate() override {
        // The callback is taken out before it is called, so it runs in one update only and may
        // itself set a new one.
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
    void Ping() { Note("Ping"); }
    void Pong() { Note("Pong"); }
    // The note is written before the throw, so the journal shows that the call was made even
    // though it failed.
    void Boom() {
        Note("Boom");
        throw std::runtime_error("boom in a delayed call");
    }
    // Schedules from within a delayed call, which is how the tests tell a zero delay given there
    // from one given in an update.
    void Again() {
        Note("Again");
        platform::Invoke(*this, "Ping", 0);
    }
    std::function<void()> onUpdate;

private:
    // An entry reads tag.method@frame; "c.Ping@5" means that the caller tagged "c" ran Ping in
    // frame 5.
    void Note(const std::string& what) {
        Journal().push_back(tag + "." + what + "@" + std::to_string(Time::frameCount()));
    }
};

class Button : public Behaviour {
public:
    BoundCall onClick;
};

// The registration member comes first so that the types are known before the host and the object
// are built. Its constructor also empties the journal left by an earlier test.
struct Calls : ::testing::Test {
    struct Registered {
        Registered() {
            RegisterAssetsTypes();
            RegisterCallsTypes();
            // The strings given here are the names that Invoke and the prefab data look up; a
            // method left out cannot be called by name.
            RegisterType<Caller, Behaviour>("CallTest.Caller")
                .Method("Ping", &Caller::Ping)
                .Method("Pong", &Caller::Pong)
                .Method("Boom", &Caller::Boom)
                .Method("Again", &Caller::Again);
            RegisterType<Button, Behaviour>("CallTest.Button").Fields([](Button& b, FieldVisitor& v) {
                v("onClick", b.onClick);
            });
            Journal().clear();
        }
    } registered;
    TestHost host;
    Ref<SceneObject> object = SceneObject::Create("o");
    Caller* caller = object->AddComponent<Caller>();

    std::vector<std::string> Take() { return std::exchange(Journal(), {}); }
    std::vector<std::string> Errors() { return host.log().Texts(LogType::Error); }
};

// At half speed a step of 0.1 counts as 0.05. Four steps give 0.2, short of the 0.25 asked for,
// and the fifth reaches it, so Ping runs in frame 5.
TEST_F(Calls, DelayedCallsCountScaledTimeAndRunAfterTheUpdateStep) {
    Time::SetTimeScale(0.5f);
    Invoke(*caller, "Ping", 0.25f);
    EXPECT_TRUE(IsInvoking(*caller));
    EXPECT_TRUE(IsInvoking(*caller, "Ping"));
    EXPECT_FALSE(IsInvoking(*caller, "Pong"));
    host.StepFrames(4, 0.1);  // 0.2 s of scaled time
    EXPECT_TRUE(Take().empty());
    host.Step(0.1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.Ping@5"}));
    EXPECT_FALSE(IsInvoking(*caller));
}

TEST_F(Calls, ZeroDelayRunsThisFrameFromUpdateAndNextFrameFromADelayedCall) {
    host.Step();
    // Delayed calls run after the updates of a frame, so a zero delay set in the update of frame 2
    // is met in that frame. The Ping that Again schedules is set while delayed calls are already
    // running and waits for frame 3.
    caller->onUpdate = [&] { Invoke(*caller, "Again", 0); };
    host.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.Again@2"}));
    host.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.Ping@3"}));
}

// With a first delay of 0.1 and a rate of 0.2, Ping is due at 0.1, 0.3 and 0.5, which are frames
// 1, 3 and 5.
TEST_F(Calls, RepeatingCallsRunEveryRateUntilCancelled) {
    InvokeRepeating(*caller, "Ping", 0.1f, 0.2f);
    Invoke(*caller, "Pong", 0.3f);
    host.StepFrames(6, 0.1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.Ping@1", "c.Ping@3", "c.Pong@3", "c.Ping@5"}));
    // Pong has already run, so cancelling it by name changes nothing and Ping stays scheduled.
    CancelInvoke(*caller, "Pong");
    EXPECT_TRUE(IsInvoking(*caller, "Ping"));
    CancelInvoke(*caller, "Ping");
    EXPECT_FALSE(IsInvoking(*caller));
    host.StepFrames(4, 0.1);
    EXPECT_TRUE(Take().empty());

    // A rate shorter than a frame runs once per frame.
    InvokeRepeating(*caller, "Pong", 0, 0.01f);
    // At 0.01 s the call falls due several times within a step of 0.1 s, yet it is made once in
    // each. Ten steps have gone before, hence frames 11 and 12.
    host.StepFrames(2, 0.1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.Pong@11", "c.Pong@12"}));
    CancelInvoke(*caller);
    EXPECT_FALSE(IsInvoking(*caller));
}

TEST_F(Calls, DueCallsRunByDueTimeThenBySchedulingOrder) {
    auto other = SceneObject::Create("other")->AddComponent<Caller>();
    other->tag = "d";
    Invoke(*caller, "Pong", 0.15f);
    Invoke(*other, "Ping", 0.1f);
    Invoke(*caller, "Ping", 0.1f);
    // One long step makes the three calls due together. Pong was scheduled first but is due last,
    // at 0.15; the two Pings share 0.1 and keep their scheduling order, "d" before "c".
    host.Step(0.2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"d.Ping@1", "c.Ping@1", "c.Pong@1"}));
}

TEST_F(Calls, CallsOfADestroyedBehaviourAreDroppedAndDisabledOnesStillRun) {
    auto other = SceneObject::Create("other");
    auto* doomed = other->AddComponent<Caller>();
    Invoke(*doomed, "Ping", 0.1f);
    InvokeRepeating(*doomed, "Pong", 0.1f, 0.1f);
    // Neither a disabled behaviour nor an inactive object holds back a delayed call: Ping still
    // runs at 2 * 0.05 = 0.1 s, in frame 2. Only destruction drops the calls.
    caller->SetEnabled(false);
    object->SetActive(false);
    Invoke(*caller, "Ping", 0.1f);
    Object::Destroy(other.get());
    host.Step(0.05);
    EXPECT_FALSE(IsInvoking(*doomed));
    host.StepFrames(3, 0.05);
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.Ping@2"}));
}

// A refused request logs one error and schedules nothing, so a rate of zero does not leave even a
// single call behind.
TEST_F(Calls, UnknownMethodsAndBadRatesAreLoggedAndScheduleNothing) {
    Invoke(*caller, "Nope", 0.1f);
    InvokeRepeating(*caller, "Ping", 0.1f, 0.0f);
    InvokeRepeating(*caller, "Nope", 0.1f, 1.0f);
    EXPECT_FALSE(IsInvoking(*caller));
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{
                  "Invoke: CallTest.Caller has no registered method 'Nope'; nothing was scheduled.",
                  "InvokeRepeating: the repeat rate of 'Ping' must be above zero; nothing was scheduled.",
                  "InvokeRepeating: CallTest.Caller has no registered method 'Nope'; nothing was scheduled."}));
}

// The failing call neither stops Ping, which is due in the same frame, nor ends its own
// repetition: Boom runs again in frame 2 and is logged a second time.
TEST_F(Calls, AnExceptionEndsOnlyThatCall) {
    InvokeRepeating(*caller, "Boom", 0, 0.1f);
    Invoke(*caller, "Ping", 0);
    host.StepFrames(2, 0.1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.Boom@1", "c.Ping@1", "c.Boom@2"}));
    EXPECT_EQ(host.log().Texts(LogType::Exception),
              (std::vector<std::string>{"boom in a delayed call", "boom in a delayed call"}));
}

TEST_F(Calls, BoundCallsResolveAtLoadAndFollowCopies) {
    std::string error;
    // The target names only object 2; the component is found by looking for one that has the
    // method Pong. The dump further down writes that component out by name.
    auto prefab = Prefab::Parse(R"({"objects": [
        {"id": 1, "name": "Panel", "components": [{"type": "CallTest.Button", "onClick": {"target": {"ref": 2}, "method": "Pong"}}]},
        {"id": 2, "name": "Handler", "parent": 1, "components": [{"type": "CallTest.Caller"}]}]})",
                                "Panel.prefab.json", error);
    ASSERT_TRUE(prefab) << error;
    auto panel = Instantiate(prefab);
    auto* handler = panel->transform().GetChild(0).ownerOrNull()->GetComponent<Caller>();
    handler->tag = "first";
    // This refers to the button's own field, so the later Invoke sees what has become of the
    // target.
    const BoundCall& click = panel->GetComponent<Button>()->onClick;
    EXPECT_TRUE(click.target() == handler);
    EXPECT_EQ(click.ToString(), "CallTest.Caller.Pong");
    EXPECT_TRUE(click.Invoke());
    // In the copy, the bound target is the copied handler and not the original one, which the tag
    // "second" proves. No step has been made, so both entries carry frame 0.
    auto copy = Instantiate(panel);
    copy->transform().GetChild(0).ownerOrNull()->GetComponent<Caller>()->tag = "second";
    EXPECT_TRUE(copy->GetComponent<Button>()->onClick.Invoke());
    EXPECT_EQ(Take(), (std::vector<std::string>{"first.Pong@0", "second.Pong@0"}));
    EXPECT_NE(DumpObject(*copy).find(R"("onClick": {
            "target": {
              "ref": 2,
              "component": "CallTest.Caller"
            },
            "method": "Pong")"),
              std::string::npos);

    Object::DestroyImmediate(handler);
    // A destroyed target makes the call return false and log an error. An empty call, as below,
    // has nothing to do and counts as a success.
    EXPECT_FALSE(click.Invoke());
    EXPECT_EQ(
        Errors(),
        (std::vector<std::string>{"The bound call CallTest.Caller.Pong was not made: its target has been destroyed."}));
    EXPECT_TRUE(BoundCall().Invoke());
    EXPECT_THROW(BoundCall(Ref<Object>(caller), "Nope"), std::invalid_argument);
}

// Mistakes are found while the prefab is parsed, not when the button is used. If the data names a
// component, the message blames that component; otherwise it says that no component of the object
// has the method.
TEST_F(Calls, BoundCallsWithAWrongMethodOrNoTargetAreLoadErrors) {
    struct Case {
        const char* onClick;
        const char* error;
    };
    const Case cases[] = {
        {R"({"target": {"ref": 2}, "method": "Fire"})",
         "field 'onClick.target': object 2 'Handler' has no component with a method 'Fire'"},
        {R"({"target": {"ref": 2, "component": "CallTest.Caller"}, "method": "Fire"})",
         "field 'onClick.target': component 'CallTest.Caller' of object 2 'Handler' has no method 'Fire'"},
        {R"({"method": "Ping"})", "field 'onClick': the method 'Ping' has no target"},
        {R"({"target": {"ref": 2}, "method": 3})", "field 'onClick.method': expected a string, got 3"},
        {R"({"target": {"ref": 2}, "call": "Ping"})", "field 'onClick': unknown field 'call'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.onClick);
        std::string error;
        auto prefab = Prefab::Parse(std::string(R"({"objects": [
            {"id": 1, "name": "Panel", "components": [{"type": "CallTest.Button", "onClick": )") +
                                        c.onClick + R"(}]},
            {"id": 2, "name": "Handler", "parent": 1, "components": [{"type": "CallTest.Caller"}]}]})",
                                    "Panel.prefab.json", error);
        EXPECT_FALSE(prefab);
        EXPECT_EQ(error, std::string("Panel.prefab.json: object 1 'Panel': component 'CallTest.Button': ") + c.error);
    }
    // An empty object is valid and stands for no call, in contrast to a method given without a
    // target.
    std::string error;
    EXPECT_TRUE(Prefab::Parse(R"({"objects": [{"id": 1, "components": [{"type": "CallTest.Button", "onClick": {}}]}]})",
                              "Empty.prefab.json", error))
        << error;
}

}  // namespace
}  // namespace callstests
