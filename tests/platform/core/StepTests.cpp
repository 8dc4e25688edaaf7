// Which behaviours a step calls, and in which order: the engine walks, per step, only the behaviours
// whose type has that step's callback, so every way of telling a type's callbacks (and every way of
// making a behaviour) must still reach each callback it has; and a behaviour keeps its place in
// creation order however often it leaves and rejoins the walks.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "tests/support/Recorder.h"
#include "tests/support/TestHost.h"

using namespace platform;
using namespace platform::testing;

namespace {

// The plain behaviours below are made without arguments and so cannot be given a journal; they
// write through this pointer, which the fixture sets. A Recorder gets its journal directly.
Journal* g_journal = nullptr;

void Note(const char* entry) {
    if (g_journal) g_journal->push_back(entry);
}

struct UpdateOnly : Behaviour {
    void OnUpdate() override { Note("UpdateOnly.OnUpdate"); }
};

// Code outside the class may not name these overrides through the derived type, so a check that
// relied on naming them would miss them. Virtual dispatch through the base still reaches them.
class PrivateCallbacks : public Behaviour {
    void OnPhysicsStep() override { Note("PrivateCallbacks.OnPhysicsStep"); }
    void OnUpdate() override { Note("PrivateCallbacks.OnUpdate"); }
    void OnAfterUpdate() override { Note("PrivateCallbacks.OnAfterUpdate"); }
};

struct AfterUpdateBase : Behaviour {
    void OnAfterUpdate() override { Note("AfterUpdateBase.OnAfterUpdate"); }
};
// Declares no callback itself: the one it has must be found in the class between it and Behaviour.
struct InheritsAfterUpdate : AfterUpdateBase {};

// A library base that keeps the engine callback to itself and offers a step of its own.
struct SealedBase : Behaviour {
    // Being final, this is the only OnUpdate a subclass can have. The update walk must therefore
    // include the subclass although its own code overrides only Step.
    void OnUpdate() final { Step(); }

protected:
    virtual void Step() {}
};
struct StepsThroughSealedBase : SealedBase {
    void Step() override { Note("StepsThroughSealedBase.Step"); }
};

struct Registered : Behaviour {
    void OnUpdate() override { Note("Registered.OnUpdate"); }
};

// The mask has one bit per step: 0b010 is the update and 0b100 the after-update, which leaves
// 0b001 for the physics step. Checked at compile time, so a type wrongly classified stops the
// build.
static_assert(detail::StepCallbacks::Of<UpdateOnly>() == 0b010);
static_assert(detail::StepCallbacks::Of<PrivateCallbacks>() == 0b111);
static_assert(detail::StepCallbacks::Of<InheritsAfterUpdate>() == 0b100);
static_assert(detail::StepCallbacks::Of<StepsThroughSealedBase>() == 0b010);

// Gives each test its own engine and journal, and lets it compare the calls of a single frame.
struct Steps : ::testing::Test {
    Journal journal;  // outlives the host: behaviours write to it while the engine shuts down
    TestHost host;
    Steps() { g_journal = &journal; }
    // This body runs before the members are destroyed, so Note is already silent when the host
    // shuts down. Recorders hold the journal's address themselves and may still write to it then.
    ~Steps() override { g_journal = nullptr; }

