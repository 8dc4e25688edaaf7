/*
 * Checks when the delayed actions of BaseSceneObject run, how its getters look up sibling
 * components, and which instances receive trigger marks. A Probe stands in for a real subclass: a
 * test puts an action in it, the engine's update runs that action at a known point of a frame, and
 * the marks it gets are kept for comparison. Frames pass only when a test steps the host.
 */
#include "ui_kit/base/BaseSceneObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "tests/ui_kit/UiKitTestSupport.h"

using namespace platform;
using namespace uikit_testing;

namespace {

// Runs a one-shot action from its update callback and records the marks it receives.
class Probe : public BaseSceneObject {
public:
    std::function<void(Probe&)> onUpdate;
    std::vector<TriggerMark> marks;

    void OnUpdate() override {
        // The action is taken out before it runs, so it runs once, and it may set a new onUpdate
        // for the next update without that being wiped.
        if (auto action = std::exchange(onUpdate, nullptr)) action(*this);
    }

protected:
    void HandleTriggerMark(TriggerMark mark) override { marks.push_back(mark); }
};

struct BaseSceneObjectTest : UiKitTest {
    Probe* MakeProbe(const std::string& name = "Probe") { return SceneObject::Create(name)->AddComponent<Probe>(); }
};

using Operation = std::function<RoutineHandle(BaseSceneObject&, BaseSceneObject::Action)>;

struct NamedOperation {
    const char* name;
    Operation run;
};

const std::vector<NamedOperation>& DelayedOperations() {
    static const std::vector<NamedOperation> operations = {
        {"Call(0.5)", [](BaseSceneObject& o, BaseSceneObject::Action a) { return o.Call(0.5f, std::move(a)); }},
        {"OnNextFrame", [](BaseSceneObject& o, BaseSceneObject::Action a) { return o.OnNextFrame(std::move(a)); }},
        {"OnEndOfFrame", [](BaseSceneObject& o, BaseSceneObject::Action a) { return o.OnEndOfFrame(std::move(a)); }},
        {"OnPhysicsStep", [](BaseSceneObject& o, BaseSceneObject::Action a) { return o.OnPhysicsStep(std::move(a)); }},
        {"WaitForFrames(3)",
         [](BaseSceneObject& o, BaseSceneObject::Action a) { return o.WaitForFrames(3, std::move(a)); }},
    };
    return operations;
}

// An inactive object and a disabled component are two ways to have no routine. In both, the action
// must run inside the call and the handle come back empty, so callers don't wait for something
// that will never resume.
TEST_F(BaseSceneObjectTest, WhereNoRoutineCanRunEveryDelayedActionRunsBeforeTheCallReturns) {
    Probe* inactive = MakeProbe("Inactive");
    inactive->sceneObject()->SetActive(false);
    Probe* disabled = MakeProbe("Disabled");  // an active object, but the engine runs no routine for it
    disabled->SetEnabled(false);
    for (Probe* probe : {inactive, disabled}) {
        for (const NamedOperation& operation : DelayedOperations()) {
            bool ran = false;
            RoutineHandle handle = operation.run(*probe, [&] { ran = true; });
            EXPECT_TRUE(ran) << operation.name << " on " << probe->objectName();
            EXPECT_FALSE(handle) << operation.name << " on " << probe->objectName();
            EXPECT_FALSE(operation.run(*probe, nullptr)) << operation.name << " without an action";
        }
    }
    EXPECT_TRUE(Errors().empty());
}

// The expected lists fix both the frame and the place in it. OnNextFrame acts after the camera
// step of frame +1, while Call(0) acts in frame +1 before it, so the two are not interchangeable.
// Call(0.05) acts in frame +4, when 4 x 0.02 = 0.08 s of frames have followed the call.
// WaitForFrames(0) still acts in the calling frame, ahead of its camera step.
TEST_F(BaseSceneObjectTest, DelayedActionsRunInTheFrameStepTheyNamePhysicsFramesIncluded) {
    // Frames of 0.02 s carry one physics step each. "brain+n" marks the camera step of the n-th frame
    // after the call, which comes after the frame's resumptions and before its end-of-frame step.
    struct Case {
        const char* name;
        Operation run;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"Call(0)",
         [](BaseSceneObject& o, BaseSceneObject::Action a) { return o.Call(0, std::move(a)); },
         {"call", "brain+0", "act+1"}},
        {"Call(0.05)",
         [](BaseSceneObject& o, BaseSceneObject::Action a) { return o.Call(0.05f, std::move(a)); },
         {"call", "brain+0", "brain+1", "brain+2", "brain+3", "act+4"}},
        {"OnNextFrame",
         [](BaseSceneObject& o, BaseSceneObject::Action a) { return o.OnNextFrame(std::move(a)); },
         {"call", "brain+0", "brain+1", "act+1"}},
        {"OnEndOfFrame",
         [](BaseSceneObject& o, BaseSceneObject::Action a) { return o.OnEndOfFrame(std::move(a)); },
         {"call", "brain+0", "act+0"}},
        {"OnPhysicsStep",
         [](BaseSceneObject& o, BaseSceneObject::Action a) { return o.OnPhysicsStep(std::move(a)); },
         {"call", "brain+0", "act+1"}},
        {"WaitForFrames(2)",
         [](BaseSceneObject& o, BaseSceneObject::Action a) { return o.WaitForFrames(2, std::move(a)); },
         {"call", "brain+0", "brain+1", "act+2"}},
        {"WaitForFrames(0)",
         [](BaseSceneObject& o, BaseSceneObject::Action a) { return o.WaitForFrames(0, std::move(a)); },
         {"call", "act+0"}},
    };
    std::vector<std::string> events;
    // -1 means no call yet; the hook stays silent until then, so a list starts with "call".
    int callFrame = -1;
    auto relative = [&] { return "+" + std::to_string(Time::frameCount() - callFrame); };
    // One hook serves all cases. It refers to the locals above, so no frame may be stepped once
    // they are out of scope.
    host.engine().AddFrameHook(FrameSlot::CameraBrain, [&] {
        if (callFrame >= 0) events.push_back("brain" + relative());
    });
    for (const Case& c : cases) {
        Probe* probe = MakeProbe(c.name);
        events.clear();
        callFrame = -1;
        bool acted = false;
        probe->onUpdate = [&](Probe& self) {
            callFrame = Time::frameCount();
            events.push_back("call");
            c.run(self, [&] {
                acted = true;
                events.push_back("act" + relative());
            });
        };
        // Stops after the frame that acted. An action that never comes leaves a list without "act"
        // after 8 frames, and the comparison fails.
        for (int i = 0; i < 8 && !acted; ++i) host.Step(0.02);
        // The last step runs on past the action, so marks after it are cut: Call(0) records call,
        // brain+0, act+1, brain+1, and the last one goes.
        for (size_t i = 0; i < events.size(); ++i)
            if (events[i].rfind("act", 0) == 0) events.resize(i + 1);
        EXPECT_EQ(events, c.expected) << c.name;
        Object::DestroyImmediate(probe->sceneObject().get());
    }
}

