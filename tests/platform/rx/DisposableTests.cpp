/*
 * Checks when a subscription ends: by hand, through a group, or together with a scene object. The
 * fixture hands out subscriptions whose dispose action raises a counter, so an action that ran
 * twice, or not at all, shows up as a wrong number. The last test skips the fixture because it
 * needs to run with no engine present.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/core/SceneObject.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Subject.h"
#include "tests/platform/rx/RxTestSupport.h"

using namespace platform;
using namespace platform::rx;
using namespace platform::rx::testing;

namespace {

struct DisposableTest : RxTest {
    int disposed = 0;
    // The action captures the fixture, so these subscriptions must not be disposed after the test
    // object is gone.
    Subscription Counted() {
        return Subscription::Create([this] { ++disposed; });
    }
};

TEST_F(DisposableTest, DisposingIsIdempotent) {
    Subscription s = Counted();
    // Copies share one state: whichever is disposed first runs the action, and the other then
    // reports disposed too.
    Subscription copy = s;
    EXPECT_FALSE(s.isDisposed());
    s.Dispose();
    copy.Dispose();
    EXPECT_TRUE(copy.isDisposed());
    EXPECT_EQ(disposed, 1);
    // A default-constructed subscription counts as already ended, and disposing it is allowed.
    EXPECT_TRUE(Subscription().isDisposed());
    Subscription().Dispose();
}

TEST_F(DisposableTest, DroppingEveryHandleDoesNotDispose) {
    Subject<int> subject;
    // The returned handle is dropped at once, yet the value still arrives, so a handle does not
    // own its subscription.
    Record<int>(subject, journal);
    subject.OnNext(1);
    EXPECT_EQ(Take(), (Journal{"1"}));
}

TEST_F(DisposableTest, ClearDisposesAndTheGroupStaysUsable) {
    CompositeDisposable group;
    Subscription a = Counted().AddTo(group);
    Counted().AddTo(group);
    EXPECT_EQ(group.count(), 2u);
    group.Clear();
    EXPECT_EQ(disposed, 2);
    EXPECT_TRUE(a.isDisposed());
    Subscription later = Counted().AddTo(group);
    EXPECT_FALSE(later.isDisposed());
    EXPECT_FALSE(group.isDisposed());
    // Only the later one is counted, because Clear emptied the group without ending it.
    EXPECT_EQ(group.count(), 1u);
}

TEST_F(DisposableTest, DisposeAlsoDisposesWhatIsAddedLater) {
    CompositeDisposable group;
    Counted().AddTo(group);
    group.Dispose();
    group.Dispose();
    EXPECT_EQ(disposed, 1);
    // A disposed group ends a newcomer inside AddTo, which takes the counter from 1 to 2.
    Subscription later = Counted().AddTo(group);
    EXPECT_TRUE(later.isDisposed());
    EXPECT_EQ(disposed, 2);
    EXPECT_TRUE(group.isDisposed());
}

TEST_F(DisposableTest, OneSubscriptionInSeveralGroups) {
    CompositeDisposable first, second;
    Subscription s = Counted().AddTo(first).AddTo(second);
    first.Clear();
    second.Clear();
    EXPECT_EQ(disposed, 1);
    EXPECT_EQ(second.count(), 0u);
}

TEST_F(DisposableTest, DestroyingAGroupDisposesItsSubscriptions) {
    Subscription s;
    {
        CompositeDisposable group;
        s = Counted().AddTo(group);
    }
    EXPECT_TRUE(s.isDisposed());
}

TEST_F(DisposableTest, GroupsDropEndedSubscriptionsAsTheyGrow) {
    CompositeDisposable group;
    for (int i = 0; i < 1000; ++i) Counted().AddTo(group).Dispose();
    Subscription live = Counted().AddTo(group);
    // The 1000 ended entries no longer count. Clear then disposes the live one, giving 1000 + 1 =
    // 1001.
    EXPECT_EQ(group.count(), 1u);
    group.Clear();
    EXPECT_EQ(disposed, 1001);
}

// Notes the state of a subscription at the moment OnDestroy runs. Both pointers must be set before
// the object is destroyed, as they are used unchecked.
struct Probe : Behaviour {
    Journal* journal = nullptr;
    Subscription* watched = nullptr;
    void OnDestroy() override {
        journal->push_back(std::string("OnDestroy, subscription ") + (watched->isDisposed() ? "disposed" : "live"));
    }
};

TEST_F(DisposableTest, AddToObjectDisposesWhenTheObjectIsDestroyed) {
    auto object = SceneObject::Create("o");
    auto* probe = object->AddComponent<Probe>();
    Subscription byBehaviour = Counted().AddTo(*probe);
    Subscription byObject = Counted().AddTo(*object);
    probe->journal = &journal;
    probe->watched = &byBehaviour;

    Object::Destroy(object.get());
    EXPECT_FALSE(byBehaviour.isDisposed());  // destruction is deferred to the end of the frame
    host.Step();
    EXPECT_TRUE(byBehaviour.isDisposed());
    EXPECT_TRUE(byObject.isDisposed());
    // OnDestroy still finds its subscription live; the bound subscriptions end after that
    // callback.
    EXPECT_EQ(Take(), (Journal{"OnDestroy, subscription live"}));

    // The Ref still holds the destroyed object, so binding to it is possible and disposes at once.
    Subscription late = Counted().AddTo(*object);
    EXPECT_TRUE(late.isDisposed());
    EXPECT_EQ(disposed, 3);
}

TEST_F(DisposableTest, AddToSeveralObjectsEndsWithTheFirstDestroyed) {
    auto a = SceneObject::Create("a");
    auto b = SceneObject::Create("b");
    Subscription s = Counted().AddTo(*a).AddTo(*b);
    Object::DestroyImmediate(b.get());
    EXPECT_TRUE(s.isDisposed());
    // The subscription has already ended with b, so destroying a must leave the counter at 1.
    Object::DestroyImmediate(a.get());
    EXPECT_EQ(disposed, 1);
}

struct Asset : Object {};

TEST(DisposableWithoutEngine, AddToObjectNeedsAnEngine) {
    auto asset = New<Asset>();
    EXPECT_THROW(Subscription::Create([] {}).AddTo(*asset), std::logic_error);
}

}  // namespace
