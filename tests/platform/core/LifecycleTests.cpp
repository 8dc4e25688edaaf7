/*
 * Fixes the exact order in which behaviours are created, enabled, started, updated, disabled and
 * destroyed. Recorder behaviours write each callback, prefixed with their tag, to the fixture's
 * journal; a test acts on objects or steps the host and then compares the journal with a full
 * expected list. Taking the journal also empties it, so a test takes it once to discard setup
 * noise and again to read the result. Later tests cover scene loading, engine shutdown, lookups
 * and the engine's lifecycle listeners.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "tests/platform/core/Recorder.h"
#include "tests/support/TestHost.h"

using namespace platform;
using namespace platform::testing;

namespace {

struct Fixture : ::testing::Test {
    Journal journal;  // outlives the host: behaviours write to it while the engine shuts down
    TestHost host;

    // Returns the raw pointer so a test can install onUpdate or toggle the behaviour. On an active
    // object OnCreate and OnEnable are already in the journal when this returns.
    Recorder* Add(const Ref<SceneObject>& o, const std::string& tag) {
        return o->AddComponent<Recorder>(&journal, tag);
    }
    Ref<SceneObject> Child(const Ref<SceneObject>& parent, const std::string& name) {
        auto child = SceneObject::Create(name);
        child->transform().SetParent(&parent->transform(), false);
        return child;
    }
    // Hands over the entries and leaves the journal empty in one step, so consecutive calls never
    // see the same callback twice.
    Journal Take() { return std::exchange(journal, {}); }
};

using Lifecycle = Fixture;

// Each case runs setup, throws away what it recorded, runs act and compares only what act caused.
// The steps reach p and c without capturing them because both are static; family is a local, so
// the cases that reuse it capture a copy.
TEST_F(Lifecycle, CallbackOrderForEachOperation) {
    struct Case {
        const char* name;
        std::function<void(Fixture&)> setup;
        std::function<void(Fixture&)> act;
        Journal expected;
    };
    // p is a parent with behaviour "p", c its child with "c".
    static Ref<SceneObject> p, c;
    // Everything is active here, so both behaviours have been created and enabled before the act,
    // and cases built on this expect neither callback for that first activation.
    auto family = [](Fixture& f) {
        p = SceneObject::Create("p");
        c = f.Child(p, "c");
        f.Add(p, "p");
        f.Add(c, "c");
    };
    std::vector<Case> cases = {
        {"add to active object runs create and enable inside the add",
         [](Fixture&) { p = SceneObject::Create("p"); },
         [](Fixture& f) { f.Add(p, "p"); },
         {"p.OnCreate", "p.OnEnable"}},
        {"add to inactive object waits",
         [](Fixture&) {
             p = SceneObject::Create("p");
             p->SetActive(false);
         },
         [](Fixture& f) { f.Add(p, "p"); },
         {}},
        {"activation creates the whole subtree before enabling any",
         [](Fixture& f) {
             // Two behaviours on the parent and one on the child tell the possible orders apart: a
             // walk that finished one object at a time would put p.OnEnable before c.OnCreate.
             p = SceneObject::Create("p");
             p->SetActive(false);
             c = f.Child(p, "c");
             f.Add(p, "p");
             f.Add(p, "p2");
             f.Add(c, "c");
         },
         [](Fixture&) { p->SetActive(true); },
         {"p.OnCreate", "p2.OnCreate", "c.OnCreate", "p.OnEnable", "p2.OnEnable", "c.OnEnable"}},
        {"deactivation disables the subtree at once",
         family,
         [](Fixture&) { p->SetActive(false); },
         {"p.OnDisable", "c.OnDisable"}},
        {"re-activation enables without creating again",
         [=](Fixture& f) {
             // The parent is switched off after its behaviours were created, so the act can show
             // that a second activation brings OnEnable without OnCreate.
             family(f);
             p->SetActive(false);
         },
         [](Fixture&) { p->SetActive(true); },
         {"p.OnEnable", "c.OnEnable"}},
        {"deactivating a child of an inactive parent calls nothing",
         [=](Fixture& f) {
             // The child lost its active state together with the parent and has had its OnDisable;
             // changing its own flag now alters nothing it can observe.
             family(f);
             p->SetActive(false);
         },
         [](Fixture&) { c->SetActive(false); },
         {}},
        {"immediate destruction: disable, then destroy, children first",
         family,
         [](Fixture&) { Object::DestroyImmediate(p.get()); },
         {"c.OnDisable", "p.OnDisable", "c.OnDestroy", "p.OnDestroy"}},
        {"deferred destruction waits for the after-update step",
         family,
         [](Fixture& f) {
             // The marker lands ahead of every callback, which proves that Destroy itself calls
             // nothing. The doomed objects still get a full frame of start, update and
             // after-update before they are torn down.
             Object::Destroy(p.get());
             f.journal.push_back("queued");
             f.host.Step();
         },
         {"queued", "p.OnStart", "c.OnStart", "p.OnUpdate", "c.OnUpdate", "p.OnAfterUpdate", "c.OnAfterUpdate",
          "c.OnDisable", "p.OnDisable", "c.OnDestroy", "p.OnDestroy"}},
        {"an object that was never active gets no destroy callbacks",
         [](Fixture& f) {
             // Inactive from before the behaviour is added, so OnCreate never ran, and destruction
             // has nothing to pair it with.
             p = SceneObject::Create("p");
             p->SetActive(false);
             f.Add(p, "p");
         },
         [](Fixture&) { Object::DestroyImmediate(p.get()); },
         {}},
        {"disabling a behaviour calls only its own OnDisable",
         family,
         [](Fixture&) { p->GetComponent<Recorder>()->SetEnabled(false); },
         {"p.OnDisable"}},
        {"a disabled behaviour is created on activation but not enabled",
         [](Fixture& f) {
             p = SceneObject::Create("p");
             p->SetActive(false);
             // Disabled while the object is still inactive, so the later activation is the first
             // event the behaviour sees: it is created, and OnEnable is withheld.
             f.Add(p, "p")->SetEnabled(false);
         },
         [](Fixture&) { p->SetActive(true); },
         {"p.OnCreate"}},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.name);
        k.setup(*this);
        Take();
        k.act(*this);
        EXPECT_EQ(Take(), k.expected);
        // Some cases have already destroyed p, and such a Ref tests false. Clearing both static
        // refs keeps objects of one case from leaking into the next, and the last Take discards
        // the callbacks of this cleanup.
        if (p) Object::DestroyImmediate(p.get());
        p = none;
        c = none;
        Take();
    }
}

TEST_F(Lifecycle, StartRunsOnceBeforeFirstUpdate) {
    auto o = SceneObject::Create("o");
    Add(o, "a");
    Take();
    host.Step();
    host.Step();
    // The second frame repeats update and after-update without another OnStart.
    EXPECT_EQ(Take(), (Journal{"a.OnStart", "a.OnUpdate", "a.OnAfterUpdate", "a.OnUpdate", "a.OnAfterUpdate"}));
}

TEST_F(Lifecycle, ObjectCreatedDuringUpdateStartsBeforeThatFramesAfterUpdate) {
    auto spawner = SceneObject::Create("spawner");
    Ref<SceneObject> spawned;
    auto* r = Add(spawner, "s");
    host.Step();
    r->onUpdate = [&] {
        r->onUpdate = nullptr;
        spawned = SceneObject::Create("n");
        Add(spawned, "n");
    };
    // The first step used up the spawner's own OnStart, so the journal now covers only the frame
    // in which the spawn happens.
    Take();
    host.Step();
    // The new object is created and enabled inside the spawner's update, gets OnStart later in the
    // same frame and joins at after-update; its first OnUpdate has to wait for the next frame.
    EXPECT_EQ(Take(),
              (Journal{"s.OnUpdate", "n.OnCreate", "n.OnEnable", "n.OnStart", "s.OnAfterUpdate", "n.OnAfterUpdate"}));
}

TEST_F(Lifecycle, BehaviourEnabledDuringAStepJoinsTheNextStep) {
    auto o = SceneObject::Create("o");
    auto* first = Add(o, "a");
    auto* second = Add(o, "b");
    // The second behaviour is disabled before any step, so it has been created but not started.
    // That is why its OnStart is still due when the first one enables it.
    second->SetEnabled(false);
    host.Step();
    first->onUpdate = [&] {
        first->onUpdate = nullptr;
        second->SetEnabled(true);
    };
    Take();
    host.Step();
    // b is enabled during a's update: it starts before after-update and joins from after-update on.
    EXPECT_EQ(Take(), (Journal{"a.OnUpdate", "b.OnEnable", "b.OnStart", "a.OnAfterUpdate", "b.OnAfterUpdate"}));
}

TEST_F(Lifecycle, ExceptionInOneCallbackDoesNotStopTheOthers) {
    auto o = SceneObject::Create("o");
    auto* a = Add(o, "a");
    Add(o, "b");
    // The throwing behaviour was added first and updates first, so finding b.OnUpdate in the
    // journal shows that the loop went on after the exception. The exception's text reaches the
    // log.
    a->onUpdate = [] { throw std::runtime_error("boom in update"); };
    host.Step();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "b.OnUpdate"), journal.end());
    EXPECT_EQ(host.log().Texts(LogType::Exception), std::vector<std::string>{"boom in update"});
}

TEST_F(Lifecycle, PersistentObjectsSurviveASingleLoad) {
    SceneManager::RegisterScene("LifecycleNext", [] { SceneObject::Create("fresh"); });
    auto kept = SceneObject::Create("kept");
    auto child = Child(kept, "keptChild");
    auto lost = SceneObject::Create("lost");
    Add(lost, "lost");
    // Only the parent is marked. The child is expected to survive through its place in the
    // hierarchy.
    kept->SetPersistent(true);
    Take();
    ASSERT_TRUE(SceneManager::LoadScene("LifecycleNext"));
    EXPECT_TRUE(kept);
    EXPECT_TRUE(child);
    EXPECT_TRUE(lost == none);
    // Read without a step in between: LoadScene tears down the old objects before it returns, and
    // the kept ones are left alone.
    EXPECT_EQ(Take(), (Journal{"lost.OnDisable", "lost.OnDestroy"}));
    EXPECT_TRUE(SceneObject::Find("fresh"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "LifecycleNext");
}

TEST_F(Lifecycle, AsyncLoadCompletesOnALaterFrame) {
    SceneManager::RegisterScene("LifecycleAsync", [] { SceneObject::Create("made"); });
    auto op = SceneManager::LoadSceneAsync("LifecycleAsync");
    // Requesting the load builds nothing yet. The scene's builder runs during the following step,
    // which also completes the operation.
    EXPECT_FALSE(op->isDone());
    EXPECT_FALSE(SceneObject::Find("made"));
    host.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->succeeded());
    EXPECT_TRUE(SceneObject::Find("made"));
}

TEST_F(Lifecycle, UnknownSceneLogsAndKeepsTheCurrentOne) {
    auto o = SceneObject::Create("stays");
    // A failed load returns false and leaves existing objects in place, so the name is checked
    // before anything is torn down.
    EXPECT_FALSE(SceneManager::LoadScene("NoSuchScene"));
    EXPECT_TRUE(o);
    EXPECT_EQ(host.log().Texts(LogType::Error),
              std::vector<std::string>{"Scene 'NoSuchScene' couldn't be loaded: there is no scene of that name."});
}

TEST_F(Lifecycle, QuitReachesEveryBehaviourDisablesThemAllThenDestroysInReverseCreationOrder) {
    auto a = SceneObject::Create("a");
    auto b = SceneObject::Create("b");
    Add(a, "a");
    Add(b, "b");
    Take();
    // Shutdown makes three full passes: quit in creation order, then disable and destroy, both in
    // reverse. No object is destroyed while another is still enabled, so an OnDisable can still
    // use the others.
    host.engine().Shutdown();
    EXPECT_EQ(Take(), (Journal{"a.OnApplicationQuit", "b.OnApplicationQuit", "b.OnDisable", "a.OnDisable",
                               "b.OnDestroy", "a.OnDestroy"}));
}

TEST_F(Lifecycle, QuitDisablesTheRootOfAChildMadeAfterItBeforeTheChildIsDestroyed) {
    auto root = SceneObject::Create("root");
    auto child = SceneObject::Create("child");
    // The root is older than its child, so reverse creation order reaches the child first. The
    // expected list makes sure the root's OnDisable still comes before the child's OnDestroy.
    child->transform().SetParent(&root->transform());
    Add(root, "root");
    Add(child, "child");
    Take();
    host.engine().Shutdown();
    EXPECT_EQ(Take(), (Journal{"root.OnApplicationQuit", "child.OnApplicationQuit", "child.OnDisable", "root.OnDisable",
                               "child.OnDestroy", "root.OnDestroy"}));
}

TEST_F(Lifecycle, FindObjectOfTypeSeesActiveObjectsIncludingPendingDestruction) {
    auto hidden = SceneObject::Create("hidden");
    Add(hidden, "h");
    hidden->SetActive(false);
    EXPECT_EQ(SceneObject::FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(SceneObject::FindObjectOfType<Recorder>(true), nullptr);
    auto shown = SceneObject::Create("shown");
    auto* r = Add(shown, "s");
    // Destroy only queues the object, so the lookup still returns it until the step carries out
    // the removal. After that only the hidden recorder is left, and the default search skips it.
    Object::Destroy(shown.get());
    EXPECT_EQ(SceneObject::FindObjectOfType<Recorder>(), r);
    host.Step();
    EXPECT_EQ(SceneObject::FindObjectOfType<Recorder>(), nullptr);
}

TEST_F(Lifecycle, ComponentLookupsInChildrenAndParents) {
    auto root = SceneObject::Create("root");
    auto mid = Child(root, "mid");
    auto leaf = Child(mid, "leaf");
    auto* leafRecorder = Add(leaf, "leaf");
    auto* rootRecorder = Add(root, "root");
    // Makes leaf inactive as well, through its parent. From here a search below mid finds nothing
    // unless inactive objects are asked for, while the search from root succeeds at root itself.
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), rootRecorder);
    EXPECT_EQ(mid->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(mid->GetComponentInChildren<Recorder>(true), leafRecorder);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
    EXPECT_EQ(leaf->GetComponentInParent<Recorder>(true), leafRecorder);
    // Removes just the component. The parent search starts at leaf itself, so with its own
    // recorder gone it climbs past mid, which has none, to the one on root.
    Object::DestroyImmediate(leafRecorder);
    EXPECT_EQ(leaf->GetComponentInParent<Recorder>(true), rootRecorder);
}

}  // namespace

namespace {

TEST_F(Lifecycle, ListenersHearDisablesAndDestructions) {
    std::vector<std::string> heard;
    host.engine().AddBehaviourDisabledListener([&](Behaviour& b) { heard.push_back("disabled " + b.objectName()); });
    int id = host.engine().AddObjectDestroyedListener([&](Object& o) {
        heard.push_back(std::string("destroyed ") + (dynamic_cast<SceneObject*>(&o) ? "object" : "component"));
    });
    auto o = SceneObject::Create("o");
    Add(o, "r");
    Object::DestroyImmediate(o.get());
    // The disable is reported before any destruction, and the object comes last, after its
    // components. One Recorder was added but two components are reported, so the object has
    // another component of its own.
    EXPECT_EQ(heard, (std::vector<std::string>{"disabled o", "destroyed component", "destroyed component",
                                               "destroyed object"}));
    host.engine().RemoveLifecycleListener(id);
}

}  // namespace