// The object is active again before the next frame, yet the action must stay dead: deactivation
// drops the routine and doesn't pause it.
TEST_F(BaseSceneObjectTest, DeactivatingTheObjectEndsItsPendingActions) {
    Probe* probe = MakeProbe();
    bool ran = false;
    EXPECT_TRUE(probe->Call(0, [&] { ran = true; }));
    probe->sceneObject()->SetActive(false);
    probe->sceneObject()->SetActive(true);
    host.StepFrames(3);
    EXPECT_FALSE(ran);
}

// Neither a null answer nor a destroyed component may be remembered: the rectangle and the
// animators are added after the getters were first asked, and the second animator must replace the
// destroyed first.
TEST_F(BaseSceneObjectTest, GettersFindTheSiblingsAndLookAgainForOnesMissingOrDestroyed) {
    auto object = SceneObject::Create("Plain");
    Probe* probe = object->AddComponent<Probe>();
    EXPECT_EQ(probe->ThisSceneObject(), object.get());
    EXPECT_EQ(probe->ThisTransform(), &object->transform());
    EXPECT_EQ(probe->ThisUiRect(), nullptr);  // an ordinary transform
    EXPECT_EQ(probe->ThisAnimator(), nullptr);
    EXPECT_EQ(probe->ChController(), nullptr);
    EXPECT_EQ(probe->ThisPhysicsBody(), nullptr);

    auto* rect = object->AddComponent<ui::RectTransform>();
    EXPECT_EQ(probe->ThisUiRect(), rect);
    auto* first = object->AddComponent<Animator>();
    EXPECT_EQ(probe->ThisAnimator(), first);
    Object::DestroyImmediate(first);
    auto* second = object->AddComponent<Animator>();
    EXPECT_EQ(probe->ThisAnimator(), second);
}

