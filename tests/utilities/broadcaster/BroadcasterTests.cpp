/*
 * Checks event dispatch by code, both to global listeners and to listeners tied to one scene
 * object, together with the parameter pack handed to them. Two listeners on one object record what
 * they receive, and the tests compare those records and the exact error lines in the host's log.
 * The broadcaster is a single shared instance, so the fixture empties it after each test. Without
 * that, listeners of one test would still be registered in the next.
 */
#include <gtest/gtest.h>

#include "platform/core/TypeRegistry.h"
#include "tests/support/TestHost.h"
#include "utilities/broadcaster/Broadcaster.h"

using namespace platform;
using platform::testing::TestHost;

namespace {

struct Listener : Behaviour {
    std::vector<int> got;
    // Reading through Next moves the cursor of the pack it was given, which lets the tests see
    // whether listeners share one cursor.
    void OnEvent(EventParams p) { got.push_back(p.Next<int>()); }
    void Other(EventParams) { got.push_back(-1); }
};

struct BroadcasterTest : ::testing::Test {
    TestHost host;
    // A reference to the shared instance, not an object owned by the fixture.
    Broadcaster& b = Broadcaster::Instance();
    Ref<SceneObject> object = SceneObject::Create("Receiver");
    Ref<Listener> first = object->AddComponent<Listener>();
    Ref<Listener> second = object->AddComponent<Listener>();
    // Builds a new EventListener on each call, so removal in these tests depends on equal target
    // and method rather than on the same object being passed back.
    EventListener OnEvent(const Ref<Listener>& l) { return EventListener(l, &Listener::OnEvent, "OnEvent"); }
    BroadcasterTest() {
        // The static initialiser runs once for the process, although the fixture is constructed
        // for each test. The registered name is what the listener printout shows. Fields are
        // initialised before this body, so both listeners already exist at this point.
        static bool once = [] {
            RegisterType<Listener, Behaviour>("Tests.Listener");
            return true;
        }();
        (void)once;
    }
    ~BroadcasterTest() override { b.ClearAndRemoveAllListeners(); }
    std::vector<std::string> Errors() { return host.log().Texts(LogType::Error); }
    std::string Tagged(const std::string& text) { return "<color=#adadad>" + text + "</color>"; }
};

// The same listener may be registered twice and then runs twice per event. Both runs of first read
// 7 rather than 7 and then 8, so each call starts with a fresh cursor.
TEST_F(BroadcasterTest, ListenersRunInOrderWithTheirOwnCursor) {
    b.AddListener(1, OnEvent(first));
    b.AddListener(1, OnEvent(first));
    b.AddListener(1, OnEvent(second));
    b.Invoke(1, EventParams(7, 8));
    EXPECT_EQ(first->got, (std::vector<int>{7, 7}));
    EXPECT_EQ(second->got, (std::vector<int>{7}));
    // Removes one of the two equal registrations, which is why the next event adds a single 9 to
    // first.
    b.RemoveListener(1, OnEvent(first));
    b.Invoke(1, EventParams(9));
    EXPECT_EQ(first->got, (std::vector<int>{7, 7, 9}));
    b.Invoke(2, EventParams::Empty());  // no listeners: nothing, no line
    EXPECT_TRUE(host.log().Entries().empty());
}

// A listener added during dispatch waits for the next event. The first Invoke adds first but does
// not reach it. The second delivers 2 to it once, although Add registers it again during that same
// dispatch.
TEST_F(BroadcasterTest, DispatchUsesTheListAsItStoodAtTheStart) {
    struct Adder : Behaviour {
        Ref<Listener> other;
        void Add(EventParams) {
            Broadcaster::Instance().AddListener(5, EventListener(other, &Listener::OnEvent, "OnEvent"));
        }
    };
    Ref<Adder> adder = object->AddComponent<Adder>();
    adder->other = first;
    b.AddListener(5, EventListener(adder, &Adder::Add, "Add"));
    b.Invoke(5, EventParams(1));
    EXPECT_TRUE(first->got.empty());
    b.Invoke(5, EventParams(2));
    EXPECT_EQ(first->got, (std::vector<int>{2}));
}

TEST_F(BroadcasterTest, PerObjectReceiversAndTheirErrors) {
    auto stranger = SceneObject::Create("Stranger");
    // The flag decides whether a missing receiver is reported: this call writes a line, and the
    // same call with false below writes none.
    b.Invoke(stranger.get(), 3, true, EventParams::Empty());
    b.Invoke(stranger.get(), 3, false, EventParams::Empty());
    b.AddListener(object.get(), 4, OnEvent(first));
    // The object is known now but has nothing for code 3, which gives a different message from an
    // object that is not registered at all.
    b.Invoke(object.get(), 3, true, EventParams::Empty());
    // A component stands for its scene object: passing second reaches first, which was registered
    // on the object they share.
    b.Invoke(static_cast<Component*>(second.get()), 4, true, EventParams(11));
    EXPECT_EQ(first->got, (std::vector<int>{11}));
    // Removing the last listener also drops the object's entry, so the next Invoke reports the
    // object as unregistered instead of reporting a missing code.
    b.RemoveListener(object.get(), 4, OnEvent(first));
    b.Invoke(object.get(), 4, true, EventParams::Empty());
    b.AddListener(nullptr, 1, OnEvent(first));
    // A bare nullptr would not say which overload is meant, so the casts choose the scene object
    // form and then the component form.
    b.Invoke(static_cast<SceneObject*>(nullptr), 1, true, EventParams::Empty());
    b.Invoke(static_cast<Component*>(nullptr), 1, true, EventParams::Empty());
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "Target game object Stranger doesn't registered",
                            "Unable to find any event with code 3 that is registered for game object Receiver",
                            "Target game object Receiver doesn't registered",
                            Tagged("Trying to add listener, but target game object in null"),
                            Tagged("Target game object is null"),
                            Tagged("Target component is null"),
                        }));
}

