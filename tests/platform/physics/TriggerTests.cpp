/*
 * Checks which trigger reports colliders produce while physics steps run: what is told to whom, in
 * which order, and when an overlap stays silent. Recorders attached through Watched append their
 * lines to one journal in the fixture, and Take empties it, so a comparison covers just what
 * happened since the previous Take. A test places colliders, runs steps and then compares the
 * whole list, which pins the order of the reports as well as their content.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "platform/physics/Rigidbody.h"
#include "tests/platform/physics/PhysicsFixture.h"
#include "tests/support/TriggerRecorder.h"

using namespace platform;
using namespace platform::testing;

namespace {

struct Triggers : PhysicsFixture {
    Journal journal;
    // Returns the collected lines and leaves the journal empty in one step. A test that skips this
    // after its setup would find the setup's Enter lines in its next comparison.
    Journal Take() { return std::exchange(journal, {}); }
    template <class C>
    C* Watched(C* collider) {
        // The recorders share the address of one journal, so lines of different objects stand in
        // the order of their calls. The word template is required because the type of collider
        // depends on C.
        collider->sceneObject()->template AddComponent<TriggerRecorder>(&journal);
        return collider;
    }
};

TEST_F(Triggers, EnterStayExitOverPhysicsSteps) {
    auto* zone = Watched(Box("zone", {0, 0, 0}, {2, 2, 2}, 0, true));
    auto* ball = Watched(Sphere("ball", {5, 0, 0}, 0.5f));
    (void)zone;
    // The zone reaches to x = 1 and the ball has radius 0.5, so they touch up to x = 1.5: 1.2 and
    // 1.45 overlap, 5 does not.
    const Vector3 path[] = {{5, 0, 0}, {1.2f, 0, 0}, {0, 0, 0}, {1.45f, 0, 0}, {5, 0, 0}, {5, 0, 0}};
    // The step that starts an overlap already brings Stay, after both Enters, while the step that
    // ends it brings Exit without Stay. The second stop at x = 5 shows that Exit is not repeated.
    const Journal expected[] = {
        {},
        {"zone.Enter(ball)", "ball.Enter(zone)", "zone.Stay(ball)", "ball.Stay(zone)"},
        {"zone.Stay(ball)", "ball.Stay(zone)"},
        {"zone.Stay(ball)", "ball.Stay(zone)"},
        {"zone.Exit(ball)", "ball.Exit(zone)"},
        {},
    };
    for (size_t i = 0; i < std::size(path); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        ball->transform().SetPosition(path[i]);
        PhysicsSteps(1);
        EXPECT_EQ(Take(), expected[i]);
    }
    // A frame that runs no physics step reports nothing, even while overlapping.
    ball->transform().SetPosition({0, 0, 0});
    // This frame is too short for a physics step. The next one brings the time of both to 0.02, a
    // step runs, and the overlap that has existed since the move is reported as new.
    host.Step(0.005);
    EXPECT_EQ(Take(), Journal{});
    host.Step(0.015);
    EXPECT_EQ(Take(), Journal({"zone.Enter(ball)", "ball.Enter(zone)", "zone.Stay(ball)", "ball.Stay(zone)"}));
}

TEST_F(Triggers, ExactShapesNotBoundingBoxes) {
    Watched(Box("zone", {0, 0, 0}, {2, 2, 2}, 0, true));
    // The centre is 0.55 from the corner at (1, 1, 1) on each axis, a distance of about 0.95, just
    // over the radius 0.9. The sphere's bounds start at 0.65 and so do reach into the box.
    auto* ball = Watched(Sphere("ball", {1.55f, 1.55f, 1.55f}, 0.9f));  // bounds overlap, shapes do not
    PhysicsSteps(2);
    EXPECT_EQ(Take(), Journal{});
    ball->transform().SetPosition({1.3f, 1.3f, 1.3f});  // 0.52 from the corner
    PhysicsSteps(1);
    EXPECT_EQ(Take(), Journal({"zone.Enter(ball)", "ball.Enter(zone)", "zone.Stay(ball)", "ball.Stay(zone)"}));
    // A rotated box: its corner now reaches where the unrotated one did not.
    auto* slab = Watched(Box("slab", {0, 10, 0}, {4, 1, 1}, 0, true));
    // Unrotated, the slab ends at z = 0.5 and the probe starts at z = 1.6. Turned by 90 degrees
    // about y, the slab's length of 4 lies along z and ends at z = 2, past the probe.
    auto* probe = Watched(Sphere("probe", {0, 10, 1.8f}, 0.2f));
    PhysicsSteps(1);
    // The ball still overlaps the zone, so this step wrote Stay lines that must not mix with those
    // of the next one.
    Take();
    slab->transform().SetEulerAngles({0, 90, 0});
    PhysicsSteps(1);
    // All Enters come before the first Stay, and within the Stays the older pair, zone and ball,
    // goes first.
    EXPECT_EQ(Take(), Journal({"slab.Enter(probe)", "probe.Enter(slab)", "zone.Stay(ball)", "ball.Stay(zone)",
                               "slab.Stay(probe)", "probe.Stay(slab)"}));
    (void)probe;
}

TEST_F(Triggers, PairsNeedATriggerAndLayersThatMeet) {
    LayerMask::SetLayersCollide(8, 9, false);
    // The boxes are offset by half a unit, so each trigger overlaps both solids and the two
    // triggers overlap each other. Only the layer matrix keeps a8 and b9 apart in the first step.
    Watched(Box("a8", {0, 0, 0}, {1, 1, 1}, 8, true));
    Watched(Box("b9", {0.5f, 0, 0}, {1, 1, 1}, 9, true));
    Watched(Box("solid1", {0, 0.5f, 0}, {1, 1, 1}, 0));
    Watched(Box("solid2", {0, -0.5f, 0}, {1, 1, 1}, 0));
    PhysicsSteps(1);
    // Triggers meet without bodies, also trigger with trigger; solids alone never report;
    // layers 8 and 9 do not meet.
    EXPECT_EQ(Take(), Journal({"a8.Enter(solid1)", "solid1.Enter(a8)", "a8.Enter(solid2)", "solid2.Enter(a8)",
                               "b9.Enter(solid1)", "solid1.Enter(b9)", "b9.Enter(solid2)", "solid2.Enter(b9)",
                               "a8.Stay(solid1)", "solid1.Stay(a8)", "a8.Stay(solid2)", "solid2.Stay(a8)",
                               "b9.Stay(solid1)", "solid1.Stay(b9)", "b9.Stay(solid2)", "solid2.Stay(b9)"}));
    // The matrix is read at every step.
    LayerMask::SetLayersCollide(8, 9, true);
    // Nothing moves here, yet the pairs of a8 with the solids on layer 0 end with Exit, because
    // layers that no longer meet count as an overlap that is over.
    LayerMask::SetLayersCollide(8, 0, false);
    PhysicsSteps(1);
    // One step reports in three passes over the pairs: Enter, then Stay, then Exit.
    EXPECT_EQ(Take(), Journal({"a8.Enter(b9)", "b9.Enter(a8)", "a8.Stay(b9)", "b9.Stay(a8)", "b9.Stay(solid1)",
                               "solid1.Stay(b9)", "b9.Stay(solid2)", "solid2.Stay(b9)", "a8.Exit(solid1)",
                               "solid1.Exit(a8)", "a8.Exit(solid2)", "solid2.Exit(a8)"}));
}

TEST_F(Triggers, AColliderThatStopsTakingPartEndsItsOverlapsSilently) {
    struct Case {
        const char* name;
        // resume has to undo exactly what stop did, since the test expects the same pair to start
        // afresh afterwards.
        std::function<void(Collider&)> stop, resume;
    };
    const Case cases[] = {
        {"disabled", [](Collider& c) { c.SetEnabled(false); }, [](Collider& c) { c.SetEnabled(true); }},
        {"object deactivated", [](Collider& c) { c.sceneObject()->SetActive(false); },
         [](Collider& c) { c.sceneObject()->SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* zone = Watched(Box("zone", {0, 0, 0}, {2, 2, 2}, 0, true));
        auto* ball = Watched(Sphere("ball", {0, 0, 0}, 0.5f));
        PhysicsSteps(1);
        Take();
        c.stop(*ball);
        // Two steps, so that an Exit arriving one step late would be caught too.
        PhysicsSteps(2);
        EXPECT_EQ(Take(), Journal{});
        c.resume(*ball);
        PhysicsSteps(1);
        EXPECT_EQ(Take(), Journal({"zone.Enter(ball)", "ball.Enter(zone)", "zone.Stay(ball)", "ball.Stay(zone)"}));
        // Destroying one side is as silent as disabling it. The ball is removed as well, so the
        // next case starts without leftovers that would overlap its own colliders.
        Object::DestroyImmediate(zone->sceneObject().get());
        PhysicsSteps(1);
        EXPECT_EQ(Take(), Journal{});
        Object::DestroyImmediate(ball->sceneObject().get());
    }
}

TEST_F(Triggers, ChangesInsideAReportTakeEffectAtOnce) {
    // The zone's handler switches the ball off on Enter: the ball's own Enter and both Stays of
    // that pair are skipped; the other ball's reports go on.
    Collider* first = nullptr;
    auto* zone = Box("zone", {0, 0, 0}, {4, 4, 4}, 0, true);
    // Built without Watched because this recorder also needs a handler. The handler captures first
    // by reference, as that collider is created only afterwards and the pointer is still null
    // here.
    zone->sceneObject()->AddComponent<TriggerRecorder>(&journal, [&](TriggerPhase phase, Collider& other) {
        if (phase == TriggerPhase::Enter && &other == first) other.SetEnabled(false);
    });
    first = Watched(Sphere("first", {1, 0, 0}, 0.5f));
    Watched(Sphere("second", {-1, 0, 0}, 0.5f));
    PhysicsSteps(1);
    EXPECT_EQ(Take(), Journal({"zone.Enter(first)", "zone.Enter(second)", "second.Enter(zone)", "zone.Stay(second)",
                               "second.Stay(zone)"}));
    // Toggling isTrigger off makes both solid: that overlap ends with Exit.
    zone->SetIsTrigger(false);
    PhysicsSteps(1);
    // Losing the trigger flag is reported, unlike being disabled. The first ball is still switched
    // off and had no overlap left to end.
    EXPECT_EQ(Take(), Journal({"zone.Exit(second)", "second.Exit(zone)"}));
}

TEST_F(Triggers, ListenersFollowBehavioursAndCanBeRemovedWhileReporting) {
    auto* zone = Box("zone", {0, 0, 0}, {2, 2, 2}, 0, true);
    Watched(Sphere("ball", {0, 0, 0}, 0.5f));
    auto* muted = zone->sceneObject()->AddComponent<TriggerRecorder>(&journal);
    // A disabled recorder receives no calls, so the expected lists hold no line that begins with
    // the zone's name.
    muted->SetEnabled(false);
    struct Thrower : Behaviour {
        // The exception must not reach the test or stop the round: it ends up in the log, and the
        // listeners and the ball still get their calls.
        void OnTriggerEnter(Collider&) override { throw std::runtime_error("handler failed"); }
    };
    zone->sceneObject()->AddComponent<Thrower>();
    // Declared before the first listener, which captures it by reference and so reads the id
    // assigned later.
    int second = 0;
    const int first = zone->AddTriggerListener(TriggerPhase::Stay, [&](Collider& other) {
        journal.push_back("listener1.Stay(" + other.objectName() + ")");
        // Removes a listener whose turn in this same round is still to come; listener2 must then
        // not be called at all.
        zone->RemoveTriggerListener(second);
    });
    second = zone->AddTriggerListener(TriggerPhase::Stay, [&](Collider&) { journal.push_back("listener2.Stay"); });
    zone->AddTriggerListener(TriggerPhase::Enter, [&](Collider& other) {
        journal.push_back("listener3.Enter(" + other.objectName() + ")");
    });
    PhysicsSteps(1);
    EXPECT_EQ(Take(),
              Journal({"listener3.Enter(ball)", "ball.Enter(zone)", "listener1.Stay(ball)", "ball.Stay(zone)"}));
    EXPECT_EQ(host.log().Texts(LogType::Exception), std::vector<std::string>{"handler failed"});
    zone->RemoveTriggerListener(first);
    PhysicsSteps(1);
    // Both Stay listeners are gone, and listener3 waits for an Enter that a continuing overlap
    // does not bring.
    EXPECT_EQ(Take(), Journal({"ball.Stay(zone)"}));
}

TEST_F(Triggers, ADestroyedColliderLetsGoOfItsListeners) {
    auto* zone = Box("zone", {0, 0, 0}, {2, 2, 2}, 0, true);
    // A listener that holds its own collider's object, as a component's subscription would.
    Ref<SceneObject> holder(zone->sceneObject());
    // Its use count shows whether the listener is alive: one for this variable, one for the copy
    // inside the closure.
    auto held = std::make_shared<int>(0);
    zone->AddTriggerListener(TriggerPhase::Stay, [holder, held](Collider&) { ++*held; });
    // After this the closure's own copy remains: the collider keeps the listener and the listener
    // keeps the collider's object. Destroying the object has to break that circle by dropping the
    // listener.
    holder = none;
    EXPECT_EQ(held.use_count(), 2);
    Object::DestroyImmediate(zone->sceneObject().get());
    EXPECT_EQ(held.use_count(), 1);
}

TEST_F(Triggers, CollidersOfOneBodyNeverMeetEachOther) {
    auto root = Object("root", {0, 0, 0});
    root->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* own = root->AddComponent<BoxCollider>();
    own->SetIsTrigger(true);
    auto child = Object("child", {0, 0, 0});
    // The child has no Rigidbody of its own; through this parent its sphere belongs to the root's
    // body.
    child->transform().SetParent(&root->transform());
    child->AddComponent<SphereCollider>();
    child->AddComponent<TriggerRecorder>(&journal);
    Watched(Sphere("visitor", {0, 0.6f, 0}, 0.2f));
    PhysicsSteps(1);
    // The recorder on the child would note a meeting with the root's trigger, but stays silent.
    // The visitor's lower edge is at y = 0.4, inside the root's box, which shows that this trigger
    // does report others.
    EXPECT_EQ(Take(), Journal({"visitor.Enter(root)", "visitor.Stay(root)"}));
}

}  // namespace