TEST_F(BaseSceneObjectTest, CreationSwitchesOffTheAnimatorsWarnings) {
    auto object = SceneObject::Create("Animated");
    // The animator has to be there first, since the probe switches the warnings off as it is
    // created.
    auto* animator = object->AddComponent<Animator>();
    object->AddComponent<Probe>();
    EXPECT_FALSE(animator->logWarnings());
}

TEST_F(BaseSceneObjectTest, MarksReachLiveInstancesInCreationOrderFromCreationToDestruction) {
    BaseSceneObject::Trigger(TriggerMark::FullHp);  // nobody listens yet: nothing happens

    Probe* first = MakeProbe("First");
    Probe* second = MakeProbe("Second");
    BaseSceneObject::Trigger(TriggerMark::DashUse);
    EXPECT_EQ(first->marks, std::vector<TriggerMark>{TriggerMark::DashUse});
    EXPECT_EQ(second->marks, std::vector<TriggerMark>{TriggerMark::DashUse});

    second->SetEnabled(false);  // a disabled instance stays subscribed
    // Keeps the destroyed probe's memory readable, so the test can see that no mark reached it
    // after destruction.
    Ref<Probe> keep(first);
    Object::DestroyImmediate(first->sceneObject().get());
    BaseSceneObject::Trigger(TriggerMark::EndBattle);
    EXPECT_EQ(keep->marks, std::vector<TriggerMark>{TriggerMark::DashUse});
    EXPECT_EQ(second->marks, (std::vector<TriggerMark>{TriggerMark::DashUse, TriggerMark::EndBattle}));

    Probe* third = MakeProbe("Third");
    BaseSceneObject::Trigger(TriggerMark::TinPickup);
    EXPECT_EQ(third->marks, std::vector<TriggerMark>{TriggerMark::TinPickup});
}

TEST_F(BaseSceneObjectTest, WaitingForInitializeLogsTheObjectAndWaitsForItToBePresent) {
    Probe* probe = MakeProbe();
    auto target = SceneObject::Create("Target");
    bool ran = false;
    probe->WaitingForInitialize(Ref<Object>(target), [&] { ran = true; });
    EXPECT_TRUE(ran);  // at the routine's first check, inside the call

    bool absentRan = false;
    // With nothing to wait for, the handle is set and the routine stays pending; five frames don't
    // release it.
    EXPECT_TRUE(probe->WaitingForInitialize(Ref<Object>(), [&] { absentRan = true; }));
    host.StepFrames(5);
    EXPECT_FALSE(absentRan);
    // One line per call, not per frame waited: an object is logged by name and type, an absent one
    // as null.
    EXPECT_EQ(host.log().Texts(LogType::Log),
              (std::vector<std::string>{Gray("Target (Platform.SceneObject)"), Gray("null")}));
}

}  // namespace