    // Each recorder sits on an object of its own, so deactivating or destroying that object
    // affects just this one behaviour.
    Recorder* Add(const std::string& tag) { return SceneObject::Create(tag)->AddComponent<Recorder>(&journal, tag); }
    // Clearing first drops what was written since the last frame, such as the OnDisable of a setup
    // step, so the result holds only what this step caused.
    Journal Frame(double delta = TestHost::kFrame) {
        journal.clear();
        host.Step(delta);
        // Moves the entries out and leaves the journal empty but still in place, because recorders
        // keep its address.
        return std::exchange(journal, {});
    }
};

// However a behaviour is made, its type's callbacks must be known to the walks. A way of making
// one that skipped this would yield an empty journal rather than an error.
TEST_F(Steps, EveryWayOfMakingABehaviourReachesTheCallbacksItsTypeHas) {
    struct Case {
        const char* name;
        std::function<void(SceneObject&)> add;
        Journal expected;  // one frame of 0.02 s: one physics step, one update, one after-update
    };
    // A static initialiser runs once per process, so repeating the test does not register the same
    // name twice.
    static const bool registered = [] {
        RegisterType<Registered, Behaviour>("Tests.Registered");
        return true;
    }();
    (void)registered;
    const std::vector<Case> cases = {
        {"public override of one callback",
         [](SceneObject& o) { o.AddComponent<UpdateOnly>(); },
         {"UpdateOnly.OnUpdate"}},
        {"private overrides",
         [](SceneObject& o) { o.AddComponent<PrivateCallbacks>(); },
         {"PrivateCallbacks.OnPhysicsStep", "PrivateCallbacks.OnUpdate", "PrivateCallbacks.OnAfterUpdate"}},
        {"override in a base class",
         [](SceneObject& o) { o.AddComponent<InheritsAfterUpdate>(); },
         {"AfterUpdateBase.OnAfterUpdate"}},
        {"final callback of a base calling the subclass",
         [](SceneObject& o) { o.AddComponent<StepsThroughSealedBase>(); },
         {"StepsThroughSealedBase.Step"}},
        {"made elsewhere and attached", [](SceneObject& o) { o.Attach(new UpdateOnly()); }, {"UpdateOnly.OnUpdate"}},
        {"made by the registered type's factory",
         [](SceneObject& o) { o.AddComponent(*TypeRegistry::FindByName("Tests.Registered")); },
         {"Registered.OnUpdate"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto o = SceneObject::Create("o");
        k.add(*o);
        // A zero-length frame gets the behaviour started; its entries are thrown away, so the next
        // frame shows only the step callbacks.
        Frame(0.0);  // OnStart
        EXPECT_EQ(Frame(0.02), k.expected);
        // A behaviour left alive would also write into the next case's frame: UpdateOnly.OnUpdate
        // would turn up among the private overrides.
        Object::DestroyImmediate(o.get());
    }
}

TEST_F(Steps, BehavioursKeepTheirCreationOrderWhenTheyRejoin) {
    Recorder* a = Add("a");
    Add("b");
    Recorder* c = Add("c");
    // Starts the three, so the cases below deal with behaviours that rejoin and not with new ones.
    Frame();
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    const std::vector<Case> cases = {
        {"disabled and enabled again",
         [&] {
             // Both changes fall between two frames, so the behaviour must be neither listed twice
             // nor moved to the end.
             a->SetEnabled(false);
             a->SetEnabled(true);
         }},
        {"object deactivated and activated again",
         [&] {
             // They come back as c then a, the reverse of their creation, so a walk that appended
             // on joining would give b, c, a.
             a->sceneObject()->SetActive(false);
             c->sceneObject()->SetActive(false);
             c->sceneObject()->SetActive(true);
             a->sceneObject()->SetActive(true);
         }},
        {"disabled for a frame",
         [&] {
             // Here a whole frame passes without a, so its place has to be right even after a walk
             // has run without it.
             a->SetEnabled(false);
             Frame();
             a->SetEnabled(true);
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        k.act();
        Journal frame = Frame();
        // "Update" also occurs in OnAfterUpdate, so entries of both walks stay and the rest are
        // dropped.
        std::erase_if(frame, [](const std::string& e) { return e.find("Update") == std::string::npos; });
        EXPECT_EQ(frame, (Journal{"a.OnUpdate", "b.OnUpdate", "c.OnUpdate", "a.OnAfterUpdate", "b.OnAfterUpdate",
                                  "c.OnAfterUpdate"}));
    }
}

// In each case a callback changes the set of behaviours while it is being walked. The position of
// OnDisable, OnEnable or OnDestroy in the journal shows that the change acts at once, inside the
// caller's update.
TEST_F(Steps, ChangesDuringAStepTakeEffectAsTheRulesSay) {
    struct Case {
        const char* name;
        std::function<void(Recorder& a, Recorder& b, Recorder& c)> act;  // set up before the frame
        Journal expected;
    };
    const std::vector<Case> cases = {
        {"a behaviour disabled by an earlier one is not called in that step",
         [](Recorder& a, Recorder& b, Recorder&) { a.onUpdate = [&b] { b.SetEnabled(false); }; },
         {"a.OnUpdate", "b.OnDisable", "c.OnUpdate", "a.OnAfterUpdate", "c.OnAfterUpdate"}},
        {"a started behaviour enabled again during a step joins from the next step",
         [](Recorder& a, Recorder& b, Recorder&) {
             // b has already started in the frame before, so enabling it again brings OnEnable but
             // no second OnStart.
             b.SetEnabled(false);
             // By then the update walk is under way, so b misses this OnUpdate and is first called
             // in the after-update of the same frame.
             a.onUpdate = [&b] { b.SetEnabled(true); };
         },
         {"a.OnUpdate", "b.OnEnable", "c.OnUpdate", "a.OnAfterUpdate", "b.OnAfterUpdate", "c.OnAfterUpdate"}},
        {"a behaviour destroyed by an earlier one is not called",
         [](Recorder& a, Recorder& b, Recorder&) { a.onUpdate = [&b] { Object::DestroyImmediate(&b); }; },
         {"a.OnUpdate", "b.OnDisable", "b.OnDestroy", "c.OnUpdate", "a.OnAfterUpdate", "c.OnAfterUpdate"}},
        {"a behaviour that destroys its own object in its callback ends the call safely",
         [](Recorder&, Recorder& b, Recorder&) {
             // The function being run is a member of b, so b has to stay in memory until the call
             // returns, even though OnDestroy has already been journaled.
             b.onUpdate = [&b] {
                 Object::DestroyImmediate(b.sceneObject().get());
                 b.tag += "!";  // its fields stay usable until the walk lets it go
             };
         },
         {"a.OnUpdate", "b.OnUpdate", "b.OnDisable", "b.OnDestroy", "c.OnUpdate", "a.OnAfterUpdate",
          "c.OnAfterUpdate"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Only the objects are held here: nothing outside the engine keeps a destroyed behaviour alive.
        const Ref<SceneObject> objects[] = {SceneObject::Create("a"), SceneObject::Create("b"),
                                            SceneObject::Create("c")};
        Recorder* a = objects[0]->AddComponent<Recorder>(&journal, "a");
        Recorder* b = objects[1]->AddComponent<Recorder>(&journal, "b");
        Recorder* c = objects[2]->AddComponent<Recorder>(&journal, "c");
        // Starts all three before the hooks are set, so no OnStart appears in the compared frame.
        Frame();
        k.act(*a, *b, *c);
        EXPECT_EQ(Frame(), k.expected);
        // The last case has already destroyed b's object, hence the test before each destruction.
        for (const auto& o : objects)
            if (o) Object::DestroyImmediate(o.get());
    }
}

TEST_F(Steps, ABehaviourEnabledInAPhysicsStepStartsBeforeItsFirstStep) {
    Recorder* a = Add("a");
    a->recordPhysics = true;
    Recorder* late = nullptr;
    Frame();
    a->onPhysics = [&] {
        a->onPhysics = nullptr;
        late = Add("late");
        // Makes a physics call on the newcomer visible, so that its absence from the expected
        // journal means something.
        late->recordPhysics = true;
    };
    // Two physics steps in this frame: the new behaviour has not started before the second.
    EXPECT_EQ(Frame(0.04),
              (Journal{"a.OnPhysicsStep", "late.OnCreate", "late.OnEnable", "a.OnPhysicsStep", "late.OnStart",
                       "a.OnUpdate", "late.OnUpdate", "a.OnAfterUpdate", "late.OnAfterUpdate"}));
}

TEST_F(Steps, OrderAndMembershipSurviveManyDestructions) {
    std::vector<Recorder*> all;
    for (int i = 0; i < 200; ++i) all.push_back(Add("r" + std::to_string(i)));
    Frame();
    std::vector<Recorder*> kept;
    for (int i = 0; i < 200; ++i) {
        // Keeps r2, r7, r12 and so on, 40 of 200, so the destroyed entries lie in runs between the
        // survivors.
        if (i % 5 == 2) {
            kept.push_back(all[static_cast<size_t>(i)]);
        } else {
            Object::DestroyImmediate(all[static_cast<size_t>(i)]->sceneObject().get());
        }
    }
    Frame();  // the walks drop the destroyed behaviours' entries at the end of this frame
    // kept[3] is r17, which stays disabled and must be missing from the result.
    kept[3]->SetEnabled(false);
    // kept[10] is r52, which leaves and rejoins and must still be called between r47 and r57.
    kept[10]->SetEnabled(false);
    kept[10]->SetEnabled(true);
    Add("new");
    Frame();  // starts "new"
    Journal expected;
    // 39 survivors in creation order, followed by "new", which was created last.
    for (Recorder* r : kept)
        if (r != kept[3]) expected.push_back(r->tag + ".OnUpdate");
    expected.push_back("new.OnUpdate");
    Journal updates = Frame();
    // With the dot included, the pattern does not match ".OnAfterUpdate", so only the update walk
    // is compared.
    std::erase_if(updates, [](const std::string& e) { return e.find(".OnUpdate") == std::string::npos; });
    EXPECT_EQ(updates, expected);
}

}  // namespace