// A destroyed scene object or component reads as none: each per-object operation writes its line
// for a missing target and does nothing else.
TEST_F(BroadcasterTest, ADestroyedObjectIsAMissingTarget) {
    auto gone = SceneObject::Create("Gone");
    Ref<Listener> listener = gone->AddComponent<Listener>();
    // Registered while the object is still alive, so the later silence of first comes from the
    // destroyed target and not from an empty list.
    b.AddListener(gone.get(), 4, OnEvent(first));
    Object::DestroyImmediate(gone.get());
    b.AddListener(gone.get(), 4, OnEvent(first));
    b.Invoke(gone.get(), 4, true, EventParams(1));
    // The component went with its object, so it is reported as a missing component rather than a
    // missing object.
    b.Invoke(static_cast<Component*>(listener.get()), 4, true, EventParams(2));
    b.RemoveListener(gone.get(), 4, OnEvent(first));
    EXPECT_TRUE(first->got.empty());
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            Tagged("Trying to add listener, but target game object in null"),
                            Tagged("Target game object is null"),
                            Tagged("Target component is null"),
                            Tagged("Trying to remove listener, but target game object in null"),
                        }));
}

TEST_F(BroadcasterTest, PrintListenersAndDestroyedTargets) {
    b.AddListener(6, OnEvent(first));
    b.AddListener(object.get(), 6, OnEvent(second));  // per-object listeners are not printed
    // The printout goes to the error log, one line per global listener, made of the registered
    // type name and the method name given to the EventListener.
    b.PrintListenersFor(6);
    b.RemoveListener(6, OnEvent(first));
    b.PrintListenersFor(6);
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{Tagged("Tests.Listener.OnEvent"), "No listeners for event with code 6"}));

    auto other = SceneObject::Create("Gone");
    Ref<Listener> gone = other->AddComponent<Listener>();
    b.AddListener(8, OnEvent(gone));
    b.AddListener(8, OnEvent(first));
    // Destroying the owner leaves its registration in place. Dispatch passes over the dead target
    // and still runs the listener after it.
    Object::DestroyImmediate(other.get());
    b.Invoke(8, EventParams(3));
    EXPECT_TRUE(gone->got.empty());
    EXPECT_EQ(first->got, (std::vector<int>{3}));
}

TEST_F(BroadcasterTest, EventParamsReads) {
    EventParams p(1, std::string("two"));
    // An index out of range gives the type's default value and writes a line. Compare the wrong
    // type below, which gives the default without a line.
    EXPECT_EQ(p.ElementAt<int>(5), 0);
    EXPECT_EQ(p.ElementAt<std::string>(0), "");  // wrong type: default, no line
    EXPECT_EQ(p.FirstOf<std::string>(), "two");
    EXPECT_EQ(p.FirstOf<double>(), 0.0);
    EventParams cursor(7);
    EXPECT_EQ(cursor.Next<int>(), 7);
    EXPECT_EQ(cursor.Next<int>(), 0);  // past the end: line, default, cursor still moves
    // Text given as a literal, a character pointer or a view is kept as a string of its own.
    char buffer[] = "buffer";
    // The buffer is passed both as a pointer and as an array, and is changed afterwards. Both
    // elements still read "buffer", so the text was copied when the pack was built.
    EventParams text("literal", static_cast<const char*>(buffer), std::string_view("view"), buffer);
    buffer[0] = 'X';
    EXPECT_EQ(text.ElementAt<std::string>(0), "literal");
    EXPECT_EQ(text.ElementAt<std::string>(1), "buffer");
    EXPECT_EQ(text.ElementAt<std::string>(2), "view");
    EXPECT_EQ(text.ElementAt<std::string>(3), "buffer");
    EXPECT_EQ(text.FirstOf<std::string>(), "literal");
    EventParams none;
    EXPECT_EQ(none.ElementAt<int>(0), 0);
    // The index operator is the strict form: it throws and writes no line, as the three expected
    // messages below show.
    EXPECT_THROW(none[0], std::out_of_range);
    EXPECT_THROW(p[2], std::out_of_range);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Index is 5 but args count is 2", "Index is 1 but args count is 1",
                                                  "Index is 0 but args count is 0"}));
}

}  // namespace
